/*
 * Turns the table part of the schema model into SQL lines, all appended to a string list the
 * caller passes in. Setters return their item so that definitions can be chained, and SQL names
 * are derived from the table's and the item's name at each call. The collections compare the model
 * with the objects listed by def() to choose between creating, altering and dropping. The output
 * of DropRecreateSQL has to run before that of CreateAllSQL, which writes CREATE TABLE for a table
 * to be recreated even though it is still listed as existing.
 */
#include "database/ddl_text.h"
#include "database/ib_def.h"
#include "database/schema_model.h"

namespace {

QString ForeignKeyActionText(TibForeignKeyAction action)
{
    switch (action) {
    case TibForeignKeyAction::ibfkaNo_Action:
        // Leaves the switch for the common return below, which also serves a value outside the
        // enumeration.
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

} // namespace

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
    // Index "NR" of table "KUNDEN" becomes IDX_KUNDEN_NR. Renaming either one changes the SQL
    // name, since nothing is stored.
    return CutSqlName(QStringLiteral("IDX_%1_%2").arg(table()->name(), name()));
}

void TIndexItem::CreateSQL(QStringList& sql) const
{
    QString fields = fieldNames_;
    // The model may separate the fields by ";", but SQL wants commas: "A;B" becomes "A,B".
    fields.replace(QLatin1Char(';'), QLatin1Char(','));
    // An unset option leaves only extra blanks, which SQL ignores. With both set the text begins
    // "CREATE UNIQUE DESC INDEX".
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

// Copies the definition but not the owning table, so GetSQLName builds the constraint name from
// the table this item belongs to.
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
    // An incomplete key adds nothing to the script and raises no error.
    if (field_.isEmpty() || referenceTable_.isEmpty() || referenceField_.isEmpty())
        return;
    // The text names ON UPDATE before ON DELETE, so the update action has to come first in the
    // arguments too.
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

// Takes the body as one text and splits it, where setText expects finished lines. Both replace the
// previous body.
TTriggerItem& TTriggerItem::setSourceText(const QString& text)
{
    text_ = ddl::SplitLines(text);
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

// Reads time and action from words inside the identifier, ignoring case: "AfterInsert" gives
// ibtpAfter and ibtaInsert. Without "after" the trigger counts as Before.
TTriggerItem& TTriggerItem::setTyp(const QString& identifier)
{
    const auto has = [&](const char* word) {
        return identifier.contains(QLatin1String(word), Qt::CaseInsensitive);
    };
    triggerTyp_ = has("after") ? TibTriggerTyp::ibtpAfter : TibTriggerTyp::ibtpBefore;
    // One action at most is set, the first match in the order insert, update, delete. Without a
    // match the earlier actions stay.
    if (has("insert"))
        actions_ = ibtaInsert;
    else if (has("update"))
        actions_ = ibtaUpdate;
    else if (has("delete"))
        actions_ = ibtaDelete;
    return *this;
}

// Builds the clause for CREATE TRIGGER from the flags: ibtpBefore with ibtaInsert and ibtaUpdate
// gives "Before Insert or Update".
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
    // The position is fixed at 0, so the model sets no firing order among triggers of the same
    // event.
    ddl::AppendBlock(sql,
                     QStringLiteral("CREATE TRIGGER %1 FOR %2 ACTIVE %3 POSITION 0 AS")
                         .arg(GetSQLName(), table()->name(), ActionText()),
                     text_, true);
}

void TTriggerItem::DropSQL(QStringList& sql) const
{
    sql << QStringLiteral("DROP TRIGGER %1;").arg(GetSQLName());
}

// Drops by what exists, not by what the model holds, so a trigger that has left the model goes too
// if its name begins with parentName. A name that meets neither test below stays in the database.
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

// A generator belongs to its table by name alone, so a rename has to take it along. Otherwise
// generator() would no longer find it under the new name.
void TTableItem::setName(const QString& name)
{
    const QString oldName = this->name();
    TZymIBDefItem::setName(name);
    // The new name is read back from the item, so the comparison uses the form the base class
    // stored. On the first naming there is no old generator to look for.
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
    // MustRecreate applies this test to persistent tables only, hence the type is set as well.
    // Switching the test off leaves the type alone, and a later setTyp with a temporary type puts
    // the test out of effect.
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

// Not a field of the table: the answer comes from the generator list of the whole definition,
// searched by the table's name.
bool TTableItem::generator() const
{
    return def()->generators().IndexOfName(name()) >= 0;
}

TTableItem& TTableItem::setGenerator(bool on)
{
    // Keeps a second call from adding the same generator twice, and removeAt below from getting an
    // index of -1.
    if (on == generator())
        return *this;
    auto& generators = def()->generators();
    if (on)
        generators.add(name()).setDescription(QStringLiteral("Generator für ") + name());
    else
        generators.removeAt(generators.IndexOfName(name()));
    return *this;
}

// Returns the new field, not the table, so further calls in the chain refine the field. The other
// add methods do the same with their items.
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
    // The update action is not among the parameters. A caller that needs one chains setOnUpdate to
    // the returned item.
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

// Tells whether an existing table has to be dropped and built anew: a temporary one when the
// definition asks for it, a persistent one when its test is on and IsPersistentTable denies it.
// Whether the table exists at all is left to the callers.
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
        // The last field gets no comma, because only the steps below know whether a constraint
        // follows. Each constraint first adds the comma to the line before it, so the list never
        // ends in one.
        if (i < fields_.count() - 1)
            line += QLatin1Char(',');
        sql << line;
        if (field.primaryIndex())
            primary << field.GetSQLName();
    }
    // All primary fields share one constraint: fields A and B give "PRIMARY KEY (A,B)".
    if (!primary.isEmpty()) {
        ddl::AppendToLast(sql, QStringLiteral(","));
        sql << QStringLiteral("   CONSTRAINT %1 PRIMARY KEY (%2)")
                   .arg(CutSqlName(QStringLiteral("PK_") + name()), primary.join(QLatin1Char(',')));
    }
    for (const TFieldItem& field : fields_) {
        // A field of the primary key gets no UNIQUE constraint of its own, even when marked
        // unique.
        if (!field.unique() || field.primaryIndex())
            continue;
        ddl::AppendToLast(sql, QStringLiteral(","));
        sql << QStringLiteral("   CONSTRAINT %1 UNIQUE (%2)")
                   .arg(CutSqlName(QStringLiteral("UQ_%1_%2").arg(name(), field.name())),
                        field.GetSQLName());
    }
    // Only the temporary types may close with an ON COMMIT clause, so this has to agree with the
    // opening line chosen above.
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

// Works in three passes: tables with their fields, then indexes, then foreign keys. A key may
// refer to a table that comes later in the collection, so none is written until every table is
// there.
void TIBdefTableCollection::CreateAllSQL(QStringList& sql, const QString& parentName,
                                         bool createOnly) const
{
    QStringList existing;
    // With createOnly the list stays empty, so every table counts as missing and is created.
    if (!createOnly)
        def()->ListObjects(TIBItemKind::Table, parentName, existing);
    for (const TTableItem& table : *this) {
        const bool create = !existing.contains(table.GetSQLName()) || table.MustRecreate();
        // Keeps the decision for the index and foreign key passes below, which hand it on to their
        // collections.
        table.setCreatedInScript(create);
        if (create) {
            table.CreateSQL(sql);
            if (!table.createSql().isEmpty()) {
                // Firebird lets statements use a new table only after its creation is committed.
                // The second commit finishes the table's own statements before the script goes on.
                ddl::AddCommit(sql);
                for (const QString& line : table.createSql())
                    if (!line.trimmed().isEmpty())
                        sql << line;
                ddl::AddCommit(sql);
            }
        } else {
            // An existing table keeps its rows, and only its fields are brought up to the model.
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
        // Both tests are needed: DROP TABLE fails for a missing table, and any other existing
        // table has to keep its data.
        if (existing.contains(table.GetSQLName()) && table.MustRecreate()) {
            table.DropSQL(sql);
            dropped = true;
        }
    }
    // The drops have to be committed before the same names are created again. Without a drop the
    // script stays unchanged.
    if (dropped)
        ddl::AddCommit(sql);
}
