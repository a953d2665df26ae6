#include "database/script_fingerprint.h"

#include <QCryptographicHash>

QByteArray SchemaScriptFingerprint(QByteArrayView utf8Script)
{
    return QCryptographicHash::hash(utf8Script, QCryptographicHash::Blake2b_256).toHex();
}
