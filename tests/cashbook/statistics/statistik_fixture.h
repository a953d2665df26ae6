/*
 * Prepares the data the statistics tests count on and offers two insert helpers for further rows.
 * The constructor fixes the program date before it adds user and accounts, and the destructor puts
 * the date back. Tests then call code for lookup rows and entry for bookings on one of the two
 * accounts.
 */
#pragma once

#include "base/command_line.h"
#include "base/dates/program_date.h"
#include "tests/cashbook/qiv_fixture.h"

namespace vt::test {

// The cash-book database on the program date 15.03.2025 with the account "Kasse Sonnenschein"
// (1) and a second account (2); Anna (7) is logged in.
class StatistikTest : public QivTest
{
protected:
    StatistikTest()
    {
        setCommandLineArguments(
            {QStringLiteral("prog"), QStringLiteral("/Systemdatum=15.03.2025")});
        // The date argument must be set before this call, which puts it into effect.
        QuyInitSystemDate();
        addUser(7, QStringLiteral("Anna"));
        login(7);
        addKonto(1, QStringLiteral("Kasse Sonnenschein"), QStringLiteral("K"), QStringLiteral("7"));
        addKonto(2, QStringLiteral("Girokonto"), QStringLiteral("B"), QStringLiteral("7"));
    }
    ~StatistikTest() override
    {
        resetCommandLineArguments();
        // Initialising again without the arguments keeps the fixed date from reaching later tests
        // in the same process.
        QuyInitSystemDate();
    }

    void entry(int id, int konto, const char* datum, const char* betrag, int kat = 0, int kst = 0,
               int ignorieren = 0)
    {
        // betrag enters the SQL without quotes, so it must be a plain number such as -12.50. A kat
        // or kst of 0 is stored as NULL. The four-argument call fills %3 to %6 in one go, which
        // leaves %7 for ignorieren.
        db.execute(QStringLiteral("INSERT INTO VQ_QIVEA (ID, QIV_ID, KURZ, BETRAG, DATUM, KAT_ID, "
                                  "KST_ID, IGNORIEREN) VALUES (%1, %2, 'Eintrag', %3, '%4', %5, "
                                  "%6, %7)")
                       .arg(id)
                       .arg(konto)
                       .arg(QLatin1String(betrag), QLatin1String(datum),
                            kat ? QString::number(kat) : QStringLiteral("NULL"),
                            kst ? QString::number(kst) : QStringLiteral("NULL"))
                       .arg(ignorieren));
    }
    void code(const char* table, int id, const QString& kurz, const QString& bez = {})
    {
        // An empty bez is stored as NULL, not as an empty text. kurz and bez go between the quotes
        // unchanged, so they must not contain a single quote themselves.
        db.execute(QStringLiteral("INSERT INTO %1 (ID, ERFASSTVON, KURZ, BEZ) VALUES (%2, 7, "
                                  "'%3', %4)")
                       .arg(QLatin1String(table))
                       .arg(id)
                       .arg(kurz, bez.isEmpty() ? QStringLiteral("NULL") : u'\'' + bez + u'\''));
    }
};

} // namespace vt::test
