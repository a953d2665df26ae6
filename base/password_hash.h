#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// The hash with which passwords of users and of the administrator are stored: PBKDF2-HMAC-SHA256
// over the text's UTF-8 bytes with the database's salt, cut to a signed 32-bit integer. The empty
// text hashes to 0, which means "no password"; no other text does.

inline constexpr int kPasswordHashRounds = 100000;

// The salt of the open database; set by the database module after connecting.
void SetPasswordHashSalt(const QByteArray& salt);
QByteArray PasswordHashSalt();
// A new random salt for a new database.
QByteArray NewPasswordHashSalt();

// Hashing a non-empty text before the salt is set is a programming error (std::logic_error);
// without libcrypto hashing raises QuyException with the text naming it.
qint32 HashString(const QString& text);
void HashBuffer(qint32& result, QByteArrayView buffer);
