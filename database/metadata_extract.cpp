/*
 * Rebuilds SQL text from the system tables of a Firebird database and collects it line by line in
 * items_. ExtractMetadata clears the list, provides the transaction and lets ExtractKind pick the
 * extractor for the wanted object kind. For procedures the path goes on through ProcedureHeader,
 * ParameterType, FieldTypeText and CharacterSetText, which turn the stored type codes of a
 * parameter into its declaration. Triggers are put together in one step, with TriggerTypeText
 * decoding when they fire. The queries share the one transaction, and the order of the appended
 * items is the order of the script.
 */
#include "database/metadata_extract.h"

#include "base/errors.h"
#include "base/fb/query.h"
#include "base/fb/transaction.h"

#include <QVariant>

namespace {

const QString CrLf = QStringLiteral("\r\n");

// Maps the engine's RDB$FIELD_TYPE code to the SQL keyword. An unknown code gives an empty word,
// so the declaration would then lack its type.
QString TypeWord(int type)
{
    switch (type) {
    case 7:
        return QStringLiteral("SMALLINT");
    case 8:
        return QStringLiteral("INTEGER");
    case 9:
        return QStringLiteral("QUAD");
    case 10:
        return QStringLiteral("FLOAT");
    case 12:
        return QStringLiteral("DATE");
    case 13:
        return QStringLiteral("TIME");
    case 14:
        return QStringLiteral("CHAR");
    case 16:
        return QStringLiteral("BIGINT");
    case 27:
        return QStringLiteral("DOUBLE PRECISION");
    case 35:
        return QStringLiteral("TIMESTAMP");
    case 37:
        return QStringLiteral("VARCHAR");
    case 40:
        return QStringLiteral("CSTRING");
    case 45:
        return QStringLiteral("BLOB_ID");
    case 261:
        return QStringLiteral("BLOB");
    }
    return QString();
}

QString BlobSubTypeName(int subType)
{
    static const char* const names[] = {"TEXT",
                                        "BLR",
                                        "ACL",
                                        "RANGES",
                                        "SUMMARY",
                                        "FORMAT",
                                        "TRANSACTION_DESCRIPTION",
                                        "EXTERNAL_FILE_DESCRIPTION"};
    // The names start at sub-type 1, hence the shift by one: 1 gives TEXT and 8 the last entry. 0
    // and the negative, user-defined sub-types are written as plain numbers, which the grammar
    // accepts as well.
    if (subType >= 1 && subType <= 8)
        return QLatin1String(names[subType - 1]);
    return QString::number(subType);
}

QString Trimmed(const fb::Query& query, const char* field)
{
    return query.fieldByName(QLatin1String(field)).asString().trimmed();
}

// Keeps NULL apart from 0, because CharacterSetText treats a missing collation differently from
// collation 0.
QVariant OptionalInt(const fb::Query& query, const char* field)
{
    const fb::Field& f = query.fieldByName(QLatin1String(field));
    return f.isNull() ? QVariant() : QVariant(f.asInteger());
}

} // namespace

// Adding 1 puts the prefix into bit 0 and each action into a pair of bits above it. Type 1 becomes
// 2, binary 10: BEFORE INSERT. Type 17 becomes 18, binary 10010: BEFORE INSERT OR UPDATE. Type 114
// becomes 115, binary 1110011: AFTER INSERT OR UPDATE OR DELETE.
QString TriggerTypeText(int type)
{
    // The engine codes prefix and up to three actions in one number.
    const int code = type + 1;
    QStringList actions;
    // The pairs begin at bits 1, 3 and 5; a pair of 0 is an unused slot and adds nothing.
    for (int shift = 1; shift <= 5; shift += 2) {
        switch ((code >> shift) & 3) {
        case 1:
            actions << QStringLiteral("INSERT");
            break;
        case 2:
            actions << QStringLiteral("UPDATE");
            break;
        case 3:
            actions << QStringLiteral("DELETE");
            break;
        }
    }
    return ((code & 1) ? QStringLiteral("AFTER ") : QStringLiteral("BEFORE ")) +
           actions.join(QLatin1String(" OR "));
}

