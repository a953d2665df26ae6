#pragma once

#include "base/currency.h"
#include "base/dates/date_time.h"
#include "base/fb/query.h"
#include "base/fb/transaction.h"
#include "cashbook/import/import_report.h"
#include "services/tables/qiv_ea_rows.h"

#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>

namespace fb {
class Database;
}
class TQuyBaum;
class TQuyCSVHandler;
struct TQuySepaCamtQivEARecord;

// Bulk operations on the cash book: bank turnovers from CSV files into an account, a year of
// monthly entries, the closing date of an account, short texts renamed after their categories,
// the deletion of all cash-book data, voucher numbering and the line trees of user statistics.
// Every statement runs on the module's
// own transaction; values from files and users reach SQL only as bound parameters.
// Without Q_OBJECT, so that the transaction can keep its name trans.
class TdmQIV : public QObject
{
public:
    explicit TdmQIV(fb::Database* database, QObject* owner = nullptr);

    // Reads the file into the account: entries dated before the from-date, already imported or
    // without amount are left out, and a box tells what was taken and left out. True when the
    // file was read (and committed); false when it is missing, lacks the bank's columns or reading
    // failed (nothing written). A database or reader error is shown, rolled
    // back and raised again. With the UTF-8 flag a line that is no UTF-8 fails the reading;
    // without it the reader tells UTF-8 from Windows-1252 files itself.
    bool ImportCSV(int kontoId, const QString& beleg, bool utf8, TDateTime vonDatum,
                   const QString& fileName);
    // One data line of the file being imported; a line that fails a test writes nothing.
    void ImportCSVRow(TQuyCSVHandler& csv);
    // Reads the camt.052 reports of a bank's ZIP archive into the account, under the same rules as
    // ImportCSV: true when imported and committed. Account 0 or a missing archive imports
    // nothing. Reports of another IBAN, entries in another currency than EUR and entries not
    // booked yet are left out and named in the box after the import.
    bool ImportCAMT(int kontoId, const QString& beleg, bool utf8, TDateTime vonDatum,
                    const QString& zipFile);
    // One booked entry of a report; one that fails a test writes nothing. Always true, so the
    // walk over the entries never stops early.
    bool ImportCAMTRecord(const TQuySepaCamtQivEARecord& record);

    // One entry on the 1st of every month of the date's year that lies after the account's
    // closing date; committed. An error rolls the series back and passes on.
    bool InsertMonthly(const QString& beleg, const QString& kurz, TDateTime datum, Currency betrag,
                       int kontoId, int katId, int kstId);
    // The account's closing date; 0 when none.
    TDateTime GetKassenabschluss(int kontoId);
    // After the user's yes and a recent backup, every entry with a category gets the category's
    // short text. True when replaced.
    bool SetKurzFromKategorie();
    void NewBelegNummer(int mode, int format, int kontoId, TDateTime datum, QString& beleg);
    // After a recent backup and the user's confirmation, deletes every cash book with its
    // entries, categories, cost centres, budgets, projects and statistics.
    bool DeleteAll();

    // Fills the tree with the statistic's lines of that source (QivStatQuelleKategorie or
    // QivStatQuelleKostenstelle) in their stored order and nesting, read through the query; an
    // empty tree for statistic 0.
    static void LoadStatistikBaum(fb::Query& query, TQuyBaum* baum, int quelle, int statistikId);

private:
    // Takes the import account's row lock for the rest of the transaction, so that a second
    // import into it waits and then finds this one's rows as duplicates; false after the lock
    // timeout, with the message shown.
    bool lockKonto();
    // Right 1402 when rights management is on.
    static bool mayChangeAllAccounts();
    // Whether an entry of the account with these counterparty values was imported already.
    bool isImported(const QString& konto, const QString& blz, const QString& name, TDateTime datum,
                    const QString& zweck, Currency betrag);
    // Category, cost centre and category short text of the entry, left as they are when it is
    // gone.
    void categoryOfEntry(int id, int& katId, int& kstId, QString& katKurz);
    // Category, cost centre and category short text learnt from earlier entries of the
    // counterparty, else from a category named like it.
    void learnCategory(const QString& konto, const QString& blz, const QString& name, int& katId,
                       int& kstId, QString& katKurz);
    void learnCategoryFromDatabase(const QString& konto, const QString& blz, const QString& name,
                                   int& katId, int& kstId, QString& katKurz);
    // An imported turnover as it goes into the account; empty texts and ids 0 are stored as NULL.
    struct ImportedEntry
    {
        int katId = 0;
        int kstId = 0;
        QString katKurz;
        Currency betrag;
        QString bez;
        QString referenz;
        TDateTime datum;
        QString konto;
        QString blz;
        QString iban;
        QString name;
        QString sepaInfo;
    };
    // Inserts the entry with the import's voucher text; its short text is the category's, else
    // the counterparty's name, else the purpose.
    void insertImported(const ImportedEntry& entry);
    // Whether the amount fits the entries' column; else the turnover is named in the notes.
    bool betragPasst(TDateTime datum, const QString& name, Currency betrag);
    // The latest entry of the account the category of a camt entry is learnt from; 0 for none.
    int earlierCamtEntry(const QString& info, const QString& name);
    // Runs the prepared select; its first value, 0 without rows.
    int queryInt();
    static int queryInt(fb::Query& query);

    fb::Transaction trans;
    fb::Query qu;
    fb::Query quDoppelt;
    fb::Query quGelernt;
    fb::Query quEintrag;
    QivEARows rows;

    struct Gelernt
    {
        int katId;
        int kstId;
        QString katKurz;
    };
    // What the running CSV import learnt per counterparty (account, bank code, name).
    QHash<QString, Gelernt> gelernt_;

    bool importUtf8_ = false;
    TDateTime importVon_;
    int importKonto_ = 0;
    QString importBeleg_;
    // The account's IBAN as it compares; empty when it has none.
    QString importIban_;
    // What the running import took and left out, for the box after it.
    TQivImportBericht importBericht_;
};

// The cash-book data module, created on first use on the database module's connection.
TdmQIV* dmQIV();
