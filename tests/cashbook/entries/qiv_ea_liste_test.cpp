#include "base/db/sql_quotes.h"
#include "base/fb/query.h"
#include "cashbook/entries/qiv_ea_filter.h"
#include "tests/support/schema_database.h"

#include <gtest/gtest.h>

using namespace vt::test;

namespace {

// The IDs of the list's rows in the order the select gives them; the search text bound when
// the filter has one.
QList<int> ids(SchemaDatabase& db, const QString& sql, const QString& suchText)
{
    fb::Query query(&db.transaction());
    query.setSql(QuyConvertQuotes(sql));
    if (fb::Param* such = query.findParam(QStringLiteral("QUY_SUCH")))
        such->setAsString(suchText);
    QList<int> list;
    for (query.execute(); !query.eof(); query.next())
        list.append(query.field(0).asInteger());
    query.close();
    return list;
}

// The list sorted by date is read date by date; it must give the rows of the one sorted
// select, ties, rows without a date and every filter included.
TEST(QivEAListe, ReadByDateGivesTheRowsAndOrderOfTheSortedSelect)
{
    SchemaDatabase db;
    db.execute("INSERT INTO VQ_QIV (ID, KURZ, ART) VALUES (1, 'Giro', 'B')");
    db.execute("INSERT INTO VQ_QIV (ID, KURZ, ART) VALUES (2, 'Kasse', 'K')");
    db.execute("INSERT INTO VQ_ADR (ID, ART, KURZ, MITAKTIV) VALUES (1, 'B', 'Anna', 'J')");
    db.execute("INSERT INTO VQ_QIVKAT (ID, ERFASSTVON, KURZ, BEZ) VALUES (5, 1, 'Miete', "
               "'Miete')");
    // Three entries per day over a few days, equal vouchers and texts, NULLs among them, an
    // ignored entry every fifth, and entries of the other account on the same days.
    db.execute("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= 40) DO BEGIN "
               "INSERT INTO VQ_QIVEA (ID, QIV_ID, DATUM, BETRAG, KURZ, BELEG, KAT_ID, "
               "IGNORIEREN) VALUES (:I, IIF(MOD(:I, 7) = 0, 2, 1), IIF(MOD(:I, 11) = 0, NULL, "
               "DATEADD(MOD(:I, 5) DAY TO DATE '2025-02-01')), IIF(MOD(:I, 3) = 0, -2.5, :I), "
               "IIF(MOD(:I, 4) = 0, 'Miete', 'Spende'), IIF(MOD(:I, 6) = 0, NULL, 'B' || "
               "MOD(:I, 2)), IIF(MOD(:I, 2) = 0, 5, NULL), IIF(MOD(:I, 5) = 0, 1, 0)); "
               "I = I + 1; END END");

    struct Fall
    {
        const char* name;
        std::function<void(TQivEAFilter&)> setzen;
        QString suchText;
    };
    const QList<Fall> faelle = {
        {"ohne Ignorierte", [](TQivEAFilter&) {}, {}},
        {"alle", [](TQivEAFilter& f) { f.ignorierte = TQivEAFilter::Alle; }, {}},
        {"nur Ignorierte", [](TQivEAFilter& f) { f.ignorierte = TQivEAFilter::NurIgnorierte; }, {}},
        {"Kategorie", [](TQivEAFilter& f) { f.katId = 5; }, {}},
        {"Einnahmen ab 10",
         [](TQivEAFilter& f) {
             f.nurEinnahmen = true;
             f.nurBetraegeAb = true;
             f.betragAb = Currency::fromDouble(10);
         },
         {}},
        {"Suche",
         [](TQivEAFilter& f) { f.suche = QStringLiteral("(UPPER(KURZ) CONTAINING :QUY_SUCH)"); },
         QStringLiteral("MIE")},
        {"leer", [](TQivEAFilter& f) { f.kontoId = 3; }, {}},
    };
    for (const Fall& fall : faelle) {
        for (int key : {0, 1}) {
            SCOPED_TRACE(QStringLiteral("%1, Sortierung %2")
                             .arg(QLatin1String(fall.name))
                             .arg(key)
                             .toStdString());
            TQivEAFilter filter;
            filter.kontoId = 1;
            fall.setzen(filter);
            const QString sortiert = QStringLiteral("SELECT ID FROM VQ_QIVEA WHERE ") +
                                     QivEABedingung(filter) + u' ' + QivEAOrderBy(key);
            const QList<int> erwartet = ids(db, sortiert, fall.suchText);
            EXPECT_EQ(ids(db, QivEAListeSql(filter, key), fall.suchText), erwartet);
            EXPECT_EQ(erwartet.isEmpty(), filter.kontoId == 3);
        }
    }
}

} // namespace