void TpFIBExtract::ExtractMetadata(TExtractObjectType kind, const QString& name, int options)
{
    // Remembers whether the caller already had a transaction running. Only one begun here is
    // committed at the end, so a caller's own work is not committed as a side effect.
    const bool started = !transaction_->active();
    transaction_->start();
    // Each call starts with an empty list; a caller that wants several kinds together has to take
    // the items over between the calls.
    items_.clear();
    ExtractKind(kind, name, options);
    if (started && transaction_->active())
        transaction_->commit();
}

void TpFIBExtract::ExtractKind(TExtractObjectType kind, const QString& name, int options)
{
    // With eoTableName the name means the table whose objects are wanted, not the object itself.
    // The other options are single bits too, and a masked bit passed as bool becomes true for any
    // value but 0.
    const bool byTable = options & eoTableName;
    switch (kind) {
    case ekDatabase:
        ExtractDatabase();
        break;
    case ekDomain:
        ExtractDomains(name, byTable);
        break;
    case ekTable:
        // Tables receive the whole option set, whereas the other kinds get at most the one flag
        // that concerns them.
        ExtractTables(name, options);
        break;
    case ekView:
        ExtractViews(name, options & eoTriggers);
        break;
    case ekProcedure:
        ExtractProcedures(name, options & eoAlterProcedure);
        break;
    case ekFunction:
        ExtractFunctions(name);
        break;
    case ekGenerator:
        ExtractGenerators(name);
        break;
    case ekException:
        ExtractExceptions(name);
        break;
    case ekBLOBFilter:
        ExtractFilters(name);
        break;
    case ekRole:
        ExtractRoles(name);
        break;
    case ekTrigger:
        ExtractTriggers(name, byTable);
        break;
    case ekForeign:
        ExtractForeignKeys(name, byTable);
        break;
    case ekIndex:
        ExtractIndexes(name, byTable);
        break;
    case ekCheck:
        ExtractChecks(name, byTable);
        break;
    case ekData:
        ExtractData(name);
        break;
    }
}

// Writes procedures in two passes: first every one is created with its header and an empty body,
// then each is altered to its real source. Procedures can thus call one another whatever their
// order by name. With alterOnly the first pass, the terminators and the SET TERM frame are left
// out, leaving the bare ALTER PROCEDURE text. A blank name selects all procedures.
void TpFIBExtract::ExtractProcedures(const QString& name, bool alterOnly)
{
    fb::Query query(transaction_);
    if (name.trimmed().isEmpty()) {
        query.setSql(QStringLiteral("SELECT * FROM RDB$PROCEDURES ORDER BY RDB$PROCEDURE_NAME"));
    } else {
        query.setSql(QStringLiteral("SELECT * FROM RDB$PROCEDURES WHERE RDB$PROCEDURE_NAME = "
                                    ":ProcedureName ORDER BY RDB$PROCEDURE_NAME"));
        query.param(QStringLiteral("ProcedureName")).setAsString(name.trimmed());
    }
    query.execute();
    // The rows are collected and the query closed before any text is written, as the list is gone
    // through twice and each header runs queries of its own.
    QList<std::pair<QString, QString>> procedures;
    for (; !query.eof(); query.next())
        procedures.append(
            {Trimmed(query, "RDB$PROCEDURE_NAME"), Trimmed(query, "RDB$PROCEDURE_SOURCE")});
    query.close();
    if (procedures.isEmpty())
        return;

    if (!alterOnly) {
        items_ << QStringLiteral("COMMIT WORK;") << QStringLiteral("SET AUTODDL OFF;")
               << QStringLiteral("SET TERM ^ ;")
               << CrLf + QStringLiteral("/* Stored procedures */") + CrLf;
        for (const auto& [procedure, source] : procedures) {
            // This pass needs the full parameter list although the body is empty, because callers
            // altered later are checked against it.
            items_ << QStringLiteral("CREATE PROCEDURE %1 ").arg(procedure);
            ProcedureHeader(procedure);
            items_ << QStringLiteral("BEGIN EXIT; END ^") + CrLf;
        }
    }
    for (const auto& [procedure, source] : procedures) {
        items_ << CrLf + QStringLiteral("ALTER PROCEDURE %1 ").arg(procedure);
        ProcedureHeader(procedure);
        // Line ends are brought to a plain newline before the split, so no carriage return stays
        // at the end of an item. Leading blank lines go, since the header has already ended with
        // AS; blank lines further down are kept.
        QStringList lines = QString(source).replace(CrLf, QStringLiteral("\n")).split(u'\n');
        while (!lines.isEmpty() && lines.first().trimmed().isEmpty())
            lines.removeFirst();
        items_ << lines;
        if (!alterOnly)
            items_ << QStringLiteral(" ^") + CrLf;
    }
    if (!alterOnly)
        items_ << QStringLiteral("SET TERM ; ^") << QStringLiteral("COMMIT WORK;")
               << QStringLiteral("SET AUTODDL ON;");
}

