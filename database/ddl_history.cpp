/*
 * Builds the objects that keep old versions of rows, and the trigger text that fills them, for the
 * tables of a schema marked for history. The constructor walks the tables once and fills four
 * collections. HistoryTriggerSQL is static and does not read them; both sides agree only through
 * HistoryName, CopiedFields and the job setting of the definition. A change to the shadow table's
 * columns therefore has to be matched in the generated inserts.
 */
#include "database/ddl_history.h"

#include "database/ib_def.h"

namespace {

// The history-capable fields of a table that history rows carry.
QList<const TFieldItem*> CopiedFields(const TTableItem& table)
{
    // The pointers refer to the table's own fields, so they hold only while that list is
    // unchanged. Field order is kept, which lets column and value lists built from the same result
    // match position by position.
    QList<const TFieldItem*> fields;
    for (const TFieldItem& field : table.fields())
        if (field.HistoryCapable() && field.history() != THistoryMode::hmNone)
            fields << &field;
    return fields;
}

QString JoinNames(const QList<const TFieldItem*>& fields, const QString& prefix,
                  const QString& separator)
{
    // Prefix ",old." with an empty separator turns ID and NAME into ",old.ID,old.NAME", ready to
    // follow a fixed column; prefix ":" with separator "," gives ":ID,:NAME".
    QStringList names;
    for (const TFieldItem* field : fields)
        names << prefix + field->GetSQLName();
    return names.join(separator);
}

} // namespace

THistoryObjects::THistoryObjects(TZymIBDef& def)
    : domains_(&def), generators_(&def), tables_(&def), procedures_(&def)
{
    const bool withJob = def.HistoryWithJob();
    for (const TTableItem& table : def.tables()) {
        if (!table.history())
            continue;
        if (!table.historyProcName().isEmpty())
            addProcedure(table, withJob);
        // The shadow tables share these domains, so the first table with history creates them and
        // a schema without history gets none.
        if (domains_.isEmpty()) {
            domains_.add(QStringLiteral("H$_ID")).setDataType(QStringLiteral("Integer"));
            domains_.add(QStringLiteral("H$_ZEIT")).setDataType(QStringLiteral("TimeStamp"));
            domains_.add(QStringLiteral("H$_TYP")).setDataType(QStringLiteral("SmallInt"));
        }
        // From a start of 0, gen_id(...,1) returns 1 for the first history row.
        generators_.add(HistoryName(table)).setStart(0);
        addTable(table, withJob);
    }
}

QString THistoryObjects::HistoryName(const TTableItem& table)
{
    return CutSqlName(QStringLiteral("H$") + table.name());
}

void THistoryObjects::addTable(const TTableItem& source, bool withJob)
{
    TTableItem& table = tables_.add(HistoryName(source)).setTyp(source.typ());
    const bool persistent = source.typ() == TTableTyp::ttPersistent;
    table.addField(QStringLiteral("H$_ID"), QStringLiteral("H$_ID")).setPrimaryIndex();
    // The trigger's insert does not name H$_ZEIT, so this default fills it; without it the
    // not-null column would reject the row.
    if (persistent)
        table.addField(QStringLiteral("H$_ZEIT"), QStringLiteral("H$_ZEIT"))
            .setNotNull()
            .setDefault(QStringLiteral("current_time"));
    table.addField(QStringLiteral("H$_TYP"), QStringLiteral("H$_TYP")).setNotNull();
    if (withJob && persistent)
        table.addField(QStringLiteral("H$_JOB"), QStringLiteral("H$_ID"));
    for (const TFieldItem* field : CopiedFields(source)) {
        // ID repeats here, once per recorded change, so it gets a plain index while H$_ID is the
        // primary key.
        TFieldItem& copy = table.addField(field->name(), field->domainName());
        if (copy.name() == QLatin1String("ID"))
            copy.setIndexField(true);
    }
    if (persistent)
        table.addIndex(QStringLiteral("ZEIT"), QStringLiteral("H$_ZEIT"));
}

