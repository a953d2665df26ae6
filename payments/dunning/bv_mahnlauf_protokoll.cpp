/*
 * Plays through four dunning runs with fixed settings and shows their log lines in this window.
 * RunDemoMahnlauf stores the limits in members, and ExecuteMahnlauf passes them to the dunning
 * module, which sends each log line back through a callback.
 */
#include "payments/dunning/bv_mahnlauf_protokoll.h"

#include "base/dates/calendar.h"
#include "database/datenbank.h"
#include "framework/forms/form_instance.h"
#include "payments/dunning/dm_mahnlauf.h"
#include "services/dm_par.h"

namespace {

const QString kRule(80, u'=');

} // namespace

Tam_MahnlaufProtokoll::Tam_MahnlaufProtokoll(QWidget* owner) : Td_FormSL(owner)
{
    setWindowTitle(QStringLiteral("Mahnlaufprotokoll"));
}

void Tam_MahnlaufProtokoll::RunDemoMahnlauf(int modus, bool mitMahnstop, bool mahngebuehrenMahnen,
                                            TDateTime datum1, TDateTime datum2, TDateTime datum3,
                                            TDateTime datum4)
{
    if (!Datenbank()->Demodaten)
        return;
    StartProtocol(QStringLiteral("Demo-Mahnlauf in drei Schritten"));
    Clear();
    AddLine(kRule);
    // Has to come before the reads below, which fetch the limits set here; the module itself reads
    // the fees during each run.
    dmMahnlauf()->SetParameters(modus);
    TdmPAR& par = *dmPAR();
    minAmount_ = par.GetCurrency(QStringLiteral("MAHN_MINDESTBETRAG"),
                                 *Currency::fromPlainText(QStringLiteral("10.00")));
    abstand_ = par.GetInt(QStringLiteral("MAHN_ABSTAND"), 14);
    maxLevel_ = par.GetInt(QStringLiteral("MAHN_MAXMAHNSTUFE"), 3);
    for (const TDateTime datum : {datum1, datum2, datum3, datum4}) {
        ExecuteMahnlauf(datum, QuyIncMonth(datum, -1), mitMahnstop, mahngebuehrenMahnen, modus);
        AddLine(kRule);
    }
}

void Tam_MahnlaufProtokoll::ExecuteMahnlauf(TDateTime mahndatum, TDateTime dueUntil,
                                            bool mitMahnstop, bool mahngebuehrenMahnen, int modus)
{
    int runId = 0;
    Currency total;
    // The two zeros mean no restriction to an institution or payer, and the empty name lets the
    // module form one from the date. Run id and total are not needed here, as the log reports the
    // result.
    dmMahnlauf()->Execute(0, 0, runId, total, mahndatum, QString(), minAmount_, dueUntil, abstand_,
                          maxLevel_, mitMahnstop, false, modus, mahngebuehrenMahnen,
                          [this](const QString& line) { AddLine(line); });
}

Tam_MahnlaufProtokoll* am_MahnlaufProtokoll()
{
    static TQuyInstance<Tam_MahnlaufProtokoll> instance;
    return instance.Get();
}