// Appends the parameter lists and the closing AS. The same prepared query runs twice, with 0 for
// the input and 1 for the RETURNS parameters, in the order of their parameter number.
void TpFIBExtract::ProcedureHeader(const QString& procedure)
{
    fb::Query query(transaction_);
    query.setSql(QStringLiteral(
        "SELECT PRM.RDB$PARAMETER_NAME, PRM.RDB$FIELD_SOURCE, PRM.RDB$PARAMETER_MECHANISM, "
        "FLD.RDB$FIELD_TYPE, FLD.RDB$FIELD_SUB_TYPE, FLD.RDB$FIELD_PRECISION, "
        "FLD.RDB$FIELD_SCALE, FLD.RDB$FIELD_LENGTH, FLD.RDB$CHARACTER_LENGTH, "
        "FLD.RDB$SEGMENT_LENGTH, FLD.RDB$CHARACTER_SET_ID, "
        "coalesce(PRM.RDB$COLLATION_ID, FLD.RDB$COLLATION_ID) AS COLLATION_ID "
        "FROM RDB$PROCEDURE_PARAMETERS PRM JOIN RDB$FIELDS FLD ON "
        "PRM.RDB$FIELD_SOURCE = FLD.RDB$FIELD_NAME WHERE PRM.RDB$PROCEDURE_NAME = :PROCNAME AND "
        "PRM.RDB$PARAMETER_TYPE = :Input ORDER BY PRM.RDB$PARAMETER_NUMBER"));
    for (int input = 0; input <= 1; ++input) {
        query.param(QStringLiteral("PROCNAME")).setAsString(procedure);
        query.param(QStringLiteral("Input")).setAsInteger(input);
        query.execute();
        QStringList parameters;
        for (; !query.eof(); query.next())
            parameters << QStringLiteral("  %1 ").arg(Trimmed(query, "RDB$PARAMETER_NAME")) +
                              ParameterType(query);
        query.close();
        // A procedure without parameters of this direction gets no brackets, since an empty pair
        // would not be valid here.
        if (parameters.isEmpty())
            continue;
        // Every line but the last takes a comma: three parameters get two.
        for (int i = 0; i < parameters.size() - 1; ++i)
            parameters[i] += QLatin1Char(',');
        items_ << (input == 0 ? QStringLiteral("(") : QStringLiteral("RETURNS") + CrLf + "(");
        items_ << parameters << QStringLiteral(")");
    }
    items_ << QStringLiteral("AS");
}

QString TpFIBExtract::ParameterType(fb::Query& parameter)
{
    // Mechanism 1 marks a parameter declared by TYPE OF, which keeps its link to the domain. In
    // the other cases the type is written out from the domain's fields.
    if (parameter.fieldByName(QStringLiteral("RDB$PARAMETER_MECHANISM")).asInteger() == 1)
        return QStringLiteral(" TYPE OF %1").arg(Trimmed(parameter, "RDB$FIELD_SOURCE"));
    return FieldTypeText(parameter);
}

