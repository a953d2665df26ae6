#pragma once

#include "base/currency.h"
#include "base/fb/query.h"
#include "base/fb/transaction.h"
#include "framework/forms/quy_tacho.h"
#include "payments/exports/micos_record.h"
#include "payments/run_protocol_file.h"

#include <QList>
#include <QObject>
#include <QString>
#include <memory>

class ReportCanvas;
class RunOutputFile;

// The collection run for carriers whose bookkeeping is MICOS: checks the own address, the
// payers' bank data and person accounts and the institutions' cost centres, settles every open
// fee item of the run kind's institutions up to the period end in one transaction, and writes
// the transfer file "BV2MICOS.TXT" of addresses not yet reported and the payers' totals. The
// file is written under a working name and takes its name only after the commit; every step is
// logged in a protocol text file.
class TdmMicoslauf : public QObject
{
public:
    explicit TdmMicoslauf(QObject* owner = nullptr);
    ~TdmMicoslauf() override;

    fb::Transaction tr;
    fb::Query qu;
    fb::Query dt;
    TQuyTacho tacho;
    QList<int> sl_Kita;

    // The setting MICOSBELEGNUMMER; the run does not change it.
    int GetBelegNummer();
    // The whole run; runId stays -1 unless a real run was committed, sum is what was settled
    // (also in a test run). False when no payment method was chosen, the checks failed or the
    // file could not be written.
    bool Execute(const QString& folder, const QString& protocolFile, const TMicosRecord& rec,
                 int& runId, bool check, bool testlauf, Currency& sum);
    // Writes the file of a run into the folder and marks its payers' addresses as reported.
    bool WriteMicosFile(int runId, const QString& folder, bool report);
    // The run's summary on the report; false when the run does not exist.
    bool PrintRun(int runId, ReportCanvas* report);

private:
    QString PayerCheckSql(const TMicosRecord& rec) const;
    QString LaufartText(int laufartId);
    bool LoadKitas(int laufartId);
    void WriteNotDone();
    int CheckBankData(const TMicosRecord& rec);
    int CheckCostCentres(int laufartId);
    void writeHead(const TMicosRecord& rec, bool testlauf, const QStringList& arten);
    void error(const QString& text, int& errors);
    // Settles the run kind's fee lists through the run tables; the sum settled.
    Currency settle(const TMicosRecord& rec, int runId, const QString& zahlarten);
    void reportAddresses(int runId);
    void reportTotals(int runId);

    RunProtocolFile protocol_;
    // The file being written by the running Execute; null outside it.
    std::unique_ptr<RunOutputFile> file_;
};

// The module, created on first use.
TdmMicoslauf* dmMicoslauf();
