#pragma once

#include "database/schema_types.h"

#include <QString>
#include <QStringList>
#include <array>
#include <memory>
#include <vector>

// The items of a declarative schema and their collections. A schema is declared as data:
//
//     auto& t = def.addTable("VQ_PAR", "Globale Parameter");
//     t.addField("ID", "VQ_ID").setPrimaryIndex();
//     t.addField("NAME", "VQ_KURZ").setNotNull().setUnique();
//     t.addIndex("NAME", "NAME").setUnique();
//     t.addForeignKey("ADR_ID", "ADR_ID", "VQ_ADR", "ID").setOnDelete(...);
//     t.addTrigger("AU", TibTriggerTyp::ibtpAfter, ibtaUpdate, {"begin", "end"});
//
// Every item produces its own DDL statements; the collections and the component decide the order
// and which items need which statement.

class TZymIBDef;
class TZymIBDefCollection;
class TTableItem;

class TZymIBDefItem
{
public:
    virtual ~TZymIBDefItem() = default;
    TZymIBDefItem(const TZymIBDefItem&) = delete;
    TZymIBDefItem& operator=(const TZymIBDefItem&) = delete;

    const QString& name() const { return name_; }
    // Normalizes the name; raises "Eintrag mit diesem Namen schon vorhanden" when another item of
    // the collection bears it.
    virtual void setName(const QString& name);
    const QString& description() const { return description_; }
    // Documentation only; never written into the database.
    virtual void setDescription(const QString& description) { description_ = description; }

    virtual void CreateSQL(QStringList& sql) const {}
    virtual void AlterSQL(QStringList& sql) const {}
    virtual void DropSQL(QStringList& sql) const {}
    virtual QString GetSQLName() const { return name_; }
    virtual TIBItemKind ItemKind() const = 0;

    // The name, or the class's default text when the name is empty.
    QString DisplayName() const;

    TZymIBDefCollection* collection() const { return collection_; }
    TZymIBDef* def() const;

protected:
    explicit TZymIBDefItem(TZymIBDefCollection* collection) : collection_(collection) {}
    // The name without normalization or check, for derived items built by the generator.
    void storeName(const QString& name) { name_ = name; }

private:
    TZymIBDefCollection* collection_;
    QString name_;
    QString description_;
};

// The items one table owns (indexes, foreign keys, triggers) reach their table through this.
class TZymIBDefTableItem : public TZymIBDefItem
{
public:
    TTableItem* table() const;

protected:
    using TZymIBDefItem::TZymIBDefItem;
};

// An ordered, owning collection of items of one kind.
class TZymIBDefCollection
{
public:
    TZymIBDefCollection(TZymIBDef* def, TIBItemKind kind, TTableItem* table = nullptr)
        : def_(def), table_(table), kind_(kind)
    {
    }
    virtual ~TZymIBDefCollection();
    TZymIBDefCollection(const TZymIBDefCollection&) = delete;
    TZymIBDefCollection& operator=(const TZymIBDefCollection&) = delete;

    TZymIBDef* def() const { return def_; }
    // The owning table, or nullptr for the component's own collections.
    TTableItem* table() const { return table_; }
    TIBItemKind kind() const { return kind_; }

    int count() const { return int(items_.size()); }
    bool isEmpty() const { return items_.empty(); }
    TZymIBDefItem& itemAt(int index) const { return *items_.at(std::size_t(index)); }
    // Normalizes the name first; -1 for an empty name or when no item bears it.
    int IndexOfName(const QString& name) const;
    void removeAt(int index);

    virtual void DropAllSQL(QStringList& sql, const QString& parentName) const;
    virtual void CreateAllSQL(QStringList& sql, const QString& parentName, bool createOnly) const;

protected:
    TZymIBDefItem& append(std::unique_ptr<TZymIBDefItem> item, const QString& name);

private:
    TZymIBDef* def_;
    TTableItem* table_;
    TIBItemKind kind_;
    std::vector<std::unique_ptr<TZymIBDefItem>> items_;
};

