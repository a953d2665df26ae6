#pragma once

#include "base/currency.h"
#include "base/dates/date_time.h"
#include "base/fb/query.h"
#include "base/fb/transaction.h"
#include "framework/forms/quy_tacho.h"
#include "payments/exports/infoma_records.h"

#include <QObject>
#include <QString>
#include <QStringList>

class ReportCanvas;

// The parameters of an Infoma run, given by the caller; the check fills PosMaske.
struct TInfomaRecord
{
    TDateTime ErstelltAm;
    int ErstelltVon = 0;
    TDateTime Datum;
    QString Bez;
    int BelegNum = 0;
    TDateTime BelegDat;
    TDateTime Bis; // months up to this day are settled
    TDateTime FaelligAm;
    int InfomaFuerKunde = 0; // 1: the 9200 layout's special reference
    bool MitBeitraege = false;
    bool MitVerpflegung = false;
    bool MitZusatz = false;
    bool MitSonstige = false;
    bool MitGetraenke = false;
    bool MitW = false;
    bool MitU = false;
    bool MitH = false;
    bool Testlauf = false;
    QString PosMaske;
};

// The collection run for carriers whose bookkeeping is Infoma: checks the institutions'
// accounting settings and the payers' person accounts, then settles every open fee item of the
// chosen kinds up to a date, month by month, through the run tables. Its protocol builds the
// Infoma booking records of the run's lines and prints their main fields; no file is written.
class TdmInfomaLauf : public QObject
{
public:
    explicit TdmInfomaLauf(QObject* owner = nullptr);
    ~TdmInfomaLauf() override;

    fb::Transaction tr;
    fb::Query qu;
    fb::Query dt;
    TQuyTacho tacho;
    QStringList sl_Fehler;

    // kitaId 0: every institution. True when the run was made; a test run settles nothing, sets
    // runId 0 and still reports the sum it would have settled.
    bool Execute(TInfomaRecord& rec, int kitaId, Currency& sum, int& runId);
    // True when at least one record was printed; the bookkeeping code chooses the layout.
    bool PrintRun(int runId, ReportCanvas* report, bool showFieldNumbers);

    static QString BuildPosMaske(const TInfomaRecord& rec);
    bool CheckSettings(int kitaId, TInfomaRecord& rec);
    // The levy kind, text and accounts of a line; throws the 9200 errors when asked.
    TInfomaZuordnung GetAbgabeart(const TInfomaZeile& z, bool fuer9200);

private:
    int AddRunHeader(const TInfomaRecord& rec, int kitaId);
    QList<TInfomaZeile> lines(int runId);
    bool printStandard(ReportCanvas* report, bool showFieldNumbers,
                       const QList<TInfomaZeile>& zeilen, const QString& titel);
    bool print9200(ReportCanvas* report, bool showFieldNumbers, const QList<TInfomaZeile>& zeilen,
                   const QString& titel);
};

// The module, created on first use.
TdmInfomaLauf* dmInfomaLauf();
