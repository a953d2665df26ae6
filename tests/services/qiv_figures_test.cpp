/*
 * Checks the figures and named text values worked out for accounts, categories, cost centres and
 * single entries. The fixture fills the master rows and entry() adds bookings, after which a test
 * asks dmGetQIV or dmGet_DT and compares totals, German number texts or defaults. Year figures
 * depend on today's date, so those bookings are dated relative to it. Account rows are cached in
 * the module, so a change in the table shows after ResetCache.
 */
#include "base/fb/data_set.h"
#include "base/db/mem_table.h"
#include "base/dates/program_date.h"
#include "services/resolvers/dm_get_dt.h"
#include "services/resolvers/dm_get_qiv.h"
#include "tests/services/resolvers/resolver_fixture.h"

#include <gtest/gtest.h>

using namespace vt::test;

namespace {

// A user, a cash book without institution and one of an institution, a category and a cost
// centre.
class QivFiguresTest : public ResolverTest
{
protected:
    QivFiguresTest()
    {
        db.execute("INSERT INTO VQ_ADR (ID, ART, KURZ) VALUES (10, 'B', 'Bea')");
        db.execute("INSERT INTO VQ_KITA (ID, KURZ) VALUES (1, 'Sonne')");
        db.execute("INSERT INTO VQ_QIV (ID, KURZ, ART, IBAN, IMPORTENABLED, BKONTO) "
                   "VALUES (1, 'Kasse', 'K', 'DE02120300000000202051', 1, '4711')");
        db.execute("INSERT INTO VQ_QIV (ID, KURZ, ART, KITA_ID) VALUES (2, 'Kita-Bank', 'B', 1)");
        db.execute("INSERT INTO VQ_QIVKAT (ID, KURZ, BEZ, ERFASSTVON) "
                   "VALUES (1, 'Miete', 'Miete und Nebenkosten', 10)");
        db.execute("INSERT INTO VQ_QIVKST (ID, KURZ, BEZ) VALUES (1, 'Haus', 'Haus A')");
        // There is a text for kind K but none for B, so ARTL is empty for account 2.
        lookups.status = {{"63;K", "Kasse"}};
    }
    // Amounts come as SQL text with a decimal point. Category or cost centre 0 is written as NULL;
    // the category is 1 unless given.
    void entry(int account, const QString& day, const QString& amount, int category = 1,
               int costCentre = 0)
    {
        ++lastId_;
        db.execute(QStringLiteral("INSERT INTO VQ_QIVEA (ID, QIV_ID, KURZ, DATUM, BETRAG, KAT_ID, "
                                  "KST_ID, ERFASSTVON) VALUES (%1, %2, 'E', '%3', %4, %5, %6, 10)")
                       .arg(lastId_)
                       .arg(account)
                       .arg(day, amount)
                       .arg(idOrNull(category), idOrNull(costCentre)));
    }
    static QString idOrNull(int id)
    {
        return id == 0 ? QStringLiteral("NULL") : QString::number(id);
    }
    // Offset 0 is this year and -1 the last, so 0 with "03-01" gives the first of March this year.
    static QString inYear(int yearOffset, const char* monthDay)
    {
        return QString::number(QuyToday().year() + yearOffset) + QLatin1Char('-') +
               QLatin1String(monthDay);
    }