// Typed access to a collection of items of class T.
template <class T> class TZymIBDefItems : public TZymIBDefCollection
{
public:
    TZymIBDefItems(TZymIBDef* def, TTableItem* table = nullptr)
        : TZymIBDefCollection(def, T::Kind, table)
    {
    }

    T& add(const QString& name = QString())
    {
        return static_cast<T&>(append(std::unique_ptr<T>(new T(this)), name));
    }
    T& operator[](int index) const { return static_cast<T&>(itemAt(index)); }
    T* find(const QString& name) const
    {
        const int index = IndexOfName(name);
        return index < 0 ? nullptr : &(*this)[index];
    }

    class const_iterator
    {
    public:
        const_iterator(const TZymIBDefItems* c, int i) : c_(c), i_(i) {}
        T& operator*() const { return (*c_)[i_]; }
        T* operator->() const { return &(*c_)[i_]; }
        const_iterator& operator++()
        {
            ++i_;
            return *this;
        }
        bool operator==(const const_iterator& o) const { return i_ == o.i_; }

    private:
        const TZymIBDefItems* c_;
        int i_;
    };
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, count()}; }
};

class TDomainItem : public TZymIBDefItem
{
public:
    static constexpr TIBItemKind Kind = TIBItemKind::Domain;
    TIBItemKind ItemKind() const override { return Kind; }

    const QString& dataType() const { return dataType_; }
    // One of the 16 type words; other words and "NONE" are ignored. "GUID" also sets size 16
    // and scale 0.
    TDomainItem& setDataType(const QString& word);
    int size() const { return size_; }
    // Length, precision or blob segment size; ignored for a type that takes none.
    TDomainItem& setSize(int size);
    int decimal() const { return decimal_; }
    // Scale; ignored for a type that takes none.
    TDomainItem& setDecimal(int decimal);
    const QString& check() const { return check_; }
    TDomainItem& setCheck(const QString& condition);

    // The type index of the data-type word.
    int typeIndex() const;
    // The type text with size and scale, without default and not null.
    QString TypeText() const;

    void CreateSQL(QStringList& sql) const override;
    void AlterSQL(QStringList& sql) const override;
    void DropSQL(QStringList& sql) const override;

private:
    friend class TZymIBDefItems<TDomainItem>;
    using TZymIBDefItem::TZymIBDefItem;

    QString dataType_;
    int size_ = 0;
    int decimal_ = 0;
    QString check_;
};

class TFieldItem : public TZymIBDefItem
{
public:
    static constexpr TIBItemKind Kind = TIBItemKind::Field;
    TIBItemKind ItemKind() const override { return Kind; }

    // A field named "ID" is copied into history rows but never compared.
    void setName(const QString& name) override;

    const QString& domainName() const { return domainName_; }
    TFieldItem& setDomainName(const QString& domain);
    bool notNull() const { return notNull_; }
    TFieldItem& setNotNull(bool on = true);
    bool primaryIndex() const { return primaryIndex_; }
    // Setting it also sets notNull; clearing it leaves notNull alone.
    TFieldItem& setPrimaryIndex(bool on = true);
    bool unique() const { return unique_; }
    // A unique constraint of its own; ignored for primary-key columns.
    TFieldItem& setUnique(bool on = true);
    const QString& defaultValue() const { return default_; }
    // SQL text: "0", "'N'".
    TFieldItem& setDefault(const QString& sqlText);
    const QStringList& computedBy() const { return computedBy_; }
    TFieldItem& setComputedBy(const QStringList& expression);
    THistoryMode history() const { return history_; }
    TFieldItem& setHistory(THistoryMode mode);

    // True while the table has an index named like the column; setting adds or deletes it.
    bool indexField() const;
    TFieldItem& setIndexField(bool on);
    // The same with a foreign key named like the column.
    bool foreignKeyField() const;
    TFieldItem& setForeignKeyField(bool on);

    // Its domain is declared and is neither NONE nor a blob.
    bool HistoryCapable() const;
    // The column's type text in CREATE TABLE and ALTER TABLE ADD.
    QString FieldTypeText() const;
    // Every published property and the description of another field.
    void assign(const TFieldItem& other);

    TTableItem* table() const;
    // Adds the column to an existing table.
    void CreateSQL(QStringList& sql) const override;

private:
    friend class TZymIBDefItems<TFieldItem>;
    using TZymIBDefItem::TZymIBDefItem;

    QString domainName_;
    bool notNull_ = false;
    bool primaryIndex_ = false;
    bool unique_ = false;
    QString default_;
    QStringList computedBy_;
    THistoryMode history_ = THistoryMode::hmCompareCopy;
};

