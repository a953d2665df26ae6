#pragma once

#include "base/currency.h"
#include "base/fb/query.h"
#include "base/fb/transaction.h"
#include "framework/forms/quy_tacho.h"
#include "payments/sepa/sepa_record.h"
#include "payments/sepa/zym_sepa.h"

#include <QObject>
#include <QString>
#include <memory>
#include <vector>

// One SEPA run of the fee administration: checks its parameters and the bank details, books the
// open positions of the period as paid through the run tables, records the mandates used and
// writes the SEPA file of direct debits (what payers owe) or transfers (what they over-paid),
// with a protocol. Everything happens in the module's own transaction, committed only for a real
// run that booked a sum and wrote its file; a test run books, writes no file and rolls back.
class RunOutputFile;

class TdmSEPALauf : public QObject
{
public:
    explicit TdmSEPALauf(QObject* owner = nullptr);
    ~TdmSEPALauf() override;

    fb::Transaction tr;
    fb::Query qu;
    fb::Query qu2;
    TQuyTacho tacho;

    // The whole run; true when the collection ended without errors. An error raised during the
    // collection rolls back, sets the run id to 0 and is passed on.
    bool Execute(TSEPARecord& r);

    // The run's header in the protocol and its checks; true when none failed.
    bool CheckRun(TSEPARecord& r);
    // The number of faulty bank details of payers, children and sender.
    int CheckBankDetails(TSEPARecord& r);
    // Books the positions, writes the file; true when no error was reported.
    bool CollectPositions(TSEPARecord& r);
    void AddPayerPositions(TSEPARecord& r);
    // Puts the children's and payers' names and accounts into the stored purposes.
    void PurposeText(TSEPARecord& r);

    void StoreMandates(TSEPARecord& r);
    // The mandate's row, inserted for this run when no run used it before.
    int StoreMandate(TSEPARecord& r, const QString& iban, const QString& referenz, int zahlerId,
                     int kindId, TDateTime datum);
    void ReadRun(TSEPARecord& r);
    QString SEPAFileName(const TSEPARecord& r) const;
    // Fills the writer from the run and validates it; a real run saves it as the file name with
    // ".part" appended, which Execute gives its name after the commit.
    bool WriteSEPAFile(TSEPARecord& r, const QString& fileName);

    // Rows of the run's statements, read through their column maps.
    struct ZahlerSumme;
    struct Zahlung;

private:
    // One payment of a payer and child, or of a payer total, to the writer.
    void AddChildPayment(TSEPARecord& r, const Zahlung& z);
    void AddPayerPayment(TSEPARecord& r, const Zahlung& z);
    // A payment against the run's direction is reported and left out.
    void addPayment(TSEPARecord& r, Currency betrag, int zahlerId, const QString& iban,
                    const QString& bic, const QString& zweck, const QString& mandatId,
                    TDateTime mandatDatum, bool mandatDiesesLaufs, const QString& wer);
    void finishFile(TSEPARecord& r, bool committed);

    // The payers' open sums selected for the run.
    std::vector<ZahlerSumme> zeilen_;
    TZymSEPA sepa_;
    // The file the run writes; null when it writes none.
    std::unique_ptr<RunOutputFile> file_;
};

// The module, created on first use.
TdmSEPALauf* dmSEPALauf();
