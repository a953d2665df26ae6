/*
 * Computes the BLAKE2b-256 hash of a script, written as 64 lower-case hex digits.
 */
#include "database/script_fingerprint.h"

QByteArray SchemaScriptFingerprint(QByteArrayView utf8Script)
{
    SchemaScriptHasher hasher;
    hasher.addData(utf8Script);
    return hasher.fingerprint();
}

QByteArray SchemaScriptHasher::fingerprint() const
{
    return hash_.resultView().toByteArray().toHex();
}
