#pragma once

#include "base/fb/query.h"
#include "database/datenbank.h"
#include "tests/support/temp_dir.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>
#include <memory>

namespace vt::test {

// A program start in a temporary folder: the program folder, the home folder (documents, data
// and log folders), the runtime folder and the command line all point there, and every hook of
// the database core answers neutrally. Nothing is written beside the test program or into the real
// home.
class StartEnvironment : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // "<program folder>/test_database.IBConf" and the default database beside it.
    QString programFolder() const { return dir_.path() + QStringLiteral("program/"); }
    QString confFile() const;
    QString defaultDatabase() const;
    QString homeFolder() const { return dir_.path() + QStringLiteral("home/"); }

    // Writes the connection file for an embedded database.
    void writeConf(const QString& databaseFile, const QStringList& extraLines = {});
    // A copy of the full-schema template in the temporary folder, and a connection file for it.
    QString useTemplateDatabase();

    // A new database module running the start with the command line; the module stays.
    bool start(const QStringList& arguments = {});
    // A new database module connected (without the start) to the connection file's database.
    TDatenbank& connect();
    TDatenbank& db() { return *db_; }
    void closeModule() { db_.reset(); }

    // The first column of the first row, as text; empty for no row.
    QString scalar(const QString& sql);
    int count(const QString& sql) { return scalar(sql).toInt(); }

    TempDir dir_;

private:
    std::unique_ptr<TDatenbank> db_;
    QString savedCurrent_;
    QList<QPair<QByteArray, QByteArray>> savedEnv_;
};

} // namespace vt::test
