// The demo generator drives the real payment and export runs without their dialogs: it fills
// each run's record, starts it, and moves a SEPA run and its payments to the day it should seem
// to have been made on.

#include "base/dates/date_format.h"
#include "base/dates/date_text.h"
#include "base/dates/periods.h"
#include "base/dates/program_date.h"
#include "base/db/db_exec.h"
#include "base/errors.h"
#include "base/file_utils.h"
#include "base/folder_utils.h"
#include "base/internal_error.h"
#include "base/message_boxes.h"
#include "database/datenbank.h"
#include "demo/dm_demo.h"
#include "framework/forms/form_sl.h"
#include "payments/dtaus/dm_dta_lauf.h"
#include "payments/exports/dm_micos_lauf.h"
#include "payments/sepa/dm_sepa_lauf.h"
#include "services/cache/dm_fast.h"
#include "services/tables/dta_rows.h"
#include "services/tables/payment_rows.h"

#include <QDir>
#include <QFile>

// Makes demo direct debits, credits and settlements appear by filling a run record and handing it
// to the SEPA, DTAUS or MICOS module. The SEPA and DTAUS wrappers only choose the direction and
// pass on to one common method each. A failure in those two shows a message box and is thrown on,
// while a failed MICOS run raises an internal error, so the caller's generation stops either way.
// The SEPA protocol form is kept in a member and shared by later runs.
void TdmDemo::RunDemoSEPALauf(int kitaId, bool lastschrift, TDateTime laufdatum, TDateTime von,
                              TDateTime bis)
{
    if (!sepaProtokoll_)
        sepaProtokoll_ = std::make_unique<Td_FormSL>();
    try {
        TSEPARecord r;
        InitSEPARecord(r);
        r.Ausgabeverzeichnis = Datenbank()->DatenPfad + QStringLiteral("SEPA/");
        r.Laufdatum = laufdatum;
        // The execution date counts from the real today, not from laufdatum, which may lie far in
        // the past.
        r.Ausfuehrungsdatum = QuyToday() + 2;
        r.SeqTp = 0;
        r.OhneBIC = true;
        // The demo's own address submits the run; it is fetched through EnsureEigeneAdresse only
        // while no id is held.
        r.EinreicherId = eigeneAdresse_ != 0 ? eigeneAdresse_ : EnsureEigeneAdresse();
        r.Bez = QStringLiteral("Demo SEPA Lauf");
        r.Bez2 = dmFast()->GetKitaBez(kitaId);
        r.KitaId = kitaId;
        r.Testlauf = false;
        r.Lastschrift = lastschrift;
        r.Von = von;
        r.Bis = bis;
        r.Beitrag = r.Mahngebuehr = r.V = r.G = r.H = r.Z = r.S = r.W = r.A = r.N = r.U = true;
        r.VZweckMaske1 = r.Bez + QStringLiteral("MM/JJ");
        r.VZweckMaske2 = QStringLiteral("VORNAMEN");
        r.FuerKunde = 0;
        r.Protokoll = sepaProtokoll_->Memo();
        // A month in which nobody owes anything needs no run, and that is no error.
        r.OhneZahlerErlaubt = true;
        dmSEPALauf()->Execute(r);
        // Without a run id there are no rows to move. Otherwise the payments and the run itself
        // get the same date, so both tables agree.
        if (r.DtaId != 0) {
            QuyExecSQL(qu,
                       QStringLiteral("UPDATE VQ_BEILISE SET DATUM = :DATUM WHERE DTA_ID = :ID"),
                       {{"DATUM", laufdatum}, {"ID", r.DtaId}});
            QuyExecSQL(qu, QStringLiteral("UPDATE VQ_DTA SET DATUM = :DATUM WHERE ID = :ID"),
                       {{"DATUM", laufdatum}, {"ID", r.DtaId}});
        }
        // Errors that were only counted become an exception here, so they take the same path
        // through the handler below as thrown ones.
        if (r.Fehler > 0)
            throw QuyAbort();
    } catch (...) {
        // The protocol comes up before the message box, and the rethrow keeps the caller from
        // going on.
        sepaProtokoll_->ShowProtocol(QStringLiteral("Demo-SEPA-Lauf"));
        QuyErrorBox(QStringLiteral("Es ist ein Fehler beim SEPA-Lauf aufgetreten.\rDie "
                                   "Verarbeitung wurde abgebrochen."));
        throw;
    }
}

void TdmDemo::RunDemoSEPALaufDefault(int kitaId, TDateTime laufdatum, TDateTime von, TDateTime bis)
{
    RunDemoSEPALauf(kitaId, true, laufdatum, von, bis);
}

