#pragma once

#include "base/fb/query.h"
#include "base/fb/transaction.h"
#include "framework/forms/quy_tacho.h"
#include "payments/dtaus/dta_record.h"
#include "payments/dtaus/zym_dta.h"
#include "payments/run_protocol_file.h"

#include <QObject>
#include <QString>
#include <memory>

class RunOutputFile;

namespace fb {
class Database;
}

// One DTAUS run: checks the sender and the payers' bank details, books the open positions of a
// period through the run tables in its own transaction, writes the DTAUS file and a protocol
// text file, which the user sees after a test run or a failure. The file is written under a
// working name beside its target and takes its name only once the bookings are committed.
// Without Q_OBJECT, so that the transaction can keep its name tr.
class TdmDTALauf : public QObject
{
public:
    explicit TdmDTALauf(fb::Database* database, QObject* owner = nullptr);
    ~TdmDTALauf() override;

    fb::Transaction tr;
    fb::Query qu;
    TQuyTacho tacho;
    TZymDTA dta;

    // The whole run; true when the collection ran to its end.
    bool Execute(TDTARecord& record);

    // The steps of a run, in the order Execute takes them.
    bool CollectPositions(TDTARecord& record);
    bool WriteRunLog(TDTARecord& record);
    // The number of problems, each written into the protocol.
    int CheckBankDetails(int einreicherId, int kitaId);
    void PurposeText(const TDTARecord& record);
    void WriteDTAFile(const TDTARecord& record, const QString& fileName);

private:
    void log(const QString& line);
    QString resolvePurpose(const QString& mask, const TDTARecord& record) const;
    void bookPayer(const TDTARecord& record, int payerId, const QString& positionMask,
                   Currency& sum);
    QString targetFile(const TDTARecord& record) const;
    void writeProtocolEnd(const TDTARecord& record, Currency sum, const QString& fileText);
    // The written file takes its name, or is removed when the run did not commit.
    void finishFile(bool committed);

    // Prepared once: the statements that run once per payer and once per position.
    fb::Query positions_;
    fb::Query booking_;
    RunProtocolFile protocol_;
    QString periodText_;
    QString senderName_;
    // The file the run writes; null when it writes none.
    std::unique_ptr<RunOutputFile> file_;
};

// The DTAUS run module on the database module's connection, created on first use.
TdmDTALauf* dmDTALauf();
