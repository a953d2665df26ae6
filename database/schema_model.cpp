#include "database/schema_model.h"

#include "database/ddl_text.h"
#include "database/ib_def.h"

#include <typeinfo>

namespace {

QString ForeignKeyActionText(TibForeignKeyAction action)
{
    switch (action) {
    case TibForeignKeyAction::ibfkaNo_Action:
        break;
    case TibForeignKeyAction::ibfkaCascade:
        return QStringLiteral("CASCADE");
    case TibForeignKeyAction::ibfkaSet_Default:
        return QStringLiteral("SET DEFAULT");
    case TibForeignKeyAction::ibfkaSet_Null:
        return QStringLiteral("SET NULL");
    }
    return QStringLiteral("NO ACTION");
}

QString DBTriggerEventText(TibDBTriggerTYP typ)
{
    switch (typ) {
    case TibDBTriggerTYP::ttConnect:
        break;
    case TibDBTriggerTYP::ttDisconnect:
        return QStringLiteral("DISCONNECT");
    case TibDBTriggerTYP::ttTransactionStart:
        return QStringLiteral("TRANSACTION START");
    case TibDBTriggerTYP::ttTransactionCommit:
        return QStringLiteral("TRANSACTION COMMIT");
    case TibDBTriggerTYP::ttTransactionRollback:
        return QStringLiteral("TRANSACTION ROLLBACK");
    }
    return QStringLiteral("CONNECT");
}

// A block of procedural text between "SET TERM" lines, every text line macro-expanded.
void AppendBlock(QStringList& sql, const QString& header, const QStringList& text, bool blankAfter)
{
    sql << QStringLiteral(" ") << QStringLiteral("SET TERM ^;") << header;
    for (const QString& line : text)
        sql << ddl::ExpandMacros(line);
    sql << QStringLiteral("^") << QStringLiteral("SET TERM ;^");
    if (blankAfter)
        sql << QStringLiteral(" ");
}

QStringList SplitLines(const QString& text)
{
    QString normalized = text;
    normalized.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    return normalized.split(QLatin1Char('\n'));
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Items and collections

void TZymIBDefItem::setName(const QString& name)
{
    const QString normalized = NormalizeDefName(name);
    if (normalized == name_)
        return;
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
    if (normalized.isEmpty())
        return -1;
    for (std::size_t i = 0; i < items_.size(); ++i)
        if (items_[i]->name() == normalized)
            return int(i);
    return -1;
}

void TZymIBDefCollection::removeAt(int index)
{
    items_.erase(items_.begin() + index);
}

TZymIBDefItem& TZymIBDefCollection::append(std::unique_ptr<TZymIBDefItem> item, const QString& name)
{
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
    return ddl::SqlTypeText(dataType_, size_, decimal_, QString(), false, def()->charset());
}

void TDomainItem::CreateSQL(QStringList& sql) const
{
    QString type = TypeText();
    if (!check_.isEmpty())
        type = QStringLiteral("%1 CHECK(%2)").arg(type, check_);
    sql << QStringLiteral("CREATE DOMAIN %1 AS %2;").arg(name(), type);
}

void TDomainItem::AlterSQL(QStringList& sql) const
{
    sql << QStringLiteral("ALTER DOMAIN %1 TYPE %2;").arg(name(), TypeText());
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
    return table() && table()->indexes().IndexOfName(name()) >= 0;
}

TFieldItem& TFieldItem::setIndexField(bool on)
{
    TTableItem* owner = table();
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
    if (on)
        owner->foreignKeys().add(name()).setField(name());
    else
        owner->foreignKeys().removeAt(owner->foreignKeys().IndexOfName(name()));
    return *this;
}

bool TFieldItem::HistoryCapable() const
{
    const TDomainItem* domain = def()->domains().find(domainName_);
    return domain && domain->typeIndex() > ddl::dtBlobText;
}

QString TFieldItem::FieldTypeText() const
{
    const TDomainItem* domain = def()->domains().find(domainName_);
    if (!computedBy_.isEmpty()) {
        const QString expression = ddl::ScriptText(computedBy_);
        if (domain)
            return QStringLiteral(" %1 generated always as %2").arg(domain->TypeText(), expression);
        return QStringLiteral("COMPUTED BY ") + expression;
    }
    QString text = domain ? domain->GetSQLName() : domainName_;
    if (!default_.isEmpty())
        text = QStringLiteral("%1 DEFAULT %2").arg(text, default_);
    if (notNull_ || primaryIndex_)
        text += QStringLiteral(" NOT NULL");
    return text;
}

void TFieldItem::assign(const TFieldItem& other)
{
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
    if ((notNull_ || primaryIndex_) && default_.isEmpty() && computedBy_.isEmpty()) {
        type.chop(QStringLiteral(" NOT NULL").size());
        def()->log(
            QStringLiteral("Feld %1.%2 ohne NOT NULL angelegt").arg(table()->name(), name()));
    }
    sql << QStringLiteral("alter table %1 add  %2 %3;").arg(table()->name(), GetSQLName(), type);
}

// ---------------------------------------------------------------------------------------------
// Indexes, foreign keys and triggers

TIndexItem& TIndexItem::setFieldNames(const QString& fields)
{
    fieldNames_ = fields;
    return *this;
}

TIndexItem& TIndexItem::setUnique(bool on)
{
    unique_ = on;
    return *this;
}

TIndexItem& TIndexItem::setDescending(bool on)
{
    descending_ = on;
    return *this;
}

QString TIndexItem::GetSQLName() const
{
    return CutSqlName(QStringLiteral("IDX_%1_%2").arg(table()->name(), name()));
}

void TIndexItem::CreateSQL(QStringList& sql) const
{
    QString fields = fieldNames_;
    fields.replace(QLatin1Char(';'), QLatin1Char(','));
    sql << QStringLiteral("CREATE %1 %2 INDEX %3 on %4 (%5);")
               .arg(unique_ ? QStringLiteral("UNIQUE") : QString(),
                    descending_ ? QStringLiteral("DESC") : QString(), GetSQLName(), table()->name(),
                    fields);
}

TForeignKeyItem& TForeignKeyItem::setField(const QString& field)
{
    field_ = field;
    return *this;
}

TForeignKeyItem& TForeignKeyItem::setReferenceTable(const QString& table)
{
    referenceTable_ = table;
    return *this;
}

TForeignKeyItem& TForeignKeyItem::setReferenceField(const QString& field)
{
    referenceField_ = field;
    return *this;
}

TForeignKeyItem& TForeignKeyItem::setOnDelete(TibForeignKeyAction action)
{
    onDelete_ = action;
    return *this;
}

TForeignKeyItem& TForeignKeyItem::setOnUpdate(TibForeignKeyAction action)
{
    onUpdate_ = action;
    return *this;
}

void TForeignKeyItem::assign(const TForeignKeyItem& other)
{
    setName(other.name());
    setDescription(other.description());
    field_ = other.field_;
    referenceTable_ = other.referenceTable_;
    referenceField_ = other.referenceField_;
    onDelete_ = other.onDelete_;
    onUpdate_ = other.onUpdate_;
}

QString TForeignKeyItem::GetSQLName() const
{
    return CutSqlName(QStringLiteral("FK_%1_%2").arg(table()->name(), name()));
}

void TForeignKeyItem::CreateSQL(QStringList& sql) const
{
    if (field_.isEmpty() || referenceTable_.isEmpty() || referenceField_.isEmpty())
        return;
    sql << QStringLiteral("ALTER TABLE %1 ADD CONSTRAINT %2 FOREIGN KEY (%3) REFERENCES %4 (%5) "
                          "ON UPDATE %6 ON DELETE %7;")
               .arg(table()->name(), GetSQLName(), field_, referenceTable_, referenceField_,
                    ForeignKeyActionText(onUpdate_), ForeignKeyActionText(onDelete_));
}

TTriggerItem& TTriggerItem::setText(const QStringList& lines)
{
    text_ = lines;
    return *this;
}

TTriggerItem& TTriggerItem::setSourceText(const QString& text)
{
    text_ = SplitLines(text);
    return *this;
}

TTriggerItem& TTriggerItem::setTriggerTyp(TibTriggerTyp typ)
{
    triggerTyp_ = typ;
    return *this;
}

TTriggerItem& TTriggerItem::setActions(TibTriggerActions actions)
{
    actions_ = actions;
    return *this;
}

TTriggerItem& TTriggerItem::setTyp(const QString& identifier)
{
    const auto has = [&](const char* word) {
        return identifier.contains(QLatin1String(word), Qt::CaseInsensitive);
    };
    triggerTyp_ = has("after") ? TibTriggerTyp::ibtpAfter : TibTriggerTyp::ibtpBefore;
    if (has("insert"))
        actions_ = ibtaInsert;
    else if (has("update"))
        actions_ = ibtaUpdate;
    else if (has("delete"))
        actions_ = ibtaDelete;
    return *this;
}

QString TTriggerItem::ActionText() const
{
    QStringList words;
    if (actions_.testFlag(ibtaInsert))
        words << QStringLiteral("Insert");
    if (actions_.testFlag(ibtaUpdate))
        words << QStringLiteral("Update");
    if (actions_.testFlag(ibtaDelete))
        words << QStringLiteral("Delete");
    const QString typ = triggerTyp_ == TibTriggerTyp::ibtpAfter ? QStringLiteral("After")
                                                                : QStringLiteral("Before");
    return typ + QLatin1Char(' ') + words.join(QLatin1String(" or "));
}

QString TTriggerItem::GetSQLName() const
{
    return CutSqlName(QStringLiteral("%1_%2").arg(table()->name(), name()));
}

void TTriggerItem::CreateSQL(QStringList& sql) const
{
    AppendBlock(sql,
                QStringLiteral("CREATE TRIGGER %1 FOR %2 ACTIVE %3 POSITION 0 AS")
                    .arg(GetSQLName(), table()->name(), ActionText()),
                text_, true);
}

void TTriggerItem::DropSQL(QStringList& sql) const
{
    sql << QStringLiteral("DROP TRIGGER %1;").arg(GetSQLName());
}

void TTriggersCollection::DropAllSQL(QStringList& sql, const QString& parentName) const
{
    QStringList existing;
    def()->ListObjects(TIBItemKind::Trigger, parentName, existing);
    QStringList modelNames;
    for (const TTriggerItem& trigger : *this)
        modelNames << trigger.GetSQLName();
    // A trigger whose name was cut for length need not begin with the table's name.
    for (const QString& name : existing)
        if (name.startsWith(parentName) || modelNames.contains(name))
            sql << QStringLiteral("DROP TRIGGER %1;").arg(name);
}

// ---------------------------------------------------------------------------------------------
// Tables

TTableItem::TTableItem(TZymIBDefCollection* collection)
    : TZymIBDefItem(collection), fields_(collection->def(), this),
      indexes_(collection->def(), this), foreignKeys_(collection->def(), this),
      triggers_(collection->def(), this)
{
}

void TTableItem::setName(const QString& name)
{
    const QString oldName = this->name();
    TZymIBDefItem::setName(name);
    if (oldName.isEmpty() || oldName == this->name())
        return;
    if (TGeneratorItem* generator = def()->generators().find(oldName))
        generator->setName(this->name());
}

TTableItem& TTableItem::setTyp(TTableTyp typ)
{
    typ_ = typ;
    return *this;
}

TTableItem& TTableItem::setTestIsPersistent(bool on)
{
    testIsPersistent_ = on;
    if (on)
        typ_ = TTableTyp::ttPersistent;
    return *this;
}

TTableItem& TTableItem::setHistory(bool on)
{
    history_ = on;
    return *this;
}

TTableItem& TTableItem::setHistoryProcName(const QString& name)
{
    historyProcName_ = name;
    return *this;
}

TTableItem& TTableItem::setNoReadOnly(bool on)
{
    noReadOnly_ = on;
    return *this;
}

TTableItem& TTableItem::setCreateSql(const QStringList& lines)
{
    createSql_ = lines;
    return *this;
}

bool TTableItem::generator() const
{
    return def()->generators().IndexOfName(name()) >= 0;
}

TTableItem& TTableItem::setGenerator(bool on)
{
    if (on == generator())
        return *this;
    auto& generators = def()->generators();
    if (on)
        generators.add(name()).setDescription(QStringLiteral("Generator für ") + name());
    else
        generators.removeAt(generators.IndexOfName(name()));
    return *this;
}

TFieldItem& TTableItem::addField(const QString& name, const QString& domain)
{
    return fields_.add(name).setDomainName(domain);
}

TIndexItem& TTableItem::addIndex(const QString& name, const QString& fieldNames)
{
    return indexes_.add(name).setFieldNames(fieldNames);
}

TForeignKeyItem& TTableItem::addForeignKey(const QString& name, const QString& field,
                                           const QString& referenceTable,
                                           const QString& referenceField,
                                           TibForeignKeyAction onDelete)
{
    return foreignKeys_.add(name)
        .setField(field)
        .setReferenceTable(referenceTable)
        .setReferenceField(referenceField)
        .setOnDelete(onDelete);
}

TTriggerItem& TTableItem::addTrigger(const QString& name, TibTriggerTyp typ,
                                     TibTriggerActions actions, const QStringList& text)
{
    return triggers_.add(name).setTriggerTyp(typ).setActions(actions).setText(text);
}

bool TTableItem::MustRecreate() const
{
    if (def()->reCreateTempTable() && typ_ != TTableTyp::ttPersistent)
        return true;
    return testIsPersistent_ && typ_ == TTableTyp::ttPersistent && !def()->IsPersistentTable(*this);
}

void TTableItem::CreateSQL(QStringList& sql) const
{
    const bool persistent = typ_ == TTableTyp::ttPersistent;
    sql << (persistent ? QStringLiteral("CREATE TABLE %1 (")
                       : QStringLiteral("CREATE GLOBAL TEMPORARY TABLE %1 ("))
               .arg(name());
    QStringList primary;
    for (int i = 0; i < fields_.count(); ++i) {
        const TFieldItem& field = fields_[i];
        QString line = QStringLiteral("   %1 %2").arg(field.GetSQLName(), field.FieldTypeText());
        if (i < fields_.count() - 1)
            line += QLatin1Char(',');
        sql << line;
        if (field.primaryIndex())
            primary << field.GetSQLName();
    }
    if (!primary.isEmpty()) {
        ddl::AppendToLast(sql, QStringLiteral(","));
        sql << QStringLiteral("   CONSTRAINT %1 PRIMARY KEY (%2)")
                   .arg(CutSqlName(QStringLiteral("PK_") + name()), primary.join(QLatin1Char(',')));
    }
    for (const TFieldItem& field : fields_) {
        if (!field.unique() || field.primaryIndex())
            continue;
        ddl::AppendToLast(sql, QStringLiteral(","));
        sql << QStringLiteral("   CONSTRAINT %1 UNIQUE (%2)")
                   .arg(CutSqlName(QStringLiteral("UQ_%1_%2").arg(name(), field.name())),
                        field.GetSQLName());
    }
    switch (typ_) {
    case TTableTyp::ttPersistent:
        sql << QStringLiteral(");");
        break;
    case TTableTyp::ttGlobalTemporyTableTransaction:
        sql << QStringLiteral(") ON COMMIT DELETE ROWS;");
        break;
    case TTableTyp::ttGlobalTemporyTableConnection:
        sql << QStringLiteral(") ON COMMIT PRESERVE ROWS;");
        break;
    }
}

void TTableItem::DropSQL(QStringList& sql) const
{
    sql << QStringLiteral("DROP TABLE %1;").arg(GetSQLName());
}

void TIBdefTableCollection::CreateAllSQL(QStringList& sql, const QString& parentName,
                                         bool createOnly) const
{
    QStringList existing;
    if (!createOnly)
        def()->ListObjects(TIBItemKind::Table, parentName, existing);
    for (const TTableItem& table : *this) {
        const bool create = !existing.contains(table.GetSQLName()) || table.MustRecreate();
        table.setCreatedInScript(create);
        if (create) {
            table.CreateSQL(sql);
            if (!table.createSql().isEmpty()) {
                ddl::AddCommit(sql);
                for (const QString& line : table.createSql())
                    if (!line.trimmed().isEmpty())
                        sql << line;
                ddl::AddCommit(sql);
            }
        } else {
            table.fields().CreateAllSQL(sql, table.GetSQLName(), false);
        }
    }
    for (const TTableItem& table : *this)
        table.indexes().CreateAllSQL(sql, table.GetSQLName(), table.createdInScript());
    for (const TTableItem& table : *this)
        table.foreignKeys().CreateAllSQL(sql, table.GetSQLName(), table.createdInScript());
}

void TIBdefTableCollection::DropRecreateSQL(QStringList& sql) const
{
    if (isEmpty())
        return;
    QStringList existing;
    def()->ListObjects(TIBItemKind::Table, QString(), existing);
    bool dropped = false;
    for (const TTableItem& table : *this) {
        if (existing.contains(table.GetSQLName()) && table.MustRecreate()) {
            table.DropSQL(sql);
            dropped = true;
        }
    }
    if (dropped)
        ddl::AddCommit(sql);
}

// ---------------------------------------------------------------------------------------------
// Generators, procedural objects, users and exceptions

TGeneratorItem::TGeneratorItem(TZymIBDefCollection* collection)
    : TZymIBDefItem(collection), start_(collection->def()->defaultGeneratorStart())
{
}

TGeneratorItem& TGeneratorItem::setStart(int start)
{
    start_ = start;
    return *this;
}

void TGeneratorItem::CreateSQL(QStringList& sql) const
{
    sql << QStringLiteral("CREATE GENERATOR %1;").arg(GetSQLName());
    if (start_ > 0)
        sql << QStringLiteral("SET GENERATOR %1 to %2;").arg(GetSQLName()).arg(start_);
}

void TTextItem::setSourceText(const QString& text)
{
    text_ = SplitLines(text);
}

void TProcedureItem::CreateSQL(QStringList& sql) const
{
    if (text().isEmpty())
        return;
    AppendBlock(sql, QStringLiteral("CREATE PROCEDURE %1").arg(GetSQLName()), text(), false);
}

void TProcedureItem::DropSQL(QStringList& sql) const
{
    sql << QStringLiteral("drop procedure %1;").arg(GetSQLName());
}

void TViewItem::CreateSQL(QStringList& sql) const
{
    sql << QStringLiteral("CREATE VIEW %1").arg(GetSQLName());
    sql << text();
    ddl::AppendToLast(sql, QStringLiteral(";"));
}

void TViewItem::DropSQL(QStringList& sql) const
{
    sql << QStringLiteral("DROP VIEW %1;").arg(GetSQLName());
}

QString TDBTriggerItem::GetSQLName() const
{
    return CutSqlName(QStringLiteral("DBTR_") + name());
}

void TDBTriggerItem::CreateSQL(QStringList& sql) const
{
    AppendBlock(sql,
                QStringLiteral("CREATE TRIGGER %1 ACTIVE ON %2 as")
                    .arg(GetSQLName(), DBTriggerEventText(triggerTyp_)),
                text(), true);
}

void TDBTriggerItem::DropSQL(QStringList& sql) const
{
    sql << QStringLiteral("DROP TRIGGER %1;").arg(GetSQLName());
}

QString TExternalItem::entryPoint() const
{
    return entryPoint_.isEmpty() ? name() : entryPoint_;
}

void TExternalItem::setEntryPoint(const QString& entryPoint)
{
    entryPoint_ = entryPoint == name() ? QString() : entryPoint;
}

void TExternalItem::setParameter(int number, const QString& parameter)
{
    parameters_.at(std::size_t(number - 1)) = parameter.toUpper();
}

void TExternalItem::setResultParameter(const QString& parameter)
{
    resultParameter_ = parameter.toUpper();
}

QString TExternalItem::ParameterText(const QString& parameter) const
{
    const QString value = parameter.trimmed();
    const TDomainItem* domain = def()->domains().find(value);
    if (!domain)
        return value;
    const int type = domain->typeIndex();
    if (type == ddl::dtChar || type == ddl::dtVarchar)
        return QStringLiteral(" CSTRING(%1) ").arg(domain->size());
    return domain->TypeText();
}

void TExternalItem::CreateSQL(QStringList& sql) const
{
    QStringList parameters;
    for (const QString& parameter : parameters_)
        if (!parameter.trimmed().isEmpty())
            parameters << ParameterText(parameter);
    const QString result =
        resultParameter_.trimmed().isEmpty() ? QString() : ParameterText(resultParameter_);
    QString mechanism;
    if (parameterType_ == TibParameterType::BY_VALUE)
        mechanism = QStringLiteral("by value");
    else if (parameterType_ == TibParameterType::FREE_IT)
        mechanism = QStringLiteral("free_it");
    const QString entry = entryPoint().trimmed().isEmpty() ? name() : entryPoint().trimmed();
    sql << QStringLiteral("declare external function %1 %2 returns %3 %4 entry_point '%5' "
                          "module_name '%6';")
               .arg(GetSQLName(), parameters.join(QLatin1Char(',')), result, mechanism, entry,
                    dll_);
}

void TExternalItem::DropSQL(QStringList& sql) const
{
    sql << QStringLiteral("drop external function %1;").arg(GetSQLName());
}

TUserItem& TUserItem::setReadOnly(bool on)
{
    readOnly_ = on;
    return *this;
}

void TUserItem::CreateSQL(QStringList& sql) const
{
    for (const TTableItem& table : def()->tables()) {
        const bool selectOnly = readOnly_ && !table.noReadOnly();
        sql << QStringLiteral("GRANT %1 ON %2 TO %3;")
                   .arg(selectOnly ? QStringLiteral("Select") : QStringLiteral("All"),
                        table.GetSQLName(), name());
    }
    for (const TProcedureItem& procedure : def()->storedProcedures())
        sql << QStringLiteral("GRANT EXECUTE ON PROCEDURE %1 TO %2;").arg(procedure.name(), name());
}

TExceptionItem& TExceptionItem::setText(const QString& message)
{
    text_ = message;
    return *this;
}

void TExceptionItem::CreateSQL(QStringList& sql) const
{
    // A quote in the message must not end the literal.
    QString message = text_;
    message.replace(QLatin1Char('\''), QLatin1String("''"));
    sql << QStringLiteral("CREATE EXCEPTION %1 '%2';").arg(GetSQLName(), message);
}

void TExceptionItem::DropSQL(QStringList& sql) const
{
    sql << QStringLiteral("DROP EXCEPTION %1;").arg(GetSQLName());
}
