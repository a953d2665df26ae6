/*
 * Gives schema items their names, finds and orders them inside their collections, and turns
 * domains and table columns into DDL text. An item knows its collection, and the collection knows
 * the component and, where there is one, the owning table; lookups of domains, indexes and foreign
 * keys go along that chain. To build a script, a collection asks the component which objects exist
 * and then lets its items append their statements to one shared list. Names are normalized when
 * they are set or looked up, so comparisons work on the normalized form.
 */
#include "database/schema_model.h"

#include "database/ddl_text.h"
#include "database/ib_def.h"

#include <typeinfo>

// ---------------------------------------------------------------------------------------------
// Items and collections

void TZymIBDefItem::setName(const QString& name)
{
    const QString normalized = NormalizeDefName(name);
    // Must come before the duplicate test: an item already in the collection would otherwise find
    // itself and raise.
    if (normalized == name_)
        return;
    // Empty names skip the test, so several unnamed items can stand side by side. When it raises,
    // the old name is still in place.
    if (!normalized.isEmpty() && collection_->IndexOfName(normalized) >= 0)
        throw QuyException(QStringLiteral("Eintrag mit diesem Namen schon vorhanden"));
    name_ = normalized;
}

QString TZymIBDefItem::DisplayName() const
{
    if (!name_.isEmpty())
        return name_;
    // The class name without the compiler's length prefix, as the class library shows it.
    QString className = QString::fromLatin1(typeid(*this).name());
    // With length-prefixed type names, "11TDomainItem" becomes "TDomainItem".
    while (!className.isEmpty() && className.front().isDigit())
        className.remove(0, 1);
    return className;
}

TZymIBDef* TZymIBDefItem::def() const
{
    return collection_->def();
}

TTableItem* TZymIBDefTableItem::table() const
{
    return collection()->table();
}

TZymIBDefCollection::~TZymIBDefCollection() = default;

int TZymIBDefCollection::IndexOfName(const QString& name) const
{
    const QString normalized = NormalizeDefName(name);
    // Unnamed items cannot be found by name, even when the collection holds some.
    if (normalized.isEmpty())
        return -1;
    for (std::size_t i = 0; i < items_.size(); ++i)
        if (items_[i]->name() == normalized)
            return int(i);
    return -1;
}

void TZymIBDefCollection::removeAt(int index)
{
    // The index must be valid, so a -1 from IndexOfName must not get here. The item is destroyed,
    // references to it dangle, and later items move down by one.
    items_.erase(items_.begin() + index);
}

TZymIBDefItem& TZymIBDefCollection::append(std::unique_ptr<TZymIBDefItem> item, const QString& name)
{
    // Naming comes before storing: if the name is taken, the exception leaves the collection
    // unchanged and the unique_ptr frees the item. References handed out stay valid when the
    // vector grows, because it moves only the pointers.
    item->setName(name);
    items_.push_back(std::move(item));
    return *items_.back();
}

void TZymIBDefCollection::DropAllSQL(QStringList& sql, const QString& parentName) const
{
    if (items_.empty())
        return;
    QStringList existing;
    def_->ListObjects(kind_, parentName, existing);
    // Runs against declaration order, so an item declared later, which may build on an earlier
    // one, is dropped first. Items the database does not have get no statement.
    for (auto it = items_.rbegin(); it != items_.rend(); ++it)
        if (existing.contains((*it)->GetSQLName()))
            (*it)->DropSQL(sql);
}

void TZymIBDefCollection::CreateAllSQL(QStringList& sql, const QString& parentName,
                                       bool createOnly) const
{
    if (items_.empty())
        return;
    QStringList existing;
    // With createOnly the list stays empty, so each item takes the CREATE branch and none is
    // checked for being current.
    if (!createOnly)
        def_->ListObjects(kind_, parentName, existing);
    for (const auto& item : items_) {
        if (!existing.contains(item->GetSQLName()))
            item->CreateSQL(sql);
        else if (!def_->IsItemCurrent(*item))
            item->AlterSQL(sql);
    }
}

