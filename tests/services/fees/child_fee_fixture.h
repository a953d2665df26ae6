#pragma once

#include "base/currency.h"
#include "base/dates/date_time.h"
#include "services/resolvers/dm_get_kind.h"
#include "services/dm_ot.h"
#include "services/fees/meal_money.h"
#include "tests/services/cache/fast_fixture.h"

#include <memory>

namespace vt::test {

// A full-schema database with a household (first parent 10), a child 100 born 15.05.2019 and
// the meal-money, child-resolver and fee-target modules wired to each other. Rows are written
// with short helpers; load() must follow the settings and fee kinds the test needs.
class ChildFeeTest : public FastTest
{
protected:
    ChildFeeTest()
    {
        adr(10, "Mutter");
        adr(11, "Amt");
        db.execute(
            QStringLiteral("INSERT INTO VQ_ELTERN (ID, KURZ, EB1ID) VALUES (1, 'Familie', 10)"));
        db.execute(QStringLiteral(
            "INSERT INTO VQ_KIND (ID, KURZ, NAM, VOR, ELT_ID, GEB) VALUES (100, 'Kind', 'Muster', "
            "'Mia', 1, '2019-05-15')"));
    }

    // Creates the lookup cache and the modules on it.
    void start()
    {
        load();
        getKind = std::make_unique<TdmGetKind>(datenbank, *fast);
        preise = std::make_unique<TdmPreiseOT>(datenbank, *fast, *getKind, ot);
        ot.SetFeeTargetModules(fast.get(), preise.get());
    }

    void adr(int id, const char* kurz)
    {
        db.execute(QStringLiteral("INSERT INTO VQ_ADR (ID, KURZ, NAM) VALUES (%1, '%2', '%2')")
                       .arg(id)
                       .arg(QLatin1String(kurz)));
    }
    // Meal-money mode of the children from the date on.
    void essengeldModus(int mode, const char* von)
    {
        db.execute(QStringLiteral("INSERT INTO VQ_PARHIS (ID, ART, INTWERT, VON) VALUES (%1, 1, "
                                  "%2, '%3')")
                       .arg(++parHisId_)
                       .arg(mode)
                       .arg(QLatin1String(von)));
    }
    // A meal price with the calendar state id of the same number.
    void preis(int id, const char* vpreis, int uPosArt = 0)
    {
        db.execute(QStringLiteral("INSERT INTO VQ_PREISE (ID, KURZ, BEZ1, VPREIS, WOFUER, UPOSART) "
                                  "VALUES (%1, 'P%1', 'Mittag %1', %2, 1, %3)")
                       .arg(id)
                       .arg(QLatin1String(vpreis))
                       .arg(uPosArt));
        db.execute(QStringLiteral("INSERT INTO VQ_KALSTA (ID, KURZ, EGPREIS_ID) VALUES (%1, 'S%1', "
                                  "%1)")
                       .arg(id));
    }
    void anwesend(int statusId, const QString& datum)
    {
        db.execute(QStringLiteral("INSERT INTO VQ_PLANER (ID, PERSON_ID, ART, DATUM, STATUS_ID) "
                                  "VALUES (%1, 100, 'K', '%2', %3)")
                       .arg(++planerId_)
                       .arg(datum)
                       .arg(statusId));
    }
    void beilis(int id, const char* monat)
    {
        db.execute(QStringLiteral("INSERT INTO VQ_BEILIS (ID, KIND_ID, ELT_ID, DATUM) VALUES (%1, "
                                  "100, 1, '%2')")
                       .arg(id)
                       .arg(QLatin1String(monat)));
    }
    void beizahl(const char* modus, const char* betrag, const char* von, const char* bis)
    {
        db.execute(
            QStringLiteral("INSERT INTO VQ_BEIZAHL (ID, ELT_ID, KIND_ID, ZAHLER_ID, VON, BIS, "
                           "CALCMODUS, BETRAG, WOFUER, UPOSART) VALUES (%1, 1, 100, 11, "
                           "'%2', %3, '%4', %5, 'V', 0)")
                .arg(++beizahlId_)
                .arg(QLatin1String(von))
                .arg(bis ? QStringLiteral("'%1'").arg(QLatin1String(bis)) : QStringLiteral("NULL"))
                .arg(QLatin1String(modus))
                .arg(QLatin1String(betrag)));
    }
    // Commits the module's work so that the test's own connection sees it.
    void commit() { datenbank.trMandant.commit(); }
    // The rows of the select as "a|b|c" lines, read on the test's connection.
    QStringList rows(const QString& sql) { return db.rows(sql); }

    TdmOT ot;
    std::unique_ptr<TdmGetKind> getKind;
    std::unique_ptr<TdmPreiseOT> preise;
    fb::Query query{&datenbank.trMandant};
    fb::DataSet dataSet{&datenbank.trMandant};

private:
    int parHisId_ = 0;
    int planerId_ = 0;
    int beizahlId_ = 0;
};

} // namespace vt::test