// Tries the forms from the most to the least specific: a declared NUMERIC or DECIMAL with its
// precision, then a scaled number without one, then the plain keyword with length, blob details
// and character set.
QString TpFIBExtract::FieldTypeText(fb::Query& parameter)
{
    const int type = parameter.fieldByName(QStringLiteral("RDB$FIELD_TYPE")).asInteger();
    const int subType = parameter.fieldByName(QStringLiteral("RDB$FIELD_SUB_TYPE")).asInteger();
    const int scale = parameter.fieldByName(QStringLiteral("RDB$FIELD_SCALE")).asInteger();
    const fb::Field& precision = parameter.fieldByName(QStringLiteral("RDB$FIELD_PRECISION"));
    const bool exact = type == 7 || type == 8 || type == 16 || type == 27;
    // The scale is stored as a negative power of ten, so it is negated: sub-type 1, precision 10
    // and scale -2 give NUMERIC(10, 2), and sub-type 2 gives DECIMAL(10, 2).
    if (exact && (subType == 1 || subType == 2) && !precision.isNull())
        return QStringLiteral("%1(%2, %3)")
            .arg(subType == 1 ? QStringLiteral("NUMERIC") : QStringLiteral("DECIMAL"))
            .arg(precision.asInteger())
            .arg(-scale);
    // Without a usable sub-type or precision the digits are derived from the storage type: an
    // INTEGER of scale -2 becomes NUMERIC(9, 2), a SMALLINT of scale -1 NUMERIC(4, 1).
    if (exact && scale < 0) {
        const int digits = type == 7 ? 4 : type == 8 ? 9 : 15;
        return QStringLiteral("NUMERIC(%1, %2)").arg(digits).arg(-scale);
    }
    QString text = TypeWord(type);
    if (type == 14 || type == 37) {
        // RDB$FIELD_LENGTH counts bytes, so the length in characters is preferred: a VARCHAR(20)
        // in a character set of four bytes has 20 here and 80 there. The byte length serves only
        // when the other is NULL.
        const fb::Field& length = parameter.fieldByName(QStringLiteral("RDB$CHARACTER_LENGTH"));
        text += QStringLiteral("(%1)").arg(
            length.isNull() ? parameter.fieldByName(QStringLiteral("RDB$FIELD_LENGTH")).asInteger()
                            : length.asInteger());
    }
    // The character set follows the blob's sub-type and segment size, as the grammar wants it.
    if (type == 261)
        text += QStringLiteral(" SUB_TYPE ") + BlobSubTypeName(subType) +
                QStringLiteral(" SEGMENT SIZE %1")
                    .arg(parameter.fieldByName(QStringLiteral("RDB$SEGMENT_LENGTH")).asInteger());
    if (type == 14 || type == 37 || type == 261)
        text += CharacterSetText(OptionalInt(parameter, "RDB$CHARACTER_SET_ID"),
                                 OptionalInt(parameter, "COLLATION_ID"));
    return text;
}

// Returns the clause with its leading blank, ready to be appended, or an empty string when there
// is nothing to add. It uses queries of its own because the caller's parameter query is still
// standing on its row.
QString TpFIBExtract::CharacterSetText(const QVariant& charsetId, const QVariant& collationId)
{
    if (collationId.isNull()) {
        // Character set 0 is NONE and is left out here, as is a missing one, which is the normal
        // case for blobs that hold no text.
        if (charsetId.isNull() || charsetId.toInt() == 0)
            return QString();
        fb::Query query(transaction_);
        query.setSql(QStringLiteral("SELECT RDB$CHARACTER_SET_NAME FROM RDB$CHARACTER_SETS "
                                    "WHERE RDB$CHARACTER_SET_ID = :ID"));
        query.param(QStringLiteral("ID")).setAsInteger(charsetId.toInt());
        query.execute();
        return query.eof()
                   ? QString()
                   : QStringLiteral(" CHARACTER SET ") + Trimmed(query, "RDB$CHARACTER_SET_NAME");
    }
    fb::Query query(transaction_);
    // Both ids are needed: collation ids are numbered within each character set, so the collation
    // id alone would match several rows.
    query.setSql(QStringLiteral(
        "SELECT COL.RDB$COLLATION_NAME, CST.RDB$CHARACTER_SET_NAME, CST.RDB$DEFAULT_COLLATE_NAME "
        "FROM RDB$COLLATIONS COL JOIN RDB$CHARACTER_SETS CST ON "
        "COL.RDB$CHARACTER_SET_ID = CST.RDB$CHARACTER_SET_ID "
        "WHERE COL.RDB$COLLATION_ID = :COLLATION AND COL.RDB$CHARACTER_SET_ID = :CHARSET"));
    query.param(QStringLiteral("COLLATION")).setAsInteger(collationId.toInt());
    query.param(QStringLiteral("CHARSET")).setAsInteger(charsetId.toInt());
    query.execute();
    if (query.eof())
        return QString();
    const QString collation = Trimmed(query, "RDB$COLLATION_NAME");
    const QString charset = Trimmed(query, "RDB$CHARACTER_SET_NAME");
    // The default collation comes with the character set, so COLLATE is written only for a
    // different one.
    if (collation == Trimmed(query, "RDB$DEFAULT_COLLATE_NAME"))
        return QStringLiteral(" CHARACTER SET ") + charset;
    return QStringLiteral(" CHARACTER SET %1 COLLATE %2").arg(charset, collation);
}