    TdmGetQIV& qiv = *dmGetQIV();
    int lastId_ = 0;
};

TEST_F(QivFiguresTest, TurnoverSummaryCountsMonthsFromFirstToLastEntry)
{
    EXPECT_EQ(qiv.GetKategorieUmsatzText(1), "");
    // Two bookings a month from January to June: 12 times -100 is -1200, which over 6 months is
    // -200 a month.
    const char* days[] = {"2024-01-15", "2024-01-31", "2024-02-10", "2024-02-28",
                          "2024-03-01", "2024-03-15", "2024-04-02", "2024-04-30",
                          "2024-05-05", "2024-05-20", "2024-06-01", "2024-06-20"};
    for (const char* day : days)
        entry(1, day, "-100");
    // Accounts of an institution do not count while the database holds only one.
    entry(2, "2024-07-01", "-999");
    EXPECT_EQ(qiv.GetKategorieUmsatzText(1),
              "12 Umsätzen in 6 Monaten  Summe=-1.200,00 EUR Monatlich = -200,00 EUR");

    // With the filter on institution 1 the picture turns: the entry of account 2 counts and the
    // twelve of account 1 do not.
    datenbank.KitaFilter = 1;
    EXPECT_EQ(qiv.GetKategorieUmsatzText(1),
              "1 Umsätzen in 1 Monaten  Summe=-999,00 EUR Monatlich = -999,00 EUR");
}

TEST_F(QivFiguresTest, CostCentreTurnoverAndBudgetsByYear)
{
    entry(1, inYear(0, "03-01"), "10.50", 1, 1);
    entry(1, inYear(0, "12-31"), "2", 1, 1);
    entry(1, inYear(-1, "06-30"), "-7", 1, 1);
    EXPECT_EQ(qiv.GetUmsatzDiesesJahr(1), Currency::fromDouble(12.5));
    EXPECT_EQ(qiv.GetUmsatzVorjahr(1), Currency::fromDouble(-7));
    // June last year to December this year makes 7 + 12 = 19 months, those without entries
    // included; 10.50 + 2 - 7 is 5.50, and divided by 19 gives 0.29.
    EXPECT_EQ(qiv.GetKostenstelleUmsatzText(1),
              "3 Umsätzen in 19 Monaten  Summe=5,50 EUR Monatlich = 0,29 EUR");

    // No end date, so this budget counts in the next year too.
    db.execute(QStringLiteral("INSERT INTO VQ_QIVUDGET (ID, KAT_ID, BUDGET, VON, BIS) "
                              "VALUES (1, 1, 1000, '%1', NULL)")
                   .arg(inYear(0, "07-01")));
    // Ends on the first of January this year. That one day is enough for the whole amount to
    // count: 1000 + 250 is 1250 for this year, while next year keeps 1000.
    db.execute(QStringLiteral("INSERT INTO VQ_QIVUDGET (ID, KAT_ID, BUDGET, VON, BIS) "
                              "VALUES (2, 1, 250, '%1', '%2')")
                   .arg(inYear(-1, "01-01"), inYear(0, "01-01")));
    EXPECT_EQ(qiv.GetBudgetDiesesJahr(1), Currency::fromDouble(1250));
    EXPECT_EQ(qiv.GetBudgetNaechstesJahr(1), Currency::fromDouble(1000));

    QString result;
    qiv.GetKategorieVariable(1, "BUDGETDIESESJAHR", result, {}, false);
    EXPECT_EQ(result, "1.250,00");
    qiv.GetKostenstelleVariable(1, "UMSATZVORJAHR", result, {}, false);
    EXPECT_EQ(result, "-7,00");
}

TEST_F(QivFiguresTest, AccountValues)
{
    QString result;
    qiv.GetKontoVariable(1, "ARTL", result, {}, false);
    EXPECT_EQ(result, "Kasse");
    qiv.GetKontoVariable(2, "ARTL", result, {}, false);
    EXPECT_EQ(result, "");
    qiv.GetKontoVariable(1, "IBAN_L", result, {}, false);
    EXPECT_EQ(result, "DE02 1203 0000 0000 2020 51");
    // An unknown name gives the default d, but account 0 gives an empty text in the next check,
    // although a default is passed there too.
    qiv.GetKontoVariable(1, "FEHLT", result, "d", true);
    EXPECT_EQ(result, "d");
    qiv.GetKontoVariable(0, "KURZ", result, "d", true);
    EXPECT_EQ(result, "");
    EXPECT_EQ(qiv.GetBankKonto(1), "4711");
    EXPECT_TRUE(qiv.IsImportEnabled(1));
    EXPECT_FALSE(qiv.IsImportEnabled(2));
    // An account that does not exist counts as not enabled, without an error.
    EXPECT_FALSE(qiv.IsImportEnabled(99));
    EXPECT_EQ(qiv.GetStandBez("B"), "Kontostand");
    EXPECT_EQ(qiv.GetStandBez("K"), "Kassenstand");

    EXPECT_EQ(qiv.GetLetztesBuchungsdatum(1), TDateTime(0));
    entry(1, "2024-05-02", "1");
    entry(1, "2024-03-02", "1");
    // The latest date counts, not the entry made last.
    EXPECT_EQ(qiv.GetLetztesBuchungsdatum(1), TDateTime::encodeDate(2024, 5, 2));

    // The loaded row is kept until the cache is reset.
    EXPECT_EQ(qiv.GetBankKonto(1), "4711");
    db.execute("UPDATE VQ_QIV SET BKONTO = '0815' WHERE ID = 1");
    EXPECT_EQ(qiv.GetBankKonto(1), "4711");
    qiv.ResetCache();
    EXPECT_EQ(qiv.GetBankKonto(1), "0815");
}

TEST_F(QivFiguresTest, EntryRowVariables)
{
    entry(1, "2024-05-02", "12.5", 1, 1);
    db.execute("INSERT INTO VQ_QIVEA (ID, QIV_ID, KURZ, BELEG, BETRAG, ERFASSTVON) "
               "VALUES (50, 1, 'Null', '2024 05 0001', 0, 10)");
    entry(1, "2024-05-03", "-1234.5", 0, 0);
    fb::Transaction tr(&datenbank.dbMandant);
    fb::DataSet rows(&tr);
    // The entry without a date must come first, as the checks step through the rows in this order.
    rows.setSelectSql("SELECT * FROM VQ_QIVEA ORDER BY DATUM NULLS FIRST");
    rows.open();
    auto var = [&rows](const QString& name) {
        // Starts with a different text, so a variable that leaves the result untouched would show.
        QString result = "alt";
        dmGet_DT()->GetQivEAVariable(rows, name, result, "d", true);
        return result;
    };
    EXPECT_EQ(var("belegnummer"), "2024 05 0001");
    // Zero is neither income nor expense, so both stay empty.
    EXPECT_EQ(var("EINNAHME"), "");
    EXPECT_EQ(var("AUSGABE"), "");
    EXPECT_EQ(var("DAT"), "");
    rows.next();
    EXPECT_EQ(var("DAT"), "02.05.2024");
    EXPECT_EQ(var("EINNAHME"), "12,50");
    EXPECT_EQ(var("AUSGABE"), "");
    EXPECT_EQ(var("KASSENBUCH"), "Kasse");
    EXPECT_EQ(var("KATEGORIEL"), "Miete und Nebenkosten");
    EXPECT_EQ(var("KOSTENSTELLE"), "Haus");
    EXPECT_EQ(var("ERFASSTVON"), "Bea");
    EXPECT_EQ(var("FEHLT"), "d");
    rows.next();
    // An expense is shown without its minus sign.
    EXPECT_EQ(var("AUSGABE"), "1.234,50");
    EXPECT_EQ(var("EINNAHME"), "");
    EXPECT_EQ(var("KATEGORIE"), "");
}

TEST_F(QivFiguresTest, SumsRowVariables)
{
    TZymMemTable sums;
    for (const char* name : {"AUSGABEN", "EINNAHMEN", "ENDSALDO"})
        sums.addField({QLatin1String(name), fb::FieldType::Currency});
    sums.open();
    sums.append();
    sums.fieldByName("AUSGABEN").setAsCurrency(Currency::fromDouble(-300));
    sums.fieldByName("EINNAHMEN").setAsCurrency(Currency::fromDouble(100));
    sums.fieldByName("ENDSALDO").setAsCurrency(Currency::fromDouble(50));
    sums.post();
    auto var = [&sums](const QString& name) {
        QString result;
        dmGet_DT()->GetSummenVariable(sums, name, result, {}, false);
        return result;
    };
    EXPECT_EQ(var("AUSGABEN"), "300,00");
    EXPECT_EQ(var("einnahmen"), "100,00");
    // With a closing balance of 50 there are no total costs to show; once it is -200 below, they
    // appear as 200,00.
    EXPECT_EQ(var("GESAMTKOSTEN"), "");
    sums.edit();
    sums.fieldByName("ENDSALDO").setAsCurrency(Currency::fromDouble(-200));
    sums.post();
    EXPECT_EQ(var("GESAMTKOSTEN"), "200,00");
}

} // namespace
