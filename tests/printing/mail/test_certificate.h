#pragma once

#include "tests/support/temp_dir.h"

#include <QString>

namespace vt::test {

// A self-signed certificate for 127.0.0.1 with its private key, made afresh for a test: the
// certificate file doubles as the CA file a client trusts it by.
class TestCertificate
{
public:
    TestCertificate();

    QString certificateFile() const { return dir_.file(QStringLiteral("server.crt")); }
    QString keyFile() const { return dir_.file(QStringLiteral("server.key")); }

private:
    TempDir dir_;
};

} // namespace vt::test
