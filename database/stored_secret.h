#pragma once

#include <QString>

// Secrets kept in the database's settings (such as the SMTP password) are stored encrypted with
// AES-256-GCM under the installation's secret key, so that neither the database file nor a copy
// of the settings table gives them away. The stored form carries a version prefix; a value
// without it is a clear value of an older installation and is read as it stands.

// The stored form of the clear text; a fresh random nonce each time. Makes the installation's
// secret key when there is none yet.
QString EncodeStoredSecret(const QString& clear);
// Whether the value is in the stored (encrypted) form rather than an older clear value.
bool IsEncodedStoredSecret(const QString& stored);
// The clear text of a stored value. A prefixed value that does not decrypt under this
// installation's key (another installation's, or altered), or read without libcrypto, gives
// an empty text.
QString DecodeStoredSecret(const QString& stored);
