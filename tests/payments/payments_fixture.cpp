/*
 * Builds a small, known set of payers, households, children and fee lists for a payment test and
 * undoes the global state afterwards. The constructor fixes the clock before it loads the
 * database, then inserts addresses, households, children and fee positions in that order, because
 * the later inserts copy ids from rows made earlier. Fee positions go through position(), which
 * gets its month list from beilis() and adds the amounts to that list's totals. The destructor
 * releases the instances and then the clock.
 */
#include "tests/payments/payments_fixture.h"

#include "base/dates/program_date.h"
#include "base/instances.h"

namespace vt::test {

PaymentsTest::PaymentsTest()
{
    // 0.4375 of a day is 10.5 hours, hence 10:30. The program date is set after the clock is
    // fixed, so that it follows the fixed day and not the real one.
    QuyFixClock(heute() + 0.4375);
    QuyInitSystemDate();
    load();

    db.execute(QStringLiteral("INSERT INTO VQ_KITA (ID, KURZ) VALUES (1, 'Sonnenschein')"));
    db.execute(QStringLiteral(
        "INSERT INTO VQ_ADR (ID, ART, KURZ, NAM, KONTOINHABER, IBAN, BIC, GLAEUBIGERID) VALUES "
        "(90, 'S', 'Träger', 'Träger', 'Kita Sonnenschein e.V.', 'DE89370400440532013000', "
        "'COBADEFFXXX', 'DE98ZZZ09999999999')"));
    db.execute(QStringLiteral(
        "INSERT INTO VQ_ADR (ID, ART, KURZ, NAM, VOR, KONTOINHABER, ZAHLART, IBAN, BIC, "
        "MANDATSREFERENZ, MANDATDATUM, BVAKTENZ) VALUES (50, '1', 'Muster, Eva', 'Muster', 'Eva', "
        "'Eva Muster', 'L', 'DE02120300000000202051', 'BYLADEM1001', 'M-50', '2024-03-01', "
        "'P50')"));
    db.execute(QStringLiteral(
        "INSERT INTO VQ_ADR (ID, ART, KURZ, NAM, VOR, KONTOINHABER, ZAHLART, IBAN, BIC, "
        "MANDATSREFERENZ, MANDATDATUM, BVAKTENZ) VALUES (60, '1', 'Beispiel, Jan', 'Beispiel', "
        "'Jan', 'Jan Beispiel', 'L', 'DE12500105170648489890', 'INGDDEFFXXX', 'M-60', "
        "'2025-01-15', 'P60')"));
    db.execute(
        QStringLiteral("INSERT INTO VQ_ADR (ID, ART, KURZ, NAM, VOR, ZAHLART) VALUES (70, '1', "
                       "'Kasse, Karl', 'Kasse', 'Karl', 'B')"));
    // The arguments fill %1, %2 and %3 in that order wherever they stand in the SQL, so household
    // 1 gets payer 50 as its EB1ID. position() reads that column to find who pays.
    for (const auto& [elt, eb1, kurz] :
         {std::tuple{1, 50, "Muster"}, std::tuple{2, 60, "Beispiel"}, std::tuple{3, 70, "Kasse"}})
        db.execute(QStringLiteral("INSERT INTO VQ_ELTERN (ID, KURZ, EB1ID) VALUES (%1, '%3', %2)")
                       .arg(elt)
                       .arg(eb1)
                       .arg(QLatin1String(kurz)));
    db.execute(QStringLiteral(
        "INSERT INTO VQ_KIND (ID, ELT_ID, KURZ, NAM, VOR, KITA_ID, MANDATSREFERENZ, MANDATDATUM, "
        "BVAKTENZ) VALUES (1, 1, 'Muster, Max', 'Muster', 'Max', 1, 'K-1', '2024-03-01', 'K1')"));
    db.execute(QStringLiteral(
        "INSERT INTO VQ_KIND (ID, ELT_ID, KURZ, NAM, VOR, KITA_ID, MANDATSREFERENZ, MANDATDATUM, "
        "BVAKTENZ) VALUES (2, 1, 'Muster, Mia', 'Muster', 'Mia', 1, 'K-2', '2025-08-01', 'K2')"));
    db.execute(QStringLiteral("INSERT INTO VQ_KIND (ID, ELT_ID, KURZ, NAM, VOR, KITA_ID, BVAKTENZ) "
                              "VALUES (3, 2, 'Beispiel, Ben', 'Beispiel', 'Ben', 1, 'K3')"));
    db.execute(QStringLiteral("INSERT INTO VQ_KIND (ID, ELT_ID, KURZ, NAM, VOR, KITA_ID) VALUES "
                              "(4, 3, 'Kasse, Kim', 'Kasse', 'Kim', 1)"));

    // Positions of the same child and month share one list: Max's two December items give it
    // GESAMT 225 and BEZAHLT 0. The order of the calls matters to tests that sort by ID and expect
    // the fee before the meals.
    position(KindMax, november(), "B", "180", "180");
    position(KindMax, dezember(), "B", "180");
    position(KindMax, dezember(), "V", "45");
    position(KindMia, dezember(), "B", "100");
    position(KindBen, november(), "B", "150", "170");
    position(KindBen, dezember(), "B", "150", "165");
    position(KindKim, dezember(), "B", "90");
}

// This body runs before the base class is torn down. The clock is released last and the program
// date set again, or the next test would start on 16.12.2026.
PaymentsTest::~PaymentsTest()
{
    // The modules made on demand worked on this test's database.
    QuyFinalizeInstances();
    QuyFixClock(std::nullopt);
    QuyInitSystemDate();
}

TDateTime PaymentsTest::date(int year, int month, int day)
{
    return TDateTime::encodeDate(year, month, day);
}

// Finds the child's list by an exact date, so monat must be the first of the month; another day
// would open a second list for the same month.
int PaymentsTest::beilis(int kindId, TDateTime monat)
{
    const QString datum = monat.toQDate().toString(Qt::ISODate);
    const QString found =
        value(QStringLiteral("SELECT ID FROM VQ_BEILIS WHERE KIND_ID = %1 AND DATUM = '%2'")
                  .arg(kindId)
                  .arg(datum));
    if (!found.isEmpty())
        return found.toInt();
    // A Firebird generator works outside transactions, so the number stays used even though it is
    // drawn in a separate read.
    const int id = value(QStringLiteral("SELECT GEN_ID(VQ_BEILIS, 1) FROM RDB$DATABASE")).toInt();
    // Household and institution are copied from the child's row; for an unknown child the select
    // is empty and no list is created.
    db.execute(QStringLiteral("INSERT INTO VQ_BEILIS (ID, ELT_ID, KIND_ID, KITA_ID, DATUM) SELECT "
                              "%1, ELT_ID, ID, KITA_ID, '%2' FROM VQ_KIND WHERE ID = %3")
                   .arg(id)
                   .arg(datum)
                   .arg(kindId));
    return id;
}

// soll and ist go into the SQL as bare numbers, so amounts need a decimal point. A null ist stores
// NULL, an open item, which differs from a paid amount of "0".
int PaymentsTest::position(int kindId, TDateTime monat, const char* posArt, const char* soll,
                           const char* ist)
{
    const int list = beilis(kindId, monat);
    const int id = value(QStringLiteral("SELECT GEN_ID(VQ_BEILISX, 1) FROM RDB$DATABASE")).toInt();
    db.execute(QStringLiteral("INSERT INTO VQ_BEILISX (ID, BEILIS_ID, ZAHLER_ID, KIND_ID, ELT_ID, "
                              "POSART, SOLL, IST, DATUM) SELECT %1, L.ID, E.EB1ID, L.KIND_ID, "
                              "L.ELT_ID, '%2', %3, %4, L.DATUM FROM VQ_BEILIS L JOIN VQ_ELTERN E "
                              "ON E.ID = L.ELT_ID WHERE L.ID = %5")
                   .arg(id)
                   .arg(QLatin1String(posArt), QLatin1String(soll),
                        ist ? QLatin1String(ist) : QLatin1String("NULL"))
                   .arg(list));
    // A new list has NULL totals, which count as 0 here. An open item adds 0 to BEZAHLT.
    db.execute(QStringLiteral("UPDATE VQ_BEILIS SET GESAMT = COALESCE(GESAMT, 0) + %1, BEZAHLT = "
                              "COALESCE(BEZAHLT, 0) + %2 WHERE ID = %3")
                   .arg(QLatin1String(soll), ist ? QLatin1String(ist) : QLatin1String("0"))
                   .arg(list));
    return id;
}

// The first call creates the earlier run and keeps its id in frueherLauf_; later calls in the same
// test add their mandates to that run. A kindId of 0 stores NULL, a mandate of the payer and not
// of one child.
void PaymentsTest::mandatAusFruehererLauf(const QString& iban, const QString& referenz,
                                          TDateTime datum, int zahlerId, int kindId)
{
    if (frueherLauf_ == 0) {
        frueherLauf_ = value(QStringLiteral("SELECT GEN_ID(VQ_DTA, 1) FROM RDB$DATABASE")).toInt();
        db.execute(QStringLiteral("INSERT INTO VQ_DTA (ID, DATUM, STATUS, DTAART) VALUES (%1, "
                                  "'2026-10-01', 'A', 'L')")
                       .arg(frueherLauf_));
    }
    db.execute(QStringLiteral("INSERT INTO VQ_DTAIBAN (ID, DTA_ID, IBAN, MANDATDATUM, "
                              "MANDATSREFERENZ, ZAHLER_ID, KIND_ID) VALUES (GEN_ID(VQ_DTAIBAN, 1), "
                              "%6, '%1', '%2', '%3', %4, %5)")
                   .arg(iban, datum.toQDate().toString(Qt::ISODate), referenz)
                   .arg(zahlerId)
                   .arg(kindId == 0 ? QStringLiteral("NULL") : QString::number(kindId))
                   .arg(frueherLauf_));
}

QStringList PaymentsTest::rows(const QString& sql)
{
    return db.rows(sql);
}

QString PaymentsTest::value(const QString& sql)
{
    return db.value(sql);
}

} // namespace vt::test