class TIndexItem : public TZymIBDefTableItem
{
public:
    static constexpr TIBItemKind Kind = TIBItemKind::Index;
    TIBItemKind ItemKind() const override { return Kind; }

    // Columns separated by ";" or ",".
    const QString& fieldNames() const { return fieldNames_; }
    TIndexItem& setFieldNames(const QString& fields);
    bool unique() const { return unique_; }
    TIndexItem& setUnique(bool on = true);
    bool descending() const { return descending_; }
    TIndexItem& setDescending(bool on = true);

    QString GetSQLName() const override;
    void CreateSQL(QStringList& sql) const override;

private:
    friend class TZymIBDefItems<TIndexItem>;
    using TZymIBDefTableItem::TZymIBDefTableItem;

    QString fieldNames_;
    bool unique_ = false;
    bool descending_ = false;
};

class TForeignKeyItem : public TZymIBDefTableItem
{
public:
    static constexpr TIBItemKind Kind = TIBItemKind::ForeignKey;
    TIBItemKind ItemKind() const override { return Kind; }

    const QString& field() const { return field_; }
    TForeignKeyItem& setField(const QString& field);
    const QString& referenceTable() const { return referenceTable_; }
    TForeignKeyItem& setReferenceTable(const QString& table);
    const QString& referenceField() const { return referenceField_; }
    TForeignKeyItem& setReferenceField(const QString& field);
    TibForeignKeyAction onDelete() const { return onDelete_; }
    TForeignKeyItem& setOnDelete(TibForeignKeyAction action);
    TibForeignKeyAction onUpdate() const { return onUpdate_; }
    TForeignKeyItem& setOnUpdate(TibForeignKeyAction action);

    void assign(const TForeignKeyItem& other);

    QString GetSQLName() const override;
    void CreateSQL(QStringList& sql) const override;

private:
    friend class TZymIBDefItems<TForeignKeyItem>;
    using TZymIBDefTableItem::TZymIBDefTableItem;

    QString field_;
    QString referenceTable_;
    QString referenceField_;
    TibForeignKeyAction onDelete_ = TibForeignKeyAction::ibfkaNo_Action;
    TibForeignKeyAction onUpdate_ = TibForeignKeyAction::ibfkaNo_Action;
};

class TTriggerItem : public TZymIBDefTableItem
{
public:
    static constexpr TIBItemKind Kind = TIBItemKind::Trigger;
    TIBItemKind ItemKind() const override { return Kind; }

    // The body after AS.
    const QStringList& text() const { return text_; }
    TTriggerItem& setText(const QStringList& lines);
    // The body as one text, split at its line breaks.
    TTriggerItem& setSourceText(const QString& text);
    TibTriggerTyp triggerTyp() const { return triggerTyp_; }
    TTriggerItem& setTriggerTyp(TibTriggerTyp typ);
    TibTriggerActions actions() const { return actions_; }
    TTriggerItem& setActions(TibTriggerActions actions);
    // The single identifier of older definitions ("tpAfterInsert"): "after" gives an after
    // trigger, and "insert", else "update", else "delete" its one action.
    TTriggerItem& setTyp(const QString& identifier);

    // "After Insert or Update".
    QString ActionText() const;

    QString GetSQLName() const override;
    void CreateSQL(QStringList& sql) const override;
    void DropSQL(QStringList& sql) const override;

private:
    friend class TZymIBDefItems<TTriggerItem>;
    using TZymIBDefTableItem::TZymIBDefTableItem;

    QStringList text_;
    TibTriggerTyp triggerTyp_ = TibTriggerTyp::ibtpBefore;
    TibTriggerActions actions_;
};

// The triggers of one table. Dropping them drops every trigger of the table in the database
// whose name begins with the table's name, also those the model no longer has.
class TTriggersCollection : public TZymIBDefItems<TTriggerItem>
{
public:
    using TZymIBDefItems<TTriggerItem>::TZymIBDefItems;
    void DropAllSQL(QStringList& sql, const QString& parentName) const override;
};

class TTableItem : public TZymIBDefItem
{
public:
    static constexpr TIBItemKind Kind = TIBItemKind::Table;
    TIBItemKind ItemKind() const override { return Kind; }

    // Renaming a table also renames the generator that bore its old name.
    void setName(const QString& name) override;

