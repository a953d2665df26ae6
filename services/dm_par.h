#pragma once

#include "base/currency.h"
#include "base/dates/date_time.h"
#include "base/db/fib_table.h"
#include "base/db/mem_table.h"
#include "base/fb/query.h"
#include "base/fb/transaction.h"
#include "base/hook.h"
#include "database/par_rows.h"

#include <QObject>
#include <QScopeGuard>
#include <QString>
#include <functional>

namespace fb {
class Database;
}

// The program's named settings (table VQ_PAR), read through a copy of the whole table in memory.
// Reading a name that does not exist returns the caller's default and stores the name with it,
// so that every setting in use can be edited. Names are stored upper-case; values are texts,
// typed values in fixed text forms. Without Q_OBJECT, so that the transaction can keep its
// name tr.
class TdmPAR : public QObject
{
public:
    // Binds its transaction, query and datasets to the database.
    explicit TdmPAR(fb::Database* database, QObject* owner = nullptr);
    ~TdmPAR() override;

    fb::Transaction tr;
    fb::Query qu;
    TZymMemTable mPar;
    TZymFIBExTable qGroubbox;

    // What the rights module answers, installed by it: whether the current user has a right
    // (every right without it) and the current user's role (0 without it).
    static QuyHook<bool(int right)> HasRechtHook;
    static QuyHook<int()> RolleIDHook;

    // The value of the name from the copy. A missing name gives the default and is inserted with
    // it in the transaction, which is then committed; a row that another workstation has just
    // inserted is taken as it is.
    QString ReadPar(fb::Transaction& transaction, const QString& name, const QString& defaultValue);
    // Stores the value in the transaction without committing; a value equal to the stored one
    // after trimming writes nothing.
    void WritePar(fb::Transaction& transaction, const QString& name, const QString& value);

    QString GetStr(const QString& name, const QString& defaultValue);
    bool GetBool(const QString& name, bool defaultValue);
    int GetInt(const QString& name, int defaultValue);
    TDateTime GetDate(const QString& name, TDateTime defaultValue);
    TDateTime GetDateTime(const QString& name, TDateTime defaultValue);
    Currency GetCurrency(const QString& name, Currency defaultValue);

    void SetStr(const QString& name, const QString& value);
    void SetBool(const QString& name, bool value);
    void SetInt(const QString& name, int value);
    void SetDate(const QString& name, TDateTime value);
    void SetDateTime(const QString& name, TDateTime value);
    void SetCurrency(const QString& name, Currency value);

    // Settings of this computer and user.
    QString GetLocalStr(const QString& name, const QString& defaultValue);
    void SetLocalStr(const QString& name, const QString& value);

    // Reads the whole table into the copy again; the lookup cache calls it at every load.
    void ReloadCache();
    // Reads it unless the copy holds every change this program made to the table since.
    void EnsureCache();

    // True when an operation must be refused because the last backup is at least a day old or
    // missing; the user has been told.
    bool CheckDatensicherung();
    // A backup is to be offered at program exit.
    bool IsDatensicherungFaellig();
    // Notes that the data changed.
    void SetDatensicherungGewuenscht();

    // Whether the rights lists offer the right.
    bool IsRechtVerfuegbar(int rechtId);
    // Stores visibility and need of every group box of the source rows (GROUPBOX, SICHTBAR,
    // NOTWENDIG) for the module and the current user's role.
    void SaveGroupBoxRechte(int moduleId, fb::AbstractDataSet& source);

    // While one is alive, the settings that reads add are committed together when the last one
    // ends, not one by one (the lookup cache reads a few hundred settings in a row).
    class CommitBatch
    {
    public:
        explicit CommitBatch(TdmPAR& par);
        ~CommitBatch();
        CommitBatch(const CommitBatch&) = delete;
        CommitBatch& operator=(const CommitBatch&) = delete;

    private:
        TdmPAR& par_;
    };

private:
    void LoadCache();
    void useTransaction(fb::Transaction& transaction);
    QScopeGuard<std::function<void()>> backToOwnTransaction();
    // Adds a row just inserted to the copy, in name order.
    void addToCopy(int id, const QString& name, const QString& value);
    void commitUnlessBatched(fb::Transaction& transaction);
    void reloadAfterFailure(fb::Transaction& transaction);

    ParRows rows_;
    bool loaded_ = false;
    int seenChanges_ = 0;
    int batchDepth_ = 0;
};

// The settings store, created on first use on the services' database.
TdmPAR* dmPAR();
