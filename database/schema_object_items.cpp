/*
 * Writes the DDL for generators, procedures, views, database triggers, external functions, user
 * grants and exceptions. Each CreateSQL or DropSQL appends to the list it is given and does not
 * check whether the object exists; that choice lies with the caller. External functions look up
 * the component's domains, and users walk its tables and procedures, so those must be declared
 * before the script is generated.
 */
#include "base/text/string_utils.h"
#include "database/ddl_text.h"
#include "database/ib_def.h"
#include "database/schema_model.h"

namespace {

QString DBTriggerEventText(TibDBTriggerTYP typ)
{
    switch (typ) {
    case TibDBTriggerTYP::ttConnect:
        // Leaves the switch for the shared return below, which also catches a value outside the
        // enumeration.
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

} // namespace

// ---------------------------------------------------------------------------------------------
// Generators, procedural objects, users and exceptions

TGeneratorItem::TGeneratorItem(TZymIBDefCollection* collection)
    : TZymIBDefItem(collection), start_(collection->def()->defaultGeneratorStart())
{
}

TGeneratorItem& TGeneratorItem::setStart(int start)
{
    // Replaces the component's default taken over in the constructor; changing that default later
    // does not touch generators already added.
    start_ = start;
    return *this;
}

void TGeneratorItem::CreateSQL(QStringList& sql) const
{
    sql << QStringLiteral("CREATE GENERATOR %1;").arg(GetSQLName());
    // Zero or a negative start leaves the generator at the server's own initial value. A start of
    // 1000 sets it to 1000, so the first GEN_ID with step 1 returns 1001.
    if (start_ > 0)
        sql << QStringLiteral("SET GENERATOR %1 to %2;").arg(GetSQLName()).arg(start_);
}

void TTextItem::setSourceText(const QString& text)
{
    text_ = ddl::SplitLines(text);
}

void TProcedureItem::CreateSQL(QStringList& sql) const
{
    // A procedure declared by name only adds no statement, as a CREATE without a body would be
    // invalid.
    if (text().isEmpty())
        return;
    ddl::AppendBlock(sql, QStringLiteral("CREATE PROCEDURE %1").arg(GetSQLName()), text(), false);
}

void TProcedureItem::DropSQL(QStringList& sql) const
{
    sql << QStringLiteral("drop procedure %1;").arg(GetSQLName());
}

void TViewItem::CreateSQL(QStringList& sql) const
{
    sql << QStringLiteral("CREATE VIEW %1").arg(GetSQLName());
    sql << text();
    // The terminator is added here, so the view text must not end in a semicolon of its own.
    ddl::AppendToLast(sql, QStringLiteral(";"));
}

void TViewItem::DropSQL(QStringList& sql) const
{
    sql << QStringLiteral("DROP VIEW %1;").arg(GetSQLName());
}

QString TDBTriggerItem::GetSQLName() const
{
    // The prefix goes on before the cut, so the length limit covers the whole name. Create and
    // drop both go through here and therefore agree on the name.
    return CutSqlName(QStringLiteral("DBTR_") + name());
}

void TDBTriggerItem::CreateSQL(QStringList& sql) const
{
    ddl::AppendBlock(sql,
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
    // Storing nothing for an entry point equal to the name lets it follow a later rename; a
    // different one stays fixed. The comparison is exact, including case.
    entryPoint_ = entryPoint == name() ? QString() : entryPoint;
}

void TExternalItem::setParameter(int number, const QString& parameter)
{
    // Numbers 1 to 9 map to positions 0 to 8. Zero wraps to a huge index and, like 10, makes at()
    // throw std::out_of_range.
    parameters_.at(std::size_t(number - 1)) = QuyUpperCase(parameter);
}

void TExternalItem::setResultParameter(const QString& parameter)
{
    resultParameter_ = QuyUpperCase(parameter);
}

QString TExternalItem::ParameterText(const QString& parameter) const
{
    const QString value = parameter.trimmed();
    const TDomainItem* domain = def()->domains().find(value);
    // Text that names no declared domain is taken as a type and passed on trimmed.
    if (!domain)
        return value;
    const int type = domain->typeIndex();
    // Character domains are declared as C strings: a VARCHAR domain of size 50 gives CSTRING(50).
    // Other domains are written out as their type.
    if (type == ddl::dtChar || type == ddl::dtVarchar)
        return QStringLiteral(" CSTRING(%1) ").arg(domain->size());
    return domain->TypeText();
}

void TExternalItem::CreateSQL(QStringList& sql) const
{
    QStringList parameters;
    // Empty slots close up: with only parameters 1 and 3 set, the function is declared with two,
    // and the third slot becomes the second argument.
    for (const QString& parameter : parameters_)
        if (!parameter.trimmed().isEmpty())
            parameters << ParameterText(parameter);
    const QString result =
        resultParameter_.trimmed().isEmpty() ? QString() : ParameterText(resultParameter_);
    // Stays empty for BY_REFERENCE, which is what the server assumes when no mechanism is named.
    QString mechanism;
    if (parameterType_ == TibParameterType::BY_VALUE)
        mechanism = QStringLiteral("by value");
    else if (parameterType_ == TibParameterType::FREE_IT)
        mechanism = QStringLiteral("free_it");
    // entryPoint() already falls back to the name when nothing is stored; this second fallback
    // covers an entry point made only of blanks.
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
        // A read-only user gets Select on ordinary tables but All where the table sets noReadOnly;
        // other users get All throughout.
        const bool selectOnly = readOnly_ && !table.noReadOnly();
        sql << QStringLiteral("GRANT %1 ON %2 TO %3;")
                   .arg(selectOnly ? QStringLiteral("Select") : QStringLiteral("All"),
                        table.GetSQLName(), name());
    }
    // Execute is granted to read-only users as well.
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
    // Doubles quotes in the copy only: "it's" is written as 'it''s' while text() keeps the
    // original.
    message.replace(QLatin1Char('\''), QLatin1String("''"));
    sql << QStringLiteral("CREATE EXCEPTION %1 '%2';").arg(GetSQLName(), message);
}

void TExceptionItem::DropSQL(QStringList& sql) const
{
    sql << QStringLiteral("DROP EXCEPTION %1;").arg(GetSQLName());
}