// ---------------------------------------------------------------------------------------------
// Domains

TDomainItem& TDomainItem::setDataType(const QString& word)
{
    const int index = ddl::FindDataType(word);
    // A rejected word keeps the previous type, size and scale.
    if (index <= ddl::dtNone)
        return *this;
    dataType_ = word;
    if (index == ddl::dtGuid) {
        size_ = 16;
        decimal_ = 0;
    }
    return *this;
}

TDomainItem& TDomainItem::setSize(int size)
{
    // Tests the type set so far, so call setDataType first: a size given while the current type
    // takes none is dropped silently. setDecimal depends on the same order.
    if (ddl::TypeTakesSize(typeIndex()))
        size_ = size;
    return *this;
}

TDomainItem& TDomainItem::setDecimal(int decimal)
{
    if (ddl::TypeTakesScale(typeIndex()))
        decimal_ = decimal;
    return *this;
}

TDomainItem& TDomainItem::setCheck(const QString& condition)
{
    check_ = condition;
    return *this;
}

int TDomainItem::typeIndex() const
{
    return ddl::DataTypeOf(dataType_);
}

QString TDomainItem::TypeText() const
{
    // The empty default and the false for NOT NULL are deliberate: FieldTypeText adds both per
    // column.
    return ddl::SqlTypeText(dataType_, size_, decimal_, QString(), false, def()->charset());
}

void TDomainItem::CreateSQL(QStringList& sql) const
{
    QString type = TypeText();
    // The condition is stored without the keyword and its parentheses: "VALUE >= 0" ends up as
    // CHECK(VALUE >= 0).
    if (!check_.isEmpty())
        type = QStringLiteral("%1 CHECK(%2)").arg(type, check_);
    sql << QStringLiteral("CREATE DOMAIN %1 AS %2;").arg(name(), type);
}

void TDomainItem::AlterSQL(QStringList& sql) const
{
    // The component supplies the type here, not TypeText as in CreateSQL.
    sql << QStringLiteral("ALTER DOMAIN %1 TYPE %2;").arg(name(), def()->DomainAlterType(*this));
}

void TDomainItem::DropSQL(QStringList& sql) const
{
    sql << QStringLiteral("DROP DOMAIN %1;").arg(name());
}

// ---------------------------------------------------------------------------------------------
// Fields

void TFieldItem::setName(const QString& name)
{
    TZymIBDefItem::setName(name);
    // Compares the stored name, hence after the base call. A later setHistory still wins, and
    // renaming the field away from "ID" does not bring the old mode back.
    if (this->name() == QLatin1String("ID"))
        history_ = THistoryMode::hmCopy;
}

TFieldItem& TFieldItem::setDomainName(const QString& domain)
{
    domainName_ = NormalizeDefName(domain);
    return *this;
}

TFieldItem& TFieldItem::setNotNull(bool on)
{
    notNull_ = on;
    return *this;
}

TFieldItem& TFieldItem::setPrimaryIndex(bool on)
{
    primaryIndex_ = on;
    if (on)
        notNull_ = true;
    return *this;
}

TFieldItem& TFieldItem::setUnique(bool on)
{
    unique_ = on;
    return *this;
}

TFieldItem& TFieldItem::setDefault(const QString& sqlText)
{
    default_ = sqlText;
    return *this;
}

TFieldItem& TFieldItem::setComputedBy(const QStringList& expression)
{
    computedBy_ = expression;
    return *this;
}

TFieldItem& TFieldItem::setHistory(THistoryMode mode)
{
    history_ = mode;
    return *this;
}

TTableItem* TFieldItem::table() const
{
    return collection()->table();
}

bool TFieldItem::indexField() const
{
    // No flag is kept; the table's index collection is the only record, so adding or removing the
    // index there changes the answer here too.
    return table() && table()->indexes().IndexOfName(name()) >= 0;
}

