#pragma once

#include "database/datenbank.h"
#include "tests/support/schema_database.h"
#include "tests/support/temp_dir.h"

#include <QList>
#include <QStringList>
#include <memory>

namespace vt::test {

// A full-schema database with the program's database module attached to it, its data folder
// in a temporary folder. Reads go through trMandant, so they see what the module wrote.
class DatenbankFixture
{
public:
    DatenbankFixture();
    ~DatenbankFixture();

    TDatenbank& db() { return *db_; }
    fb::Transaction& tr() { return db_->trMandant; }
    const TempDir& dataDir() const { return dataDir_; }

    void exec(const QString& sql);
    QList<QStringList> rows(const QString& sql);
    QString value(const QString& sql);
    int count(const QString& sql) { return value(sql).toInt(); }

private:
    SchemaDatabase suite_;
    TempDir dataDir_;
    std::unique_ptr<TDatenbank> db_;
};

} // namespace vt::test
