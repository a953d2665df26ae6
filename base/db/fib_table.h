#pragma once

#include "base/fb/database.h"
#include "base/fb/error.h"
#include "base/fb/query.h"
#include "base/fb/transaction.h"
#include "base/db/mem_table.h"

#include <QList>
#include <QString>
#include <array>
#include <memory>

// An error of a table bound to the database.
class EZymFIBException : public fb::Error
{
public:
    using fb::Error::Error;
};

// A memory table bound to one database table: every post and delete is written straight
// through with generated INSERT, UPDATE and DELETE statements in the table's transaction, which
// is started on demand and never committed here. New keys come from the generator, or from the
// key field when there is none. A failed UPDATE keeps the row's key, so that a corrected post
// updates the same row.
class TZymFIBCustomTable : public TZymMemTable, private fb::TransactionClient
{
    Q_OBJECT

public:
    explicit TZymFIBCustomTable(QObject* parent = nullptr);
    ~TZymFIBCustomTable() override;

    fb::Database* Database() const { return database_; }
    void SetDatabase(fb::Database* database);
    fb::Transaction* Transaction() const { return transaction_; }
    void SetTransaction(fb::Transaction* transaction);
    QString Generator() const { return generator_; }
    void SetGenerator(const QString& name);
    QString PrimaryKey() const { return primaryKey_; }
    void SetPrimaryKey(const QString& name);
    QString Table() const { return table_; }
    void SetTable(const QString& name);
    // Decides between insert and update by asking the database whether the key exists.
    bool ExtTestUpdate() const { return extTestUpdate_; }
    void SetExtTestUpdate(bool on) { extTestUpdate_ = on; }

    // The key of the row being edited; -1 while a new row is inserted.
    int currentKey() const { return currentKey_; }
    // The next key: from the generator (step 1), else the key field's value.
    void NewKey();

    bool canModify() const override;

protected:
    // A property changed: the statements are built anew on next use.
    virtual void Changed();
    // The condition of the select by search fields.
    virtual QString SearchWhere() const { return QString(); }
    virtual bool IsSearchField(const fb::Field& field) const;
    // Sets every parameter from the same-named field; false when the search cannot run.
    virtual bool SetSearchParams(fb::Query& query);

    void internalOpen() override;
    void internalClose() override;
    void internalPost(Row& row, bool inserting) override;
    void internalDelete(const Row& row) override;
    // Without a key field nothing can be changed, silently.
    void checkCanModify() override;
    void doBeforeEdit() override;
    void doBeforeInsert() override;
    void fieldChanged(fb::Field& field) override;

private:
    void transactionEnding() override {}
    void transactionDestroyed() override;

    enum Statement
    {
        Insert,
        Update,
        Delete,
        SelectBySearch,
        SelectKey,
        StatementCount
    };

    // Raises without database or transaction; binds the transaction to the database.
    void checkConnection();
    fb::Field* keyField() const;
    void readFieldDefs();
    void buildFieldList();
    fb::Query& statement(Statement which);
    void freeStatements();
    void setParamsFromFields(fb::Query& query, const Row& row);
    void lookupSearchFields(fb::Field& field);
    void loadFromQuery(fb::Query& query);

    fb::Database* database_ = nullptr;
    fb::Transaction* transaction_ = nullptr;
    QString generator_;
    QString primaryKey_;
    QString table_;
    bool extTestUpdate_ = false;
    int currentKey_ = -1;
    QStringList columns_; // the table's columns that the memory table also has
    std::array<std::unique_ptr<fb::Query>, StatementCount> statements_;
    bool busy_ = false;
};

class TZymFIBExTable;

// One search field of a table with search fields.
class TZymFibTableSearchItem
{
public:
    explicit TZymFibTableSearchItem(TZymFIBExTable* table) : table_(table) {}

    QString FieldName() const { return fieldName_; }
    void SetFieldName(const QString& name);
    // A NULL value makes the search incomplete (default); otherwise it searches for NULL.
    bool NotNull() const { return notNull_; }
    void SetNotNull(bool on);
    // Compares text fields in upper case.
    bool Upper() const { return upper_; }
    void SetUpper(bool on);
    // The field name, or the given text when there is none.
    QString DisplayName(const QString& inherited = {}) const;
    void Assign(const TZymFibTableSearchItem& other);

private:
    TZymFIBExTable* table_;
    QString fieldName_;
    bool notNull_ = true;
    bool upper_ = false;
};

// A FIB table with search fields: when a new row has values in all its search fields, the
// matching database row is loaded into it, so that its post updates that row instead of
// inserting a duplicate.
class TZymFIBExTable : public TZymFIBCustomTable
{
    Q_OBJECT

public:
    explicit TZymFIBExTable(QObject* parent = nullptr);
    ~TZymFIBExTable() override;

    // The search items, edited in place.
    const QList<TZymFibTableSearchItem*>& MasterFields() const { return items_; }
    TZymFibTableSearchItem& addMasterField(const QString& fieldName, bool notNull = true,
                                           bool upper = false);
    void clearMasterFields();

protected:
    QString SearchWhere() const override;
    bool IsSearchField(const fb::Field& field) const override;
    bool SetSearchParams(fb::Query& query) override;

private:
    friend class TZymFibTableSearchItem;
    bool isUpperText(const TZymFibTableSearchItem& item) const;

    QList<TZymFibTableSearchItem*> items_;
};
