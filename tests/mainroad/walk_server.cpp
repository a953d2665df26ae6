// The Firebird server of the two-workstation walk: starts the test suite's server, writes its
// name and SYSDBA password into the file (two lines, readable by its owner only), and stops it
// when its standard input ends, so the script that holds the other end stops it in any case.
//   road_server FILE
#include "tests/support/firebird_server.h"

#include <QCoreApplication>
#include <QFile>
#include <cstdio>
#include <iostream>
#include <string>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: road_server FILE\n");
        return 2;
    }
    vt::test::FirebirdServer server;
    if (!server.start()) {
        std::fprintf(stderr, "road_server: %s\n", qPrintable(server.error()));
        return 1;
    }
    QFile file(QFile::decodeName(argv[1]));
    if (!file.open(QIODevice::WriteOnly) ||
        !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner) ||
        file.write((server.serverName() + u'\n' + server.password() + u'\n').toUtf8()) < 0) {
        std::fprintf(stderr, "road_server: cannot write %s\n", argv[1]);
        return 1;
    }
    file.close();
    for (std::string line; std::getline(std::cin, line);) {
    }
    return 0;
}
