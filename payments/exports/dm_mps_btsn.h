#pragma once

#include "base/currency.h"
#include "base/dates/date_time.h"
#include "base/fb/data_set.h"
#include "base/fb/query.h"
#include "base/fb/transaction.h"
#include "framework/forms/quy_tacho.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <memory>

class ReportCanvas;
class RunOutputFile;
struct TBTSNZeile;

struct TMPS_BTSNRecord
{
    QString Dir; // folder of the file, ending with "/"; empty: the setting MPS_BTSN_DIR
    TDateTime ErstelltAm;
    int ErstelltVon = 0;
    TDateTime Bis;          // fees of lists dated up to Bis are booked
    TDateTime VormonatEnde; // other kinds up to this day; set by the run
    TDateTime Datum;        // run date (file name)
    TDateTime FaelligAm;
    bool TestRun = false; // books, reports and keeps nothing
    QString Bez;
    int EinrichtungId = 0;        // 0: every institution
    int PersonenkontoVom = 0;     // 0 the children's person accounts, 1 the payers'
    bool MitKindEGAktenz = false; // kinds V and G on the child's meal account
    bool MitBeitrag = true;       // B, F, M, R, D, E
    bool MitVerpflegung = true;   // V
    bool MitGetraenke = true;     // G
    bool MitVPauschale = true;    // H
    bool MitZusatz = true;        // Z, C
    bool MitSonstige = true;      // S, N
    bool MitWeitere = true;       // W
    bool MitU = true;             // U
    Currency Summe;
    int DtaId = 0;
    int Fehler = 0;
    int Anzahl = 0;
    // The position being booked.
    int BeilisxId = 0;
    int KitaId = 0;
    QString KindKurz;
    QString VZweck1;
    QString VZweck2;
};

// The run for a municipal cash system that takes fixed-width records: books the open positions
// of a month into a new run and writes one 1280-character record per run line. The file is
// written under a working name and takes its name only after the commit.
class TdmMPS_BTSN : public QObject
{
public:
    explicit TdmMPS_BTSN(QObject* owner = nullptr);
    ~TdmMPS_BTSN() override;

    fb::Transaction tr;
    fb::Query qu;
    fb::Query dt;
    QStringList sl_Fehler;
    TQuyTacho tacho;

    // Books the run and writes its file; a test run is rolled back and writes none. False when
    // nothing was booked or the file could not be written (then nothing is kept).
    bool Execute(TMPS_BTSNRecord& r);
    // Books the run and commits it (a test run is rolled back, DtaId 0); true when a run was
    // made.
    bool CollectPositions(TMPS_BTSNRecord& r);
    // True when the master data allow a run; else the messages are shown.
    bool CheckMasterData(TMPS_BTSNRecord& r);
    // The file of the run DtaId; false after any error (no file is left then).
    bool WriteBTSNFile(TMPS_BTSNRecord& r, bool showMessage);
    // The protocol of a run; false when nothing was printed.
    bool PrintRun(int dtaId, ReportCanvas* report);

    // The file's name in the folder.
    static QString FileName(const TMPS_BTSNRecord& r);

private:
    bool collect(TMPS_BTSNRecord& r);
    void checkKitas(const TMPS_BTSNRecord& r);
    void checkKinder(const TMPS_BTSNRecord& r);
    void checkZahler(const TMPS_BTSNRecord& r);
    QString allowedKinds(const TMPS_BTSNRecord& r) const;
    QString folder(const TMPS_BTSNRecord& r);
    // The run's lines as records' data, in file order.
    QList<TBTSNZeile> zeilen(const TMPS_BTSNRecord& r);
    void rollback(TMPS_BTSNRecord& r);

    // The file of the running Execute until the commit.
    std::unique_ptr<RunOutputFile> file_;
    bool inRun_ = false;
};

// The module, created on first use.
TdmMPS_BTSN* dmMPS_BTSN();
