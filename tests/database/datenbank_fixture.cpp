/*
 * Gives tests plain SQL on the module's own transaction; exec() and rows() leave the commit to the
 * caller, and value() is the first cell of rows().
 */
#include "tests/database/datenbank_fixture.h"

#include "base/fb/query.h"

namespace vt::test {

DatenbankFixture::DatenbankFixture() : db_(std::make_unique<TDatenbank>())
{
    db_->dbMandant.attach(suite_.params());
    db_->DatenPfad = dataDir_.path();
}

DatenbankFixture::~DatenbankFixture()
{
    // What a test left uncommitted is dropped before the members are destroyed.
    if (db_->trMandant.active())
        db_->trMandant.rollback();
}

void DatenbankFixture::exec(const QString& sql)
{
    fb::Query query(&db_->trMandant);
    query.setSql(sql);
    query.execute();
}

QList<QStringList> DatenbankFixture::rows(const QString& sql)
{
    fb::Query query(&db_->trMandant);
    query.setSql(sql);
    query.execute();
    QList<QStringList> result;
    // A statement without a result set yields an empty list.
    while (query.isOpen() && !query.eof()) {
        QStringList row;
        for (int i = 0; i < query.fieldCount(); ++i)
            row << (query.field(i).isNull() ? QStringLiteral("<null>") : query.field(i).asString());
        result << row;
        query.next();
    }
    return result;
}

QString DatenbankFixture::value(const QString& sql)
{
    const QList<QStringList> result = rows(sql);
    // No row gives an empty string, while a NULL cell arrives as "<null>".
    return result.isEmpty() || result.first().isEmpty() ? QString() : result.first().first();
}

} // namespace vt::test