    TZymIBDefItems<TFieldItem>& fields() { return fields_; }
    const TZymIBDefItems<TFieldItem>& fields() const { return fields_; }
    TZymIBDefItems<TIndexItem>& indexes() { return indexes_; }
    const TZymIBDefItems<TIndexItem>& indexes() const { return indexes_; }
    TZymIBDefItems<TForeignKeyItem>& foreignKeys() { return foreignKeys_; }
    const TZymIBDefItems<TForeignKeyItem>& foreignKeys() const { return foreignKeys_; }
    TTriggersCollection& triggers() { return triggers_; }
    const TTriggersCollection& triggers() const { return triggers_; }

    TTableTyp typ() const { return typ_; }
    TTableItem& setTyp(TTableTyp typ);
    // On upgrade, check that the existing table is persistent; setting it makes the table so.
    bool testIsPersistent() const { return testIsPersistent_; }
    TTableItem& setTestIsPersistent(bool on = true);
    bool history() const { return history_; }
    TTableItem& setHistory(bool on = true);
    const QString& historyProcName() const { return historyProcName_; }
    TTableItem& setHistoryProcName(const QString& name);
    // Read-only users get full rights on this table too.
    bool noReadOnly() const { return noReadOnly_; }
    TTableItem& setNoReadOnly(bool on = true);
    // Statements run right after the table is created.
    const QStringList& createSql() const { return createSql_; }
    TTableItem& setCreateSql(const QStringList& lines);

    // True while a generator named like the table exists; setting adds or deletes it.
    bool generator() const;
    TTableItem& setGenerator(bool on);

    // Builders for declaring a table as data.
    TFieldItem& addField(const QString& name, const QString& domain);
    TIndexItem& addIndex(const QString& name, const QString& fieldNames);
    TForeignKeyItem&
    addForeignKey(const QString& name, const QString& field, const QString& referenceTable,
                  const QString& referenceField,
                  TibForeignKeyAction onDelete = TibForeignKeyAction::ibfkaNo_Action);
    TTriggerItem& addTrigger(const QString& name, TibTriggerTyp typ, TibTriggerActions actions,
                             const QStringList& text);

    // Whether the script being generated creates this table (set by the table collection).
    bool createdInScript() const { return created_; }
    void setCreatedInScript(bool created) const { created_ = created; }

    // Whether an existing table must be dropped and created again on upgrade.
    bool MustRecreate() const;
    // The CREATE TABLE block.
    void CreateSQL(QStringList& sql) const override;
    void DropSQL(QStringList& sql) const override;

private:
    friend class TZymIBDefItems<TTableItem>;
    explicit TTableItem(TZymIBDefCollection* collection);

    TZymIBDefItems<TFieldItem> fields_;
    TZymIBDefItems<TIndexItem> indexes_;
    TZymIBDefItems<TForeignKeyItem> foreignKeys_;
    TTriggersCollection triggers_;
    TTableTyp typ_ = TTableTyp::ttPersistent;
    bool testIsPersistent_ = false;
    bool history_ = false;
    QString historyProcName_;
    bool noReadOnly_ = false;
    QStringList createSql_;
    mutable bool created_ = false;
};

// The component's tables: creates missing tables, adds missing columns, then the indexes and
// foreign keys of all tables.
class TIBdefTableCollection : public TZymIBDefItems<TTableItem>
{
public:
    using TZymIBDefItems<TTableItem>::TZymIBDefItems;
    void CreateAllSQL(QStringList& sql, const QString& parentName, bool createOnly) const override;
    // Drops the existing tables that must be created again; a commit line after any drop.
    void DropRecreateSQL(QStringList& sql) const;
};

class TGeneratorItem : public TZymIBDefItem
{
public:
    static constexpr TIBItemKind Kind = TIBItemKind::Generator;
    TIBItemKind ItemKind() const override { return Kind; }

    int start() const { return start_; }
    // The value the generator is set to when it is created.
    TGeneratorItem& setStart(int start);

    void CreateSQL(QStringList& sql) const override;

private:
    friend class TZymIBDefItems<TGeneratorItem>;
    explicit TGeneratorItem(TZymIBDefCollection* collection);

    int start_;
};

// The common part of items whose DDL is a block of text lines.
class TTextItem : public TZymIBDefItem
{
public:
    const QStringList& text() const { return text_; }
    void setText(const QStringList& lines) { text_ = lines; }
    // The text as one string, split at its line breaks.
    void setSourceText(const QString& text);

protected:
    using TZymIBDefItem::TZymIBDefItem;

private:
    QStringList text_;
};

