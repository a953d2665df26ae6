#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QCryptographicHash>

// The fingerprint of a schema script in the form the schema component stores it (its text in
// UTF-8, see ddl::ScriptText): the build records the one of the script it makes, and a start
// compares it with the stored script's instead of making the script again.
QByteArray SchemaScriptFingerprint(QByteArrayView utf8Script);

// The same fingerprint, taken from a script read piece by piece.
class SchemaScriptHasher
{
public:
    void addData(QByteArrayView piece) { hash_.addData(piece); }
    QByteArray fingerprint() const;

private:
    QCryptographicHash hash_{QCryptographicHash::Blake2b_256};
};