TFieldItem& TFieldItem::setIndexField(bool on)
{
    TTableItem* owner = table();
    // Past this test the index is known to be absent when adding, so the name cannot clash, and
    // present when deleting, so removeAt gets a valid position.
    if (!owner || on == indexField())
        return *this;
    if (on)
        owner->addIndex(name(), name());
    else
        owner->indexes().removeAt(owner->indexes().IndexOfName(name()));
    return *this;
}

bool TFieldItem::foreignKeyField() const
{
    return table() && table()->foreignKeys().IndexOfName(name()) >= 0;
}

TFieldItem& TFieldItem::setForeignKeyField(bool on)
{
    TTableItem* owner = table();
    if (!owner || on == foreignKeyField())
        return *this;
    // Only the field is filled in; the referenced table and column still have to be set on the new
    // key.
    if (on)
        owner->foreignKeys().add(name()).setField(name());
    else
        owner->foreignKeys().removeAt(owner->foreignKeys().IndexOfName(name()));
    return *this;
}

bool TFieldItem::HistoryCapable() const
{
    const TDomainItem* domain = def()->domains().find(domainName_);
    // Relies on the order of the type numbers, with NONE and the blob types at or below
    // dtBlobText. An undeclared domain gives false.
    return domain && domain->typeIndex() > ddl::dtBlobText;
}

QString TFieldItem::FieldTypeText() const
{
    const TDomainItem* domain = def()->domains().find(domainName_);
    // Computed columns return from this branch, so a default or NOT NULL set on them never reaches
    // the script. With a declared domain its type is written out; otherwise the expression alone
    // determines it.
    if (!computedBy_.isEmpty()) {
        const QString expression = ddl::ScriptText(computedBy_);
        if (domain)
            return QStringLiteral(" %1 generated always as %2").arg(domain->TypeText(), expression);
        return QStringLiteral("COMPUTED BY ") + expression;
    }
    // An undeclared domain name passes through as it stands.
    QString text = domain ? domain->GetSQLName() : domainName_;
    if (!default_.isEmpty())
        text = QStringLiteral("%1 DEFAULT %2").arg(text, default_);
    // NOT NULL must stay the last part, because CreateSQL cuts it off the end. A declared domain
    // VQ_KURZ with default 'N' gives "VQ_KURZ DEFAULT 'N' NOT NULL". Key columns get it even after
    // setNotNull(false).
    if (notNull_ || primaryIndex_)
        text += QStringLiteral(" NOT NULL");
    return text;
}

void TFieldItem::assign(const TFieldItem& other)
{
    // Raises before anything is changed if another field here has that name, so a field cannot be
    // copied under its own name within one table. It also has to precede the history copy, since
    // naming a field "ID" resets that mode.
    setName(other.name());
    setDescription(other.description());
    domainName_ = other.domainName_;
    notNull_ = other.notNull_;
    primaryIndex_ = other.primaryIndex_;
    unique_ = other.unique_;
    default_ = other.default_;
    computedBy_ = other.computedBy_;
    history_ = other.history_;
}

void TFieldItem::CreateSQL(QStringList& sql) const
{
    // A NOT NULL column without a default cannot be added to a table that has rows; it is added
    // nullable, so that an upgrade of an older database never fails for good.
    QString type = FieldTypeText();
    // Mirrors the cases in which FieldTypeText ends in " NOT NULL"; in any other case the chop
    // would eat nine characters of the type or expression. "VQ_KURZ NOT NULL" becomes "VQ_KURZ".
    if ((notNull_ || primaryIndex_) && default_.isEmpty() && computedBy_.isEmpty()) {
        type.chop(QStringLiteral(" NOT NULL").size());
        def()->log(
            QStringLiteral("Feld %1.%2 ohne NOT NULL angelegt").arg(table()->name(), name()));
    }
    sql << QStringLiteral("alter table %1 add  %2 %3;").arg(table()->name(), GetSQLName(), type);
}