// Fills the caller's record in place. Lastschrift must be set beforehand, because the run's title
// is built from it.
void TdmDemo::RunDemoDTALauf(TDTARecord& record, int kitaId, TDateTime laufdatum, TDateTime von,
                             TDateTime bis)
{
    try {
        record.ErstelltAm = laufdatum;
        record.Bearbeiter = Datenbank()->BearbeiterID;
        record.Datum = laufdatum;
        // "Guschrift" as the run has always named it.
        record.Bez =
            QStringLiteral("DTA-Lauf ") +
            (record.Lastschrift ? QStringLiteral("Lastschrift") : QStringLiteral("Guschrift"));
        record.DTADatei = QuyNewTempFile(QStringLiteral(".dat"));
        // The period is widened to whole months: 10.03. to 05.04. becomes 01.03. to 30.04.
        record.Von = QuyStartOfMonth(von);
        record.Bis = QuyEndOfMonth(bis);
        record.ProtokollDatei = QuyNewTempFile(QStringLiteral(".txt"));
        record.Summe = Currency();
        record.Testlauf = false;
        record.BankverbindungPruefen = true;
        record.AusgabeVon = Datenbank()->GetProgNameVersionBuild();
        record.VZweck1 = QStringLiteral("MM/JJ BEZ");
        record.VZweck2 = QStringLiteral("Z PKZAHLER K PKKIND");
        record.KitaID = kitaId;
        record.Flag = true;
        record.DTAFuer = 0;
        // Here the institution's own address submits the run, unlike the SEPA run, which uses the
        // demo's address.
        record.EinreicherID = scalarInt(QStringLiteral("SELECT ADR_ID FROM VQ_KITA WHERE ID = :ID"),
                                        {{"ID", kitaId}});
        // A demo DTAUS run collects contributions only.
        record.Beitraege = true;
        record.V = record.G = record.Z = record.S = record.W = record.U = false;
        dmDTALauf()->Execute(record);
    } catch (...) {
        QuyErrorBox(QStringLiteral("Es ist ein Fehler beim DTA-Lauf aufgetreten.\rDie "
                                   "Verarbeitung wurde abgebrochen."));
        throw;
    }
}

void TdmDemo::RunDemoDTALastschrift(int kitaId, TDateTime laufdatum, TDateTime von, TDateTime bis)
{
    TDTARecord record;
    record.Lastschrift = true;
    RunDemoDTALauf(record, kitaId, laufdatum, von, bis);
}

// Differs from the direct debit only in the flag, so a credit run also has contributions as its
// only kind of item.
void TdmDemo::RunDemoDTAGutschrift(int kitaId, TDateTime laufdatum, TDateTime von, TDateTime bis)
{
    TDTARecord record;
    record.Lastschrift = false;
    RunDemoDTALauf(record, kitaId, laufdatum, von, bis);
}

void TdmDemo::RunDemoMicosLauf(bool testlauf, TDateTime bis)
{
    const int beleg = dmMicoslauf()->GetBelegNummer() + 1;
    // The raised number is stored before the run starts, for test runs too, so a failure comes
    // after the parameter has changed.
    SetParInt(QStringLiteral("MICOSBELEGNUMMER"), beleg);
    TMicosRecord rec;
    rec.ErstelltAm = QuySystemNow();
    rec.ErstelltVon = currentUser_;
    rec.LaufartId = micosLaufart_;
    // Start of the month plus 15 days is the 16th: bis 31.03. gives 16.03.
    rec.Datum = QuyStartOfMonth(bis) + 15;
    rec.BelegNum = beleg;
    rec.BelegDat = QuySystemDate();
    rec.Bez = QStringLiteral("Demo_MICOS_Lauf bis ") + QuyDateToStr(bis);
    rec.Bis = bis;
    // Every payer is settled, however it pays, in the standard layout.
    rec.MitBarzahler = rec.MitUeberweiser = rec.MitLastschrift = true;
    rec.MicosFuerKunde = 0;
    const QString folder = QuyProgramTempDir() + QStringLiteral("Demo_MICOS_Lauf/");
    const QString protokoll = folder + QStringLiteral("Demo_MICOS_Lauf_Protokoll_") +
                              QuyDateToYMDSep(QStringLiteral("_"), bis) + u'_' +
                              (testlauf ? u'J' : u'N') + u'_' + QString::number(rec.LaufartId) +
                              QStringLiteral(".txt");
    QDir().mkpath(folder);
    // The name depends only on bis, the test flag and the run kind, so a repeated run meets its
    // old protocol, which has to go first.
    QFile::remove(protokoll);
    int runId = -1;
    Currency sum;
    // The run id and the sum are handed back but not used here; only the success flag counts.
    if (!dmMicoslauf()->Execute(folder, protokoll, rec, runId, true, testlauf, sum))
        QuyRaiseInternalError(QStringLiteral("dm_Demo"),
                              QStringLiteral("Fehler bei Demo_MICOS_Lauf"));
}