void THistoryObjects::addProcedure(const TTableItem& source, bool withJob)
{
    // The generated procedure reads the row into local variables named like the copied columns.
    // When no row has the ID passed in aH$_ID, the variable ID stays null and nothing is inserted,
    // so ID must be among the copied fields.
    const QList<const TFieldItem*> fields = CopiedFields(source);
    const QString history = HistoryName(source);
    QStringList text;
    text << QStringLiteral("(") << QStringLiteral("  aH$_ID H$_ID,");
    if (withJob)
        text << QStringLiteral("  H$_TYP H$_TYP,") << QStringLiteral("  H$_JOB H$_ID");
    else
        text << QStringLiteral("  H$_TYP H$_TYP");
    text << QStringLiteral(")") << QStringLiteral("as");
    for (const TFieldItem* field : fields)
        text << QStringLiteral("declare variable %1 %2;")
                    .arg(field->GetSQLName(), field->domainName());
    const QString job = withJob ? QStringLiteral(",H$_JOB") : QString();
    const QString jobValue = withJob ? QStringLiteral(",:H$_JOB") : QString();
    text << QStringLiteral("begin")
         << QStringLiteral("  select %1").arg(JoinNames(fields, QString(), QStringLiteral(",")))
         << QStringLiteral("    from %1 where ID=:aH$_ID").arg(source.name())
         << QStringLiteral("    into %1;")
                .arg(JoinNames(fields, QStringLiteral(":"), QStringLiteral(",")))
         << QStringLiteral("  if (ID is not null) then begin")
         << QStringLiteral("    insert into %1(H$_ID,H$_ZEIT,H$_TYP,%2%3)")
                .arg(history, JoinNames(fields, QString(), QStringLiteral(",")), job)
         << QStringLiteral("      values(gen_id(%1,1),current_time,:H$_TYP,%2%3);")
                .arg(history, JoinNames(fields, QStringLiteral(":"), QStringLiteral(",")), jobValue)
         << QStringLiteral("  end") << QStringLiteral("end");
    procedures_.add(source.historyProcName()).setText(text);
}

void THistoryObjects::HistoryTriggerSQL(const TTableItem& table, QStringList& sql)
{
    QStringList conditions;
    for (const TFieldItem& field : table.fields()) {
        // Only hmCompareCopy fields decide whether an update is recorded; the insert still carries
        // the other copied fields.
        if (!field.HistoryCapable() || field.history() != THistoryMode::hmCompareCopy)
            continue;
        const QString name = field.GetSQLName();
        // A nullable field needs "is distinct from": when null changes to 5, "<>" yields null and
        // the update would go unrecorded.
        conditions << (field.notNull() ? QStringLiteral("new.%1<>old.%1")
                                       : QStringLiteral("new.%1 is distinct from old.%1"))
                          .arg(name);
    }
    if (conditions.isEmpty())
        return;
    const TZymIBDef& def = *table.def();
    // Has to agree with addTable, which gives H$_JOB to persistent tables only.
    const bool withJob = def.HistoryWithJob() && table.typ() == TTableTyp::ttPersistent;
    const QList<const TFieldItem*> fields = CopiedFields(table);
    const QString names = JoinNames(fields, QStringLiteral(","), QString());
    const QString oldValues = JoinNames(fields, QStringLiteral(",old."), QString());
    const QString history = HistoryName(table);

    // With ^ as the end mark, the semicolons in the trigger body do not split the statement.
    sql << QStringLiteral(" ") << QStringLiteral("SET TERM ^;")
        << QStringLiteral("CREATE TRIGGER %1 FOR %2 ACTIVE Before Update or Delete POSITION 0 AS")
               .arg(CutSqlName(table.GetSQLName() + QStringLiteral("_H$")), table.name())
        << QStringLiteral("declare variable t integer;");
    if (withJob)
        sql << QStringLiteral("declare variable j integer;");
    // An update that changes no compared field leaves t null, so the test for 1 or 2 below fails
    // and no row is written.
    sql << QStringLiteral("begin")
        << QStringLiteral("  if (DELETING) then t=2; else if (INSERTING) then t=0; else")
        << QStringLiteral("    if (%1) then t=1;").arg(conditions.join(QLatin1String(" or ")));
    if (withJob) {
        // A result of -1 from the job procedure suppresses the history row.
        sql << QStringLiteral("  if (t in (1,2)) then begin")
            << QStringLiteral("    select * from %1 into j;").arg(def.jobProcedure())
            << QStringLiteral("    if (j<>-1) then")
            << QStringLiteral("      insert into %1(H$_ID,H$_TYP,H$_JOB%2) "
                              "values(gen_id(%1,1),:t,:j%3);")
                   .arg(history, names, oldValues)
            << QStringLiteral("  end");
    } else {
        sql << QStringLiteral("  if (t in (1,2)) then")
            << QStringLiteral("    insert into %1(H$_ID,H$_TYP%2) values(gen_id(%1,1),:t%3);")
                   .arg(history, names, oldValues);
    }
    sql << QStringLiteral("end") << QStringLiteral("^") << QStringLiteral("SET TERM ;^")
        << QStringLiteral(" ");
}