class TProcedureItem : public TTextItem
{
public:
    static constexpr TIBItemKind Kind = TIBItemKind::Procedure;
    TIBItemKind ItemKind() const override { return Kind; }

    // Text: everything after the name: parameters, RETURNS, AS and body.
    void CreateSQL(QStringList& sql) const override;
    void DropSQL(QStringList& sql) const override;

private:
    friend class TZymIBDefItems<TProcedureItem>;
    using TTextItem::TTextItem;
};

class TViewItem : public TTextItem
{
public:
    static constexpr TIBItemKind Kind = TIBItemKind::View;
    TIBItemKind ItemKind() const override { return Kind; }

    // Text: everything after the name: column list, AS and the select.
    void CreateSQL(QStringList& sql) const override;
    void DropSQL(QStringList& sql) const override;

private:
    friend class TZymIBDefItems<TViewItem>;
    using TTextItem::TTextItem;
};

class TDBTriggerItem : public TTextItem
{
public:
    static constexpr TIBItemKind Kind = TIBItemKind::DBTrigger;
    TIBItemKind ItemKind() const override { return Kind; }

    TibDBTriggerTYP triggerTyp() const { return triggerTyp_; }
    void setTriggerTyp(TibDBTriggerTYP typ) { triggerTyp_ = typ; }

    QString GetSQLName() const override;
    void CreateSQL(QStringList& sql) const override;
    void DropSQL(QStringList& sql) const override;

private:
    friend class TZymIBDefItems<TDBTriggerItem>;
    using TTextItem::TTextItem;

    TibDBTriggerTYP triggerTyp_ = TibDBTriggerTYP::ttConnect;
};

class TExternalItem : public TZymIBDefItem
{
public:
    static constexpr TIBItemKind Kind = TIBItemKind::External;
    TIBItemKind ItemKind() const override { return Kind; }

    const QString& dll() const { return dll_; }
    void setDll(const QString& module) { dll_ = module; }
    // The entry point; the item's name while none differs from it.
    QString entryPoint() const;
    void setEntryPoint(const QString& entryPoint);
    // Parameters 1 to 9: a domain name or a type text each, upper-cased; empty ones are skipped.
    const QString& parameter(int number) const { return parameters_.at(std::size_t(number - 1)); }
    void setParameter(int number, const QString& parameter);
    const QString& resultParameter() const { return resultParameter_; }
    void setResultParameter(const QString& parameter);
    TibParameterType parameterType() const { return parameterType_; }
    void setParameterType(TibParameterType type) { parameterType_ = type; }

    void CreateSQL(QStringList& sql) const override;
    void DropSQL(QStringList& sql) const override;

private:
    friend class TZymIBDefItems<TExternalItem>;
    using TZymIBDefItem::TZymIBDefItem;

    // Parameter texts, a domain of the component becoming its type.
    QString ParameterText(const QString& parameter) const;

    QString dll_;
    QString entryPoint_;
    std::array<QString, 9> parameters_;
    QString resultParameter_;
    TibParameterType parameterType_ = TibParameterType::BY_REFERENCE;
};

// A user that exists on the server; the script only grants it rights.
class TUserItem : public TZymIBDefItem
{
public:
    static constexpr TIBItemKind Kind = TIBItemKind::User;
    TIBItemKind ItemKind() const override { return Kind; }

    bool readOnly() const { return readOnly_; }
    TUserItem& setReadOnly(bool on = true);

    // The grants on the component's tables and procedures.
    void CreateSQL(QStringList& sql) const override;

private:
    friend class TZymIBDefItems<TUserItem>;
    using TZymIBDefItem::TZymIBDefItem;

    bool readOnly_ = false;
};

class TExceptionItem : public TZymIBDefItem
{
public:
    static constexpr TIBItemKind Kind = TIBItemKind::Exception;
    TIBItemKind ItemKind() const override { return Kind; }

    const QString& text() const { return text_; }
    TExceptionItem& setText(const QString& message);

    void CreateSQL(QStringList& sql) const override;
    void DropSQL(QStringList& sql) const override;

private:
    friend class TZymIBDefItems<TExceptionItem>;
    using TZymIBDefItem::TZymIBDefItem;

    QString text_;
};
