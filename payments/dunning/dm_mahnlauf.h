#pragma once

#include "base/currency.h"
#include "base/dates/date_time.h"
#include "base/db/db_statements.h"
#include "base/fb/query.h"
#include "base/fb/transaction.h"

#include <QObject>
#include <QString>
#include <functional>
#include <vector>

namespace fb {
class Database;
}

// The dunning run: on a dunning date every payer with items open up to a due date is checked
// against the minimum amount, his payments not yet assigned, his credit, his dunning stop and
// block and the interval since his last notice; his open items are raised one level and written
// as one notice per payer (or per payer and child) with the fee of the notice's level. The run
// works in the module's own transaction: committed when it finished, rolled back when the user
// cancelled or an error ended it.
class TdmMahnlauf : public QObject
{
public:
    // Receives the protocol lines.
    using Log = std::function<void(const QString&)>;

    explicit TdmMahnlauf(fb::Database* database, QObject* owner = nullptr);

    // The standard dunning settings with the mode: fees 1, 2, 3, minimum 10, 14 days, 3 levels.
    void SetParameters(int modus);

    // KitaId 0: every institution; ZahlerId 0: every payer; an empty name gives "Mahnlauf vom
    // <date>". The number of notices, or -1 when the user cancelled; RunId gets the run's id (0
    // when nothing was written), Total the sum of the notices (0 on cancel). Modus 1: one notice
    // per payer and child. An error is shown, rolled back and raised again.
    int Execute(int kitaId, int zahlerId, int& runId, Currency& total, TDateTime mahndatum,
                const QString& name, Currency minAmount, TDateTime dueUntil, int abstand,
                int maxLevel, bool mitMahnstop, bool ignoreUnassigned, int modus,
                bool mahngebuehrenMahnen, const Log& log);

private:
    struct Payer
    {
        int ID = 0;
        QString KURZ;
        bool MAHNSTOP = false;
        bool MAHNSPERRE = false;
    };

public:
    struct OpenRow;

private:
    int CheckPayer(const Payer& payer, int kitaId, Currency& sum);
    void WriteRunHeader(int zahlerId, int kitaId, const std::vector<Payer>& payers);
    // The FROM and WHERE part of the open items (and fees) with their ":NAME" parameters.
    QString BuildOpenItemsSql(int zahlerId, int kindId, int kitaId) const;
    QString BuildOpenFeesSql(int zahlerId, int kindId) const;
    std::vector<OpenRow> openRows(const QString& from, int zahlerId, int kindId, int kitaId);
    Currency FeeForLevel(int level) const;
    // Credit-adjusted paid value of one open row; the credit is used up on the way.
    static Currency creditedIst(const OpenRow& row, Currency& credit);
    int nextLevel(const OpenRow& row) const;
    void DunItem(const OpenRow& item, int zahlerId, int kindId, int kitaId, Currency ist,
                 Currency soll, int level);
    void DunFee(const OpenRow& fee, int zahlerId, int kindId, Currency ist, Currency soll,
                int level);
    void insertPosition(const OpenRow& row, int zahlerId, int kindId, int eltId,
                        const QString& wofuer, Currency ist, Currency soll, int level);
    void WriteFeeRows(int zahlerId, int level);
    Currency sumOf(const QString& sql, int zahlerId, TDateTime until);

    void AddLog(const QString& line);
    void LogValue(const QString& label, const QString& value);
    void LogNoNotice(const QString& reason);
    void LogNotice(const QString& prefix, Currency soll, Currency ist);

    fb::Transaction tr;
    fb::Query qu;
    // The statements run once per payer, item or notice.
    QuyStatements statements_;

    // The fee of levels 1 .. MaxLevel.
    std::vector<Currency> mgb;
    int runId_ = 0;
    int noticeId_ = 0;
    TDateTime mahndatum_;
    QString name_;
    Currency minAmount_;
    TDateTime dueUntil_;
    int abstand_ = 0;
    int maxLevel_ = 0;
    bool mitMahnstop_ = false;
    bool ignoreUnassigned_ = false;
    int modus_ = 0;
    bool mahngebuehrenMahnen_ = false;
    Log log_;
    QString payerKurz_;
};

// The module, created on first use on the program's database.
TdmMahnlauf* dmMahnlauf();