// Selects user-defined triggers by table, by trigger name or, with an empty name, all of them. The
// inner join on the relation leaves out triggers that belong to no table, and the conditions drop
// those of system tables.
void TpFIBExtract::ExtractTriggers(const QString& name, bool byTable)
{
    // Triggers listed in RDB$CHECK_CONSTRAINTS are made by the engine for constraints. They come
    // back with the constraint, so writing them out would create them twice.
    QString sql = QStringLiteral(
        "SELECT TRG.RDB$TRIGGER_NAME, TRG.RDB$RELATION_NAME, TRG.RDB$TRIGGER_TYPE, "
        "TRG.RDB$TRIGGER_SEQUENCE, TRG.RDB$TRIGGER_INACTIVE, TRG.RDB$TRIGGER_SOURCE, "
        "TRG.RDB$FLAGS FROM RDB$TRIGGERS TRG JOIN RDB$RELATIONS REL ON "
        "TRG.RDB$RELATION_NAME = REL.RDB$RELATION_NAME WHERE "
        "(REL.RDB$SYSTEM_FLAG <> 1 OR REL.RDB$SYSTEM_FLAG IS NULL) AND NOT EXISTS "
        "(SELECT * FROM RDB$CHECK_CONSTRAINTS CHK WHERE "
        "TRG.RDB$TRIGGER_NAME = CHK.RDB$TRIGGER_NAME)");
    if (!name.isEmpty())
        sql += byTable ? QStringLiteral(" AND REL.RDB$RELATION_NAME = :NAME")
                       : QStringLiteral(" AND TRG.RDB$TRIGGER_NAME = :NAME");
    // Within a table the triggers follow type and position, with the name as the last key, so
    // equal positions still give a repeatable order.
    sql += QStringLiteral(" ORDER BY TRG.RDB$RELATION_NAME, TRG.RDB$TRIGGER_TYPE, "
                          "TRG.RDB$TRIGGER_SEQUENCE, TRG.RDB$TRIGGER_NAME");
    fb::Query query(transaction_);
    query.setSql(sql);
    if (!name.isEmpty())
        query.param(QStringLiteral("NAME")).setAsString(name.trimmed());
    query.execute();
    bool first = true;
    for (; !query.eof(); query.next()) {
        // The opening lines wait for the first row, and the closing ones depend on the same flag,
        // so a result without triggers adds nothing at all.
        if (first) {
            items_ << QStringLiteral("SET TERM ^ ;") + CrLf
                   << CrLf + QStringLiteral("/* Triggers only will work for SQL triggers */") +
                          CrLf;
            first = false;
        }
        const fb::Field& inactive = query.fieldByName(QStringLiteral("RDB$TRIGGER_INACTIVE"));
        const bool active = !inactive.isNull() && inactive.asInteger() != 1;
        QString text =
            QStringLiteral("CREATE TRIGGER %1 FOR %2 %3%4 %5 POSITION %6")
                .arg(Trimmed(query, "RDB$TRIGGER_NAME"), Trimmed(query, "RDB$RELATION_NAME"), CrLf,
                     active ? QStringLiteral("ACTIVE") : QStringLiteral("INACTIVE"),
                     TriggerTypeText(
                         query.fieldByName(QStringLiteral("RDB$TRIGGER_TYPE")).asInteger()))
                .arg(query.fieldByName(QStringLiteral("RDB$TRIGGER_SEQUENCE")).asInteger());
        // The source is appended after the placeholders have been filled, so a percent sign in the
        // trigger body is not taken for one.
        text += Trimmed(query, "RDB$TRIGGER_SOURCE") + QStringLiteral(" ^") + CrLf;
        // Flag 1 marks a trigger defined through SQL. Any other is kept for reading but put in a
        // comment together with its terminator, so the script does not execute it.
        if (query.fieldByName(QStringLiteral("RDB$FLAGS")).asInteger() != 1)
            text = QStringLiteral("/* ") + text + QStringLiteral(" */");
        items_ << text;
    }
    query.close();
    // The terminator is still ^ at this point, so COMMIT has to end with it before SET TERM brings
    // the semicolon back.
    if (!first)
        items_ << QStringLiteral("COMMIT WORK ^") << QStringLiteral("SET TERM ;^");
}
