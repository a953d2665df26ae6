#pragma once

#include "base/dates/date_time.h"
#include "tests/services/cache/fast_fixture.h"

#include <QString>
#include <QStringList>

namespace vt::test {

// The ground of the payment runs: a full-schema database with the settings of the lookup cache,
// the database module on it, and the clock and program date standing on Wednesday 16.12.2026,
// 10:30. On it:
//  - institution 1 "Sonnenschein" (cost centre 0);
//  - the sender, address 90 "Träger": account holder "Kita Sonnenschein e.V.", IBAN, 11-character
//    BIC, creditor id;
//  - payer 50 "Muster, Eva" (direct debit, mandate "M-50" of 01.03.2024, person account "P50")
//    with children 1 "Muster, Max" and 2 "Muster, Mia" (each with a mandate of its own);
//  - payer 60 "Beispiel, Jan" (direct debit, mandate "M-60", person account "P60") with child 3
//    "Beispiel, Ben" (no mandate, person account "K3");
//  - payer 70 "Kasse, Karl" (pays cash) with child 4 "Kasse, Kim";
//  - fee lists of November and December 2026 in institution 1:
//      child 1: November fee 180 paid; December fee 180 and meals ("V") 45 open;
//      child 2: December fee 100 open;
//      child 3: November fee 150 with 170 paid, December fee 150 with 165 paid (35 over-paid);
//      child 4: December fee 90 open.
// The rows are committed; the modules work on the database module's own transaction.
class PaymentsTest : public FastTest
{
protected:
    static constexpr int Kita = 1;
    static constexpr int Absender = 90;
    static constexpr int ZahlerMuster = 50;
    static constexpr int ZahlerBeispiel = 60;
    static constexpr int ZahlerKasse = 70;
    static constexpr int KindMax = 1;
    static constexpr int KindMia = 2;
    static constexpr int KindBen = 3;
    static constexpr int KindKim = 4;
    static inline const QString IbanAbsender = QStringLiteral("DE89370400440532013000");
    static inline const QString IbanMuster = QStringLiteral("DE02120300000000202051");
    static inline const QString IbanBeispiel = QStringLiteral("DE12500105170648489890");

    PaymentsTest();
    ~PaymentsTest() override;

    static TDateTime date(int year, int month, int day);
    static TDateTime heute() { return date(2026, 12, 16); }
    static TDateTime november() { return date(2026, 11, 1); }
    static TDateTime dezember() { return date(2026, 12, 1); }
    static TDateTime dezemberEnde() { return date(2026, 12, 31); }

    // A fee position of the child's list of the month (created when missing); its id.
    int position(int kindId, TDateTime monat, const char* posArt, const char* soll,
                 const char* ist = nullptr);
    // The mandate as a run of 01.10.2026 before this test recorded it.
    void mandatAusFruehererLauf(const QString& iban, const QString& referenz, TDateTime datum,
                                int zahlerId, int kindId = 0);

    // The rows of a select as "a|b|c" lines ("<null>" for NULL), read in a transaction of their
    // own, so they show what the modules committed.
    QStringList rows(const QString& sql);
    QString value(const QString& sql);

private:
    int beilis(int kindId, TDateTime monat);

    int frueherLauf_ = 0;
};

} // namespace vt::test
