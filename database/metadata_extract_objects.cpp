// The object kinds of the metadata extraction other than procedures and triggers.
#include "base/fb/query.h"
#include "base/fb/transaction.h"
#include "database/metadata_extract.h"

#include <QHash>
#include <QRegularExpression>

namespace {

// It stands inside single items, before and after a heading, so one entry of items_ can hold
// several lines of script.
const QString CrLf = QStringLiteral("\r\n");

// The columns of RDB$FIELDS under the names the type text reads.
const char* const FieldColumns =
    "F.RDB$FIELD_TYPE, F.RDB$FIELD_SUB_TYPE, F.RDB$FIELD_PRECISION, F.RDB$FIELD_SCALE, "
    "F.RDB$FIELD_LENGTH, F.RDB$CHARACTER_LENGTH, F.RDB$SEGMENT_LENGTH, F.RDB$CHARACTER_SET_ID, "
    "F.RDB$COLLATION_ID AS COLLATION_ID";

// Reads a column of the current row as trimmed text. The names in the system tables are
// fixed-length columns padded with blanks, so without the trim a comparison, a prefix test or a
// quoted name would carry the padding. NULL comes back as an empty string, which lets callers test
// for a missing value with isEmpty().
QString text(const fb::Query& query, const char* field)
{
    const fb::Field& f = query.fieldByName(QLatin1String(field));
    return f.isNull() ? QString() : f.asString().trimmed();
}

// " WHERE <column> = :NAME" for a named object, else the condition alone.
QString nameCondition(const QString& condition, const QString& name, const char* column)
{
    QString sql = condition;
    // A blank name counts as no name. The word joined in front depends on whether the condition
    // already holds any text, even a single blank: an empty one gives " WHERE X = :NAME", any
    // other gets " AND X = :NAME" behind it.
    if (!name.trimmed().isEmpty())
        sql += (sql.isEmpty() ? QStringLiteral(" WHERE ") : QStringLiteral(" AND ")) +
               QLatin1String(column) + QStringLiteral(" = :NAME");
    return sql;
}

// Sets :NAME under the same test that the SQL builders use to add it, a name that is not blank
// after trimming. The two tests have to stay alike, or a parameter would be set that the statement
// lacks, or left unset where it has one.
void bindName(fb::Query& query, const QString& name)
{
    if (!name.trimmed().isEmpty())
        query.param(QStringLiteral("NAME")).setAsString(name.trimmed());
}

// Runs a catalogue select over every object of its kind, or over the one named.
void openNarrowed(fb::Query& query, const QString& select, const QString& nameColumn,
                  const QString& order, const QString& name)
{
    // The select has to end inside a WHERE clause, because the name is joined on with AND, and it
    // may not have a GROUP BY, which would have to come after that condition. With joined tables
    // nameColumn and order need their alias. For the exception E_STOCK the tail reads " AND
    // RDB$EXCEPTION_NAME = :NAME ORDER BY RDB$EXCEPTION_NAME"; with no name only the ORDER BY is
    // added.
    query.setSql(select +
                 (name.trimmed().isEmpty()
                      ? QString()
                      : QStringLiteral(" AND ") + nameColumn + QStringLiteral(" = :NAME")) +
                 QStringLiteral(" ORDER BY ") + order);
    bindName(query, name);
    query.execute();
}

// Server-made names of constraints are left out, so the replay makes its own.
QString literal(const QString& value)
{
    // Makes an SQL string literal by doubling each single quote, so O'Neil becomes 'O''Neil'. The
    // value is copied first because replace() changes the string it is called on.
    return u'\'' + QString(value).replace(u'\'', QStringLiteral("''")) + u'\'';
}

// Firebird names a constraint that was declared without a name INTEG_ and a number, for instance
// INTEG_12. For these the callers drop the CONSTRAINT clause.
bool generatedName(const QString& name)
{
    return name.startsWith(QLatin1String("INTEG_"));
}

// Gives the referential action of a foreign key with a leading blank, so it can be appended
// directly: CASCADE with "DELETE" gives " ON DELETE CASCADE". RESTRICT and NO ACTION give nothing,
// since that is how a foreign key behaves without a clause.
QString ruleText(const QString& rule, const char* action)
{
    if (rule.isEmpty() || rule == u"RESTRICT" || rule == u"NO ACTION")
        return QString();
    return QStringLiteral(" ON %1 %2").arg(QLatin1String(action), rule);
}

} // namespace

// Unquoted names are folded to upper case by the server, so only a name that survives the folding
// unchanged may stand plain. CLIENT_ID stays as it is, while Client, 2ND and ORDER become
// "Client", "2ND" and "ORDER". A double quote inside the name is doubled. The match is against the
// name as passed, so blanks around it would end up inside the quotes; callers trim first.
QString QuoteName(const QString& name)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Z][A-Z0-9_$]*$"));
    // These words fit the pattern of a plain name but have a meaning of their own in SQL, so a
    // column called DATE has to be written "DATE".
    static const QStringList reserved = {
        QStringLiteral("ORDER"),    QStringLiteral("GROUP"), QStringLiteral("USER"),
        QStringLiteral("DATE"),     QStringLiteral("TIME"),  QStringLiteral("VALUE"),
        QStringLiteral("POSITION"), QStringLiteral("TYPE"),  QStringLiteral("KEY"),
        QStringLiteral("SELECT"),   QStringLiteral("TABLE"), QStringLiteral("WHERE"),
        QStringLiteral("FROM"),     QStringLiteral("COUNT"), QStringLiteral("CHECK")};
    if (plain.match(name).hasMatch() && !reserved.contains(name))
        return name;
    return u'"' + QString(name).replace(u'"', QStringLiteral("\"\"")) + u'"';
}

// Writes the script for the whole database in an order that lets each statement find what it
// names: filters, functions and domains before the tables that may use them, then the objects
// built on tables, then the code in procedures and triggers, and the grants last. Adding a kind
// means choosing its place by what it refers to and what refers to it.
void TpFIBExtract::ExtractDatabase()
{
    fb::Query query(transaction_);
    // MON$DATABASE and RDB$DATABASE hold one row each, so the subselect is a valid single value
    // and the first row is read without testing for the end. The three values are then read by
    // position, so the order of the select list matters.
    query.setSql(QStringLiteral(
        "SELECT MON$SQL_DIALECT, MON$PAGE_SIZE, (SELECT RDB$CHARACTER_SET_NAME FROM RDB$DATABASE) "
        "FROM MON$DATABASE"));
    query.execute();
    const int dialect = query.field(0).asInteger();
    const int pageSize = query.field(1).asInteger();
    const QString charset = query.field(2).asString().trimmed();
    query.close();
    // The dialect comes first because it decides how the rest is parsed: in dialect 3 double
    // quotes mark names, which is what QuoteName relies on, while in dialect 1 they mark strings.
    items_ << QStringLiteral("SET SQL DIALECT %1;").arg(dialect) << QString();
    // The file is named by whoever replays the script.
    items_ << QStringLiteral("/* CREATE DATABASE PAGE_SIZE %1 DEFAULT CHARACTER SET %2 */")
                  .arg(pageSize)
                  .arg(charset.isEmpty() ? QStringLiteral("NONE") : charset)
           << QString();
    // Runs one kind without a name, which means all its objects. The kind starts with an empty
    // list, and its output is then joined behind the text collected so far, so the pieces keep the
    // order of the calls below.
    const auto add = [this](TExtractObjectType kind, int options) {
        const QStringList before = items_;
        items_.clear();
        ExtractKind(kind, QString(), options);
        items_ = before + items_;
    };
    add(ekBLOBFilter, 0);
    add(ekFunction, 0);
    add(ekDomain, 0);
    add(ekTable, 0);
    // Indexes and foreign keys follow after all tables exist. A foreign key can refer to a table
    // later in the alphabet, or two tables can refer to each other, so neither could be written
    // inside CREATE TABLE in name order.
    add(ekIndex, 0);
    add(ekForeign, 0);
    add(ekGenerator, 0);
    add(ekView, 0);
    add(ekCheck, 0);
    // Exceptions go ahead of procedures and triggers, whose bodies can raise them by name.
    add(ekException, 0);
    add(ekProcedure, 0);
    add(ekTrigger, 0);
    add(ekRole, 0);
    // Grants name tables, views, procedures, triggers and roles, so all of these have to be
    // created before. An empty name takes the privileges of every object the query admits.
    ExtractGrants(QString());
}

void TpFIBExtract::ExtractDomains(const QString& name, bool byTable)
{
    // A column declared with a plain type gets a domain of its own, named RDB$ and a number. The
    // STARTING condition leaves these out; ExtractTables writes their type directly at the column.
    QString sql = QStringLiteral("SELECT F.RDB$FIELD_NAME, F.RDB$DEFAULT_SOURCE, F.RDB$NULL_FLAG, "
                                 "F.RDB$VALIDATION_SOURCE, F.RDB$COMPUTED_SOURCE, ") +
                  QLatin1String(FieldColumns) +
                  QStringLiteral(" FROM RDB$FIELDS F WHERE F.RDB$FIELD_NAME NOT STARTING 'RDB$' "
                                 "AND COALESCE(F.RDB$SYSTEM_FLAG, 0) = 0");
    // With byTable the name is a table's, and the domains are those its columns are based on. IN
    // gives each domain once, even when several columns share it. Without byTable the name is the
    // domain's own.
    if (byTable && !name.trimmed().isEmpty())
        sql += QStringLiteral(" AND F.RDB$FIELD_NAME IN (SELECT RDB$FIELD_SOURCE FROM "
                              "RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = :NAME)");
    else if (!name.trimmed().isEmpty())
        sql += QStringLiteral(" AND F.RDB$FIELD_NAME = :NAME");
    sql += QStringLiteral(" ORDER BY F.RDB$FIELD_NAME");
    fb::Query query(transaction_);
    query.setSql(sql);
    bindName(query, name);
    query.execute();
    // Leaves before the heading is written, so a table without named domains adds nothing to the
    // output.
    if (query.eof())
        return;
    items_ << QStringLiteral("/* Domain definitions */");
    for (; !query.eof(); query.next()) {
        QString line =
            QStringLiteral("CREATE DOMAIN %1 AS ").arg(QuoteName(text(query, "RDB$FIELD_NAME"))) +
            FieldTypeText(query);
        // The stored sources include their keyword, DEFAULT or CHECK, so they are appended as they
        // are. The order type, DEFAULT, NOT NULL, CHECK is the one CREATE DOMAIN expects, for
        // example: CREATE DOMAIN D_QTY AS INTEGER DEFAULT 0 NOT NULL CHECK (VALUE >= 0);
        if (const QString value = text(query, "RDB$DEFAULT_SOURCE"); !value.isEmpty())
            line += u' ' + value;
        if (query.fieldByName(QStringLiteral("RDB$NULL_FLAG")).asInteger() == 1)
            line += QStringLiteral(" NOT NULL");
        if (const QString check = text(query, "RDB$VALIDATION_SOURCE"); !check.isEmpty())
            line += u' ' + check;
        items_ << line + u';';
    }
    items_ << QString();
}

// Works in two passes. The first writes each CREATE TABLE, preceded by the table's domains if
// asked for, with primary and unique keys inside it. The second, after the cursor is closed, adds
// the extras chosen by the option bits. Splitting them means a foreign key from the second pass
// can refer to any table of the first, whatever the names.
void TpFIBExtract::ExtractTables(const QString& name, int options)
{
    fb::Query tables(transaction_);
    // Views share RDB$RELATIONS with tables; a NULL RDB$VIEW_BLR picks the tables. The select
    // already has its WHERE, so a single blank is passed as the condition: it is not empty, which
    // makes nameCondition join the name with AND.
    tables.setSql(QStringLiteral("SELECT RDB$RELATION_NAME, RDB$OWNER_NAME, RDB$EXTERNAL_FILE, "
                                 "RDB$RELATION_TYPE FROM RDB$RELATIONS WHERE RDB$VIEW_BLR IS NULL "
                                 "AND COALESCE(RDB$SYSTEM_FLAG, 0) = 0") +
                  nameCondition(QStringLiteral(" "), name, "RDB$RELATION_NAME")
                      .replace(QStringLiteral(" WHERE "), QStringLiteral(" AND ")) +
                  QStringLiteral(" ORDER BY RDB$RELATION_NAME"));
    bindName(tables, name);
    tables.execute();
    QStringList names;
    for (; !tables.eof(); tables.next()) {
        const QString table = text(tables, "RDB$RELATION_NAME");
        names << table;
        // Types 4 and 5 are the two global temporary kinds: 4 keeps its rows on commit, 5 deletes
        // them. The type is needed twice, for the opening words and for the ON COMMIT clause
        // behind the closing bracket.
        const int type = tables.fieldByName(QStringLiteral("RDB$RELATION_TYPE")).asInteger();
        if (options & eoDomains)
            ExtractDomains(table, true);
        items_ << QStringLiteral("%1/* Table: %2, Owner: %3 */%4")
                      .arg(CrLf, table, text(tables, "RDB$OWNER_NAME"), CrLf);
        QString head = (type == 4 || type == 5 ? QStringLiteral("CREATE GLOBAL TEMPORARY TABLE %1 ")
                                               : QStringLiteral("CREATE TABLE %1 "))
                           .arg(QuoteName(table));
        if (const QString file = text(tables, "RDB$EXTERNAL_FILE"); !file.isEmpty())
            head += QStringLiteral("EXTERNAL FILE %1 ").arg(literal(file));
        items_ << head + u'(';

        // Collects columns and key constraints in one list, because CREATE TABLE separates both by
        // the same comma.
        QStringList lines;
        fb::Query columns(transaction_);
        // Joins each column to its domain in RDB$FIELDS, where the type and the computed
        // expression are kept. The default and the NOT NULL flag are taken from the column itself
        // and read under aliases, since RDB$FIELDS has columns of the same names. Ordering by
        // position keeps the column order of the table.
        columns.setSql(
            QStringLiteral("SELECT RF.RDB$FIELD_NAME AS COLUMN_NAME, RF.RDB$FIELD_SOURCE, "
                           "RF.RDB$DEFAULT_SOURCE AS COLUMN_DEFAULT, RF.RDB$NULL_FLAG AS "
                           "COLUMN_NOT_NULL, F.RDB$COMPUTED_SOURCE, ") +
            QLatin1String(FieldColumns) +
            QStringLiteral(" FROM RDB$RELATION_FIELDS RF JOIN RDB$FIELDS F ON "
                           "F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE WHERE "
                           "RF.RDB$RELATION_NAME = :NAME ORDER BY RF.RDB$FIELD_POSITION"));
        columns.param(QStringLiteral("NAME")).setAsString(table);
        columns.execute();
        for (; !columns.eof(); columns.next()) {
            const QString source = text(columns, "RDB$FIELD_SOURCE");
            QString line = QuoteName(text(columns, "COLUMN_NAME")) + u'\t';
            // A computed column takes neither the type nor the default and NOT NULL parts below,
            // so its line ends here. The stored source brings its own brackets, as in COMPUTED BY
            // (PRICE * QTY).
            if (const QString computed = text(columns, "RDB$COMPUTED_SOURCE");
                !computed.isEmpty()) {
                lines << line + QStringLiteral("COMPUTED BY ") + computed;
                continue;
            }
            // A source named RDB$ and a number is the private domain of a column with a plain
            // type, so the type is written out. Any other source is a named domain and is written
            // by name, which requires that domain to exist when the script runs.
            line += source.startsWith(QLatin1String("RDB$")) ? FieldTypeText(columns)
                                                             : QuoteName(source);
            if (const QString value = text(columns, "COLUMN_DEFAULT"); !value.isEmpty())
                line += u' ' + value;
            // This is the column's own flag. A NOT NULL that belongs to the domain is written by
            // ExtractDomains and is not repeated here.
            if (columns.fieldByName(QStringLiteral("COLUMN_NOT_NULL")).asInteger() == 1)
                line += QStringLiteral(" NOT NULL");
            lines << line;
        }
        columns.close();

        fb::Query keys(transaction_);
        // The sort by type puts PRIMARY KEY ahead of UNIQUE.
        keys.setSql(QStringLiteral(
            "SELECT RDB$CONSTRAINT_NAME, RDB$CONSTRAINT_TYPE, RDB$INDEX_NAME FROM "
            "RDB$RELATION_CONSTRAINTS WHERE RDB$RELATION_NAME = :NAME AND RDB$CONSTRAINT_TYPE IN "
            "('PRIMARY KEY', 'UNIQUE') ORDER BY RDB$CONSTRAINT_TYPE, RDB$CONSTRAINT_NAME"));
        keys.param(QStringLiteral("NAME")).setAsString(table);
        keys.execute();
        for (; !keys.eof(); keys.next()) {
            const QString constraint = text(keys, "RDB$CONSTRAINT_NAME");
            const QString index = text(keys, "RDB$INDEX_NAME");
            QString line = generatedName(constraint)
                               ? QString()
                               : QStringLiteral("CONSTRAINT %1 ").arg(QuoteName(constraint));
            line += text(keys, "RDB$CONSTRAINT_TYPE") +
                    QStringLiteral(" (%1)").arg(IndexColumns(index));
            // The index is named only when it has a name of its own. PK_CLIENT on an index
            // PK_CLIENT needs no clause, and neither does INTEG_3 on RDB$PRIMARY1, where the
            // server picks the name again. PK_CLIENT on IDX_CLIENT gets USING INDEX IDX_CLIENT, so
            // later statements can still refer to that index.
            if (index != constraint && !index.startsWith(QLatin1String("RDB$")))
                line += QStringLiteral(" USING INDEX %1").arg(QuoteName(index));
            lines << line;
        }
        keys.close();
        // Each line but the last gets a comma: two columns and a primary key give three lines, of
        // which the first two are changed. An empty list skips the loop.
        for (int i = 0; i < lines.size() - 1; ++i)
            lines[i] += u',';
        items_ << lines;
        items_ << (type == 4   ? QStringLiteral(") ON COMMIT PRESERVE ROWS;")
                   : type == 5 ? QStringLiteral(") ON COMMIT DELETE ROWS;")
                               : QStringLiteral(");"));
    }
    tables.close();
    // Indexes, foreign keys, checks, triggers, grants and data follow table by table. Each call is
    // given the table's name, with byTable set where the method could also take the name of the
    // object itself.
    for (const QString& table : std::as_const(names)) {
        if (options & eoIndexes)
            ExtractIndexes(table, true);
        if (options & eoForeign)
            ExtractForeignKeys(table, true);
        if (options & eoCheck)
            ExtractChecks(table, true);
        if (options & eoTriggers)
            ExtractTriggers(table, true);
        if (options & eoGrants)
            ExtractGrants(table);
        if (options & eoData)
            ExtractData(table);
    }
}

// Reads the segments in position order. The order is part of the meaning: (A, B) and (B, A) are
// different indexes, and a foreign key pairs its columns with the target's one by one. Primary,
// unique and foreign keys use this too, since their columns are recorded through their index. An
// index on an expression has no segments and gives an empty string.
QString TpFIBExtract::IndexColumns(const QString& index)
{
    fb::Query query(transaction_);
    query.setSql(QStringLiteral("SELECT RDB$FIELD_NAME FROM RDB$INDEX_SEGMENTS WHERE "
                                "RDB$INDEX_NAME = :NAME ORDER BY RDB$FIELD_POSITION"));
    query.param(QStringLiteral("NAME")).setAsString(index);
    query.execute();
    QStringList columns;
    for (; !query.eof(); query.next())
        columns << QuoteName(text(query, "RDB$FIELD_NAME"));
    return columns.join(QStringLiteral(", "));
}

void TpFIBExtract::ExtractViews(const QString& name, bool withTriggers)
{
    fb::Query query(transaction_);
    // Ordered by relation id instead of name: ids are handed out as relations are created, so a
    // view built on another normally comes after it. Name order could put a view ahead of the one
    // it selects from.
    openNarrowed(query,
                 QStringLiteral("SELECT RDB$RELATION_NAME, RDB$OWNER_NAME, RDB$VIEW_SOURCE FROM "
                                "RDB$RELATIONS WHERE RDB$VIEW_BLR IS NOT NULL AND "
                                "COALESCE(RDB$SYSTEM_FLAG, 0) = 0"),
                 QStringLiteral("RDB$RELATION_NAME"), QStringLiteral("RDB$RELATION_ID"), name);
    for (; !query.eof(); query.next()) {
        const QString view = text(query, "RDB$RELATION_NAME");
        items_ << QStringLiteral("%1/* View: %2, Owner: %3 */%4")
                      .arg(CrLf, view, text(query, "RDB$OWNER_NAME"), CrLf);
        fb::Query columns(transaction_);
        // The column names are listed explicitly because RDB$VIEW_SOURCE holds only the text
        // behind AS. Without the list, renamed columns and expressions would lose the names the
        // view gives them.
        columns.setSql(QStringLiteral("SELECT RDB$FIELD_NAME FROM RDB$RELATION_FIELDS WHERE "
                                      "RDB$RELATION_NAME = :NAME ORDER BY RDB$FIELD_POSITION"));
        columns.param(QStringLiteral("NAME")).setAsString(view);
        columns.execute();
        QStringList names;
        for (; !columns.eof(); columns.next())
            names << QuoteName(text(columns, "RDB$FIELD_NAME"));
        items_ << QStringLiteral("CREATE VIEW %1 (").arg(QuoteName(view)) +
                      names.join(QStringLiteral(", ")) + QStringLiteral(") AS")
               << text(query, "RDB$VIEW_SOURCE") + u';';
        if (withTriggers)
            ExtractTriggers(view, true);
    }
}

void TpFIBExtract::ExtractFunctions(const QString& name)
{
    fb::Query query(transaction_);
    // The condition on RDB$MODULE_NAME keeps functions that live in an external library, the ones
    // a DECLARE EXTERNAL FUNCTION can describe.
    openNarrowed(query,
                 QStringLiteral("SELECT RDB$FUNCTION_NAME, RDB$MODULE_NAME, RDB$ENTRYPOINT, "
                                "RDB$RETURN_ARGUMENT FROM RDB$FUNCTIONS WHERE "
                                "COALESCE(RDB$SYSTEM_FLAG, 0) = 0 AND RDB$MODULE_NAME IS NOT NULL"),
                 QStringLiteral("RDB$FUNCTION_NAME"), QStringLiteral("RDB$FUNCTION_NAME"), name);
    bool first = true;
    for (; !query.eof(); query.next()) {
        if (first)
            items_ << QStringLiteral("%1/*  External Function declarations */%2").arg(CrLf, CrLf);
        first = false;
        const QString function = text(query, "RDB$FUNCTION_NAME");
        // Holds the position of the argument row that describes the result. The loop below uses it
        // to tell that row from the inputs.
        const int result = query.fieldByName(QStringLiteral("RDB$RETURN_ARGUMENT")).asInteger();
        fb::Query arguments(transaction_);
        // Returns the argument's type under the column names FieldTypeText reads. The arguments
        // have no collation or segment length to offer, so a NULL and a 0 stand in under those
        // names.
        arguments.setSql(QStringLiteral("SELECT A.RDB$ARGUMENT_POSITION, A.RDB$MECHANISM, "
                                        "A.RDB$FIELD_TYPE, A.RDB$FIELD_SUB_TYPE, "
                                        "A.RDB$FIELD_PRECISION, A.RDB$FIELD_SCALE, "
                                        "A.RDB$FIELD_LENGTH, A.RDB$CHARACTER_LENGTH, "
                                        "A.RDB$CHARACTER_SET_ID, NULL AS COLLATION_ID, "
                                        "0 AS RDB$SEGMENT_LENGTH FROM RDB$FUNCTION_ARGUMENTS A "
                                        "WHERE A.RDB$FUNCTION_NAME = :NAME ORDER BY "
                                        "A.RDB$ARGUMENT_POSITION"));
        arguments.param(QStringLiteral("NAME")).setAsString(function);
        arguments.execute();
        QStringList inputs;
        QString returns;
        for (; !arguments.eof(); arguments.next()) {
            const int position =
                arguments.fieldByName(QStringLiteral("RDB$ARGUMENT_POSITION")).asInteger();
            const int mechanism =
                arguments.fieldByName(QStringLiteral("RDB$MECHANISM")).asInteger();
            QString type = FieldTypeText(arguments);
            // Mechanism 0 means the value itself is passed, a positive one passes a reference and
            // needs no words, and a negative one on the result means the caller has to free the
            // memory, written as FREE_IT. If the result is at position 0 and the rows are 0, 1 and
            // 2, row 0 goes to RETURNS and rows 1 and 2 become the inputs in that order.
            if (position == result) {
                returns = type + (mechanism == 0 ? QStringLiteral(" BY VALUE ") : QString()) +
                          (mechanism < 0 ? QStringLiteral(" FREE_IT") : QString());
                continue;
            }
            inputs << type + (mechanism == 0 ? QStringLiteral(" BY VALUE") : QString());
        }
        items_ << QStringLiteral("DECLARE EXTERNAL FUNCTION %1").arg(QuoteName(function))
               << inputs.join(QStringLiteral(", ")) << QStringLiteral("RETURNS ") + returns
               << QStringLiteral("ENTRY_POINT '%1' MODULE_NAME '%2'%3%4%5")
                      .arg(text(query, "RDB$ENTRYPOINT"), text(query, "RDB$MODULE_NAME"), u";",
                           CrLf, QString());
    }
}

void TpFIBExtract::ExtractGenerators(const QString& name)
{
    // Skips names such as RDB$12 or SQL$3, a system prefix followed at once by a digit, even if
    // their system flag is not set. A name like SQL$ORDERS is kept.
    static const QRegularExpression system(QStringLiteral("^(RDB|SQL)\\$\\d"));
    fb::Query query(transaction_);
    openNarrowed(query,
                 QStringLiteral("SELECT RDB$GENERATOR_NAME FROM RDB$GENERATORS WHERE "
                                "COALESCE(RDB$SYSTEM_FLAG, 0) = 0"),
                 QStringLiteral("RDB$GENERATOR_NAME"), QStringLiteral("RDB$GENERATOR_NAME"), name);
    for (; !query.eof(); query.next()) {
        const QString generator = text(query, "RDB$GENERATOR_NAME");
        // Only the generator itself is written, not its current value, so a replayed script starts
        // it afresh.
        if (!system.match(generator).hasMatch())
            items_ << QStringLiteral("CREATE GENERATOR %1%2").arg(QuoteName(generator), u";");
    }
}

void TpFIBExtract::ExtractExceptions(const QString& name)
{
    fb::Query query(transaction_);
    openNarrowed(query,
                 QStringLiteral("SELECT RDB$EXCEPTION_NAME, RDB$MESSAGE FROM RDB$EXCEPTIONS WHERE "
                                "COALESCE(RDB$SYSTEM_FLAG, 0) = 0"),
                 QStringLiteral("RDB$EXCEPTION_NAME"), QStringLiteral("RDB$EXCEPTION_NAME"), name);
    bool first = true;
    for (; !query.eof(); query.next()) {
        // The heading waits for the first row, so a database without exceptions gets none.
        // Functions, filters and roles follow the same pattern.
        if (first)
            items_ << QString() << QStringLiteral("/*  Exceptions */") << QString();
        first = false;
        // The message is read without trimming, so blanks at its ends survive. All places are
        // filled by one arg() call, which does not look for markers in the inserted text: a
        // message that contains %1 is written as it stands.
        items_ << QStringLiteral("CREATE EXCEPTION %1 %2%3")
                      .arg(QuoteName(text(query, "RDB$EXCEPTION_NAME")),
                           literal(query.fieldByName(QStringLiteral("RDB$MESSAGE")).asString()),
                           u";");
    }
}

void TpFIBExtract::ExtractFilters(const QString& name)
{
    fb::Query query(transaction_);
    openNarrowed(query,
                 QStringLiteral("SELECT RDB$FUNCTION_NAME, RDB$INPUT_SUB_TYPE, "
                                "RDB$OUTPUT_SUB_TYPE, RDB$ENTRYPOINT, RDB$MODULE_NAME FROM "
                                "RDB$FILTERS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0"),
                 QStringLiteral("RDB$FUNCTION_NAME"), QStringLiteral("RDB$FUNCTION_NAME"), name);
    bool first = true;
    for (; !query.eof(); query.next()) {
        if (first)
            items_ << QStringLiteral("/*  BLOB Filter declarations */");
        first = false;
        // The sub types are written as numbers. Those defined by users are negative, so a line can
        // read INPUT_TYPE -4 OUTPUT_TYPE 1.
        items_ << QStringLiteral("DECLARE FILTER %1 INPUT_TYPE %2 OUTPUT_TYPE %3")
                      .arg(QuoteName(text(query, "RDB$FUNCTION_NAME")))
                      .arg(query.fieldByName(QStringLiteral("RDB$INPUT_SUB_TYPE")).asInteger())
                      .arg(query.fieldByName(QStringLiteral("RDB$OUTPUT_SUB_TYPE")).asInteger())
               << QStringLiteral("ENTRY_POINT '%1' MODULE_NAME '%2';")
                      .arg(text(query, "RDB$ENTRYPOINT"), text(query, "RDB$MODULE_NAME"));
    }
}

void TpFIBExtract::ExtractRoles(const QString& name)
{
    fb::Query query(transaction_);
    openNarrowed(query,
                 QStringLiteral("SELECT RDB$ROLE_NAME, RDB$OWNER_NAME FROM RDB$ROLES WHERE "
                                "COALESCE(RDB$SYSTEM_FLAG, 0) = 0"),
                 QStringLiteral("RDB$ROLE_NAME"), QStringLiteral("RDB$ROLE_NAME"), name);
    bool first = true;
    for (; !query.eof(); query.next()) {
        if (first)
            items_ << QStringLiteral("/* Grant Roles for this database */");
        first = false;
        const QString role = text(query, "RDB$ROLE_NAME");
        // The owner appears only in the remark, as CREATE ROLE has no clause for it: whoever
        // replays the script becomes the owner. Members of the role are not written here.
        items_
            << QStringLiteral("/* Role: %1, Owner: %2 */").arg(role, text(query, "RDB$OWNER_NAME"))
            << QStringLiteral("CREATE ROLE ") + QuoteName(role) + u';';
    }
}

void TpFIBExtract::ExtractForeignKeys(const QString& name, bool byTable)
{
    fb::Query query(transaction_);
    // RC is the foreign key, REF carries its rules and the link to the key it points at, and UQ is
    // that primary or unique constraint, which yields the target table and its index. The name is
    // compared with the table or with the constraint, depending on byTable.
    openNarrowed(
        query,
        QStringLiteral(
            "SELECT RC.RDB$CONSTRAINT_NAME, RC.RDB$RELATION_NAME, RC.RDB$INDEX_NAME, "
            "REF.RDB$UPDATE_RULE, REF.RDB$DELETE_RULE, UQ.RDB$RELATION_NAME AS TARGET, "
            "UQ.RDB$INDEX_NAME AS TARGET_INDEX FROM RDB$RELATION_CONSTRAINTS RC JOIN "
            "RDB$REF_CONSTRAINTS REF ON REF.RDB$CONSTRAINT_NAME = RC.RDB$CONSTRAINT_NAME JOIN "
            "RDB$RELATION_CONSTRAINTS UQ ON UQ.RDB$CONSTRAINT_NAME = REF.RDB$CONST_NAME_UQ WHERE "
            "RC.RDB$CONSTRAINT_TYPE = 'FOREIGN KEY'"),
        byTable ? QStringLiteral("RC.RDB$RELATION_NAME") : QStringLiteral("RC.RDB$CONSTRAINT_NAME"),
        QStringLiteral("RC.RDB$RELATION_NAME, RC.RDB$CONSTRAINT_NAME"), name);
    for (; !query.eof(); query.next()) {
        const QString constraint = text(query, "RDB$CONSTRAINT_NAME");
        QString line =
            QStringLiteral("ALTER TABLE %1 ADD ").arg(QuoteName(text(query, "RDB$RELATION_NAME")));
        if (!generatedName(constraint))
            line += QStringLiteral("CONSTRAINT %1 ").arg(QuoteName(constraint));
        // Both column lists come from index segments in position order, so the first column refers
        // to the first target column and so on. A result can read: ALTER TABLE SALE ADD CONSTRAINT
        // FK_SALE_CLIENT FOREIGN KEY (CLIENT_ID) REFERENCES CLIENT (ID) ON DELETE CASCADE;
        line += QStringLiteral("FOREIGN KEY (%1) REFERENCES %2 ")
                    .arg(IndexColumns(text(query, "RDB$INDEX_NAME")),
                         QuoteName(text(query, "TARGET"))) +
                QStringLiteral("(%1)").arg(IndexColumns(text(query, "TARGET_INDEX"))) +
                ruleText(text(query, "RDB$UPDATE_RULE"), "UPDATE") +
                ruleText(text(query, "RDB$DELETE_RULE"), "DELETE");
        const QString index = text(query, "RDB$INDEX_NAME");
        // Follows the same rule as the keys in ExtractTables. The clause has to stay behind the ON
        // UPDATE and ON DELETE rules.
        if (index != constraint && !index.startsWith(QLatin1String("RDB$")))
            line += QStringLiteral(" USING INDEX %1").arg(QuoteName(index));
        items_ << line + u';';
    }
}

void TpFIBExtract::ExtractIndexes(const QString& name, bool byTable)
{
    fb::Query query(transaction_);
    // Indexes that serve a constraint are left out, because the PRIMARY KEY, UNIQUE or FOREIGN KEY
    // clause creates them; writing them here as well would make the replay fail on a duplicate
    // name. The join to RDB$RELATIONS drops indexes on system tables.
    openNarrowed(
        query,
        QStringLiteral(
            "SELECT I.RDB$INDEX_NAME, I.RDB$RELATION_NAME, I.RDB$UNIQUE_FLAG, I.RDB$INDEX_TYPE, "
            "I.RDB$INDEX_INACTIVE, I.RDB$EXPRESSION_SOURCE FROM RDB$INDICES I JOIN RDB$RELATIONS R "
            "ON "
            "R.RDB$RELATION_NAME = I.RDB$RELATION_NAME WHERE COALESCE(R.RDB$SYSTEM_FLAG, 0) = 0 "
            "AND "
            "COALESCE(I.RDB$SYSTEM_FLAG, 0) = 0 AND NOT EXISTS (SELECT * FROM "
            "RDB$RELATION_CONSTRAINTS C WHERE C.RDB$INDEX_NAME = I.RDB$INDEX_NAME)"),
        byTable ? QStringLiteral("I.RDB$RELATION_NAME") : QStringLiteral("I.RDB$INDEX_NAME"),
        QStringLiteral("I.RDB$RELATION_NAME, I.RDB$INDEX_NAME"), name);
    QString table;
    for (; !query.eof(); query.next()) {
        const QString relation = text(query, "RDB$RELATION_NAME");
        // Writes a heading whenever the table changes. This gives one heading per table only
        // because the query sorts by table first.
        if (relation != table)
            items_
                << QStringLiteral("%1/*  Index definitions for %2 */%3").arg(CrLf, relation, CrLf);
        table = relation;
        const QString index = text(query, "RDB$INDEX_NAME");
        QString line =
            QStringLiteral("CREATE%1%2 INDEX %3 ON %4")
                .arg(query.fieldByName(QStringLiteral("RDB$UNIQUE_FLAG")).asInteger() == 1
                         ? QStringLiteral(" UNIQUE")
                         : QString(),
                     query.fieldByName(QStringLiteral("RDB$INDEX_TYPE")).asInteger() == 1
                         ? QStringLiteral(" DESCENDING")
                         : QString(),
                     QuoteName(index), QuoteName(relation));
        // An index on an expression has no column segments, so its stored source, which includes
        // the brackets, takes the place of the column list.
        if (const QString expression = text(query, "RDB$EXPRESSION_SOURCE"); !expression.isEmpty())
            line += QStringLiteral(" COMPUTED BY ") + expression;
        else
            line += u'(' + IndexColumns(index) + u')';
        items_ << line + u';';
        // The index is created active and then switched off by a second statement, which therefore
        // has to follow directly or later, never before.
        if (query.fieldByName(QStringLiteral("RDB$INDEX_INACTIVE")).asInteger() == 1)
            items_ << QStringLiteral("ALTER INDEX %1 INACTIVE;").arg(QuoteName(index));
    }
}

void TpFIBExtract::ExtractChecks(const QString& name, bool byTable)
{
    // The server enforces one CHECK through two triggers, for insert and for update, both with the
    // same source. The join therefore gives two rows per constraint, and MIN with the GROUP BY
    // folds them into one. The name condition has to go in ahead of the GROUP BY, which is why
    // this query is put together here and not by openNarrowed.
    QString sql = QStringLiteral(
        "SELECT RC.RDB$CONSTRAINT_NAME, RC.RDB$RELATION_NAME, MIN(T.RDB$TRIGGER_SOURCE) AS SOURCE "
        "FROM RDB$RELATION_CONSTRAINTS RC JOIN RDB$CHECK_CONSTRAINTS CC ON "
        "CC.RDB$CONSTRAINT_NAME = RC.RDB$CONSTRAINT_NAME JOIN RDB$TRIGGERS T ON "
        "T.RDB$TRIGGER_NAME = CC.RDB$TRIGGER_NAME WHERE RC.RDB$CONSTRAINT_TYPE = 'CHECK'");
    if (!name.trimmed().isEmpty())
        sql += byTable ? QStringLiteral(" AND RC.RDB$RELATION_NAME = :NAME")
                       : QStringLiteral(" AND RC.RDB$CONSTRAINT_NAME = :NAME");
    sql += QStringLiteral(" GROUP BY RC.RDB$CONSTRAINT_NAME, RC.RDB$RELATION_NAME ORDER BY "
                          "RC.RDB$RELATION_NAME, RC.RDB$CONSTRAINT_NAME");
    fb::Query query(transaction_);
    query.setSql(sql);
    bindName(query, name);
    query.execute();
    for (; !query.eof(); query.next()) {
        const QString constraint = text(query, "RDB$CONSTRAINT_NAME");
        QString line =
            QStringLiteral("ALTER TABLE %1 ADD").arg(QuoteName(text(query, "RDB$RELATION_NAME")));
        if (!generatedName(constraint))
            line += QStringLiteral(" CONSTRAINT %1").arg(QuoteName(constraint));
        // The source already begins with the word CHECK, so it can follow the ALTER TABLE line
        // directly. The statement is spread over two items, and the semicolon closes the second.
        items_ << line << text(query, "SOURCE") + u';';
    }
}

// Writes one GRANT per row of RDB$USER_PRIVILEGES for tables, views and procedures, for a single
// object or for all when the name is blank. The owner is looked up first among the tables and
// views, then among the procedures, and rights on system tables are left out.
void TpFIBExtract::ExtractGrants(const QString& name)
{
    // The owner's own rights come with the object; grants to users, roles, procedures, triggers
    // and views are written.
    QString sql = QStringLiteral(
        "SELECT P.RDB$USER, P.RDB$USER_TYPE, P.RDB$PRIVILEGE, P.RDB$GRANT_OPTION, "
        "P.RDB$RELATION_NAME, P.RDB$FIELD_NAME, P.RDB$OBJECT_TYPE FROM RDB$USER_PRIVILEGES P "
        "WHERE P.RDB$OBJECT_TYPE IN (0, 1, 5) AND P.RDB$USER_TYPE IN (1, 2, 5, 8, 13) AND "
        "P.RDB$USER <> COALESCE((SELECT R.RDB$OWNER_NAME FROM RDB$RELATIONS R WHERE "
        "R.RDB$RELATION_NAME = P.RDB$RELATION_NAME), (SELECT R.RDB$OWNER_NAME FROM "
        "RDB$PROCEDURES R WHERE R.RDB$PROCEDURE_NAME = P.RDB$RELATION_NAME), '') AND NOT EXISTS "
        "(SELECT * FROM RDB$RELATIONS R WHERE R.RDB$RELATION_NAME = P.RDB$RELATION_NAME AND "
        "COALESCE(R.RDB$SYSTEM_FLAG, 0) <> 0)");
    if (!name.trimmed().isEmpty())
        sql += QStringLiteral(" AND P.RDB$RELATION_NAME = :NAME");
    sql += QStringLiteral(" ORDER BY P.RDB$RELATION_NAME, P.RDB$USER, P.RDB$PRIVILEGE, "
                          "P.RDB$FIELD_NAME");
    fb::Query query(transaction_);
    query.setSql(sql);
    bindName(query, name);
    query.execute();
    for (; !query.eof(); query.next()) {
        // The catalogue stores each privilege as a letter in a padded column, so the lookup
        // depends on text() trimming it. A letter missing from this table gives an empty string,
        // and the row is skipped.
        static const QHash<QString, QString> privileges = {
            {QStringLiteral("S"), QStringLiteral("SELECT")},
            {QStringLiteral("I"), QStringLiteral("INSERT")},
            {QStringLiteral("U"), QStringLiteral("UPDATE")},
            {QStringLiteral("D"), QStringLiteral("DELETE")},
            {QStringLiteral("R"), QStringLiteral("REFERENCES")},
            {QStringLiteral("X"), QStringLiteral("EXECUTE")}};
        QString privilege = privileges.value(text(query, "RDB$PRIVILEGE"));
        if (privilege.isEmpty())
            continue;
        // A right on a single column has its own row, so UPDATE on two columns gives two
        // statements, such as GRANT UPDATE (NAME) ON CLIENT TO ANNA; and the same for the other
        // column.
        if (const QString column = text(query, "RDB$FIELD_NAME"); !column.isEmpty())
            privilege += QStringLiteral(" (%1)").arg(QuoteName(column));
        const int objectType = query.fieldByName(QStringLiteral("RDB$OBJECT_TYPE")).asInteger();
        // Views, triggers and procedures have to be announced by a keyword. Users and roles, types
        // 8 and 13, are not in the table, and value() gives an empty string for them, so their
        // name follows TO directly.
        static const QHash<int, QString> grantees = {{1, QStringLiteral("VIEW ")},
                                                     {2, QStringLiteral("TRIGGER ")},
                                                     {5, QStringLiteral("PROCEDURE ")}};
        const int userType = query.fieldByName(QStringLiteral("RDB$USER_TYPE")).asInteger();
        const QString user = text(query, "RDB$USER");
        items_ << QStringLiteral("GRANT %1 ON %2%3 TO %4%5%6;")
                      .arg(privilege, objectType == 5 ? QStringLiteral("PROCEDURE ") : QString(),
                           QuoteName(text(query, "RDB$RELATION_NAME")), grantees.value(userType),
                           user == u"PUBLIC" ? user : QuoteName(user),
                           query.fieldByName(QStringLiteral("RDB$GRANT_OPTION")).asInteger() == 1
                               ? QStringLiteral(" WITH GRANT OPTION")
                               : QString());
    }
}

// Writes one INSERT per row, with the columns named, so the script does not depend on the column
// order of the target table. The table name is required here: unlike in the other methods, an
// empty one does not mean all tables. An empty table writes nothing.
void TpFIBExtract::ExtractData(const QString& table)
{
    fb::Query query(transaction_);
    query.setSql(QStringLiteral("SELECT * FROM %1").arg(QuoteName(table.trimmed())));
    query.execute();
    for (; !query.eof(); query.next()) {
        QStringList columns;
        QStringList values;
        for (int i = 0; i < query.fieldCount(); ++i) {
            const fb::Field& field = query.field(i);
            // Binary and unknown columns have no literal form here. The continue belongs to the
            // for loop, so such a column is left out of both lists, which have to stay equally
            // long for names and values to match.
            switch (field.type()) {
            case fb::FieldType::Blob:
            case fb::FieldType::Memo:
            case fb::FieldType::Unknown:
                continue;
            default:
                break;
            }
            columns << QuoteName(field.name());
            // NULL is tested before the type, so the conversions below only see real values and a
            // missing number is not written as 0 or a missing text as ''.
            if (field.isNull()) {
                values << QStringLiteral("NULL");
                continue;
            }
            switch (field.type()) {
            // Date and time values are formatted with fixed patterns, not those of the user's
            // locale, so the script reads the same on any machine: '2024-03-09' or '2024-03-09
            // 14:05:00.000'.
            case fb::FieldType::Date:
                values << literal(field.asDateTime().toQDateTime().date().toString(Qt::ISODate));
                break;
            case fb::FieldType::Time:
                values << literal(
                    field.asDateTime().toQDateTime().toString(QStringLiteral("HH:mm:ss.zzz")));
                break;
            case fb::FieldType::DateTime:
                values << literal(field.asDateTime().toQDateTime().toString(
                    QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")));
                break;
            case fb::FieldType::String:
            case fb::FieldType::FixedChar:
            case fb::FieldType::WideString:
            case fb::FieldType::Guid:
                values << literal(field.asString());
                break;
            case fb::FieldType::Float:
                // Seventeen significant digits are enough to get the same double back when the
                // text is read again; 0.1 is written as 0.10000000000000001.
                values << QString::number(field.asDouble(), 'g', 17);
                break;
            case fb::FieldType::Currency:
            case fb::FieldType::Bcd:
                values << field.asCurrency().toPlainText(4, QLatin1Char('.'));
                break;
            case fb::FieldType::Boolean:
                values << (field.asBoolean() ? QStringLiteral("TRUE") : QStringLiteral("FALSE"));
                break;
            default:
                // Takes the types without a case of their own and writes them as 64-bit integers.
                // A new field type that is not a whole number needs its own case above.
                values << QString::number(field.asInt64());
            }
        }
        items_ << QStringLiteral("INSERT INTO %1 (").arg(QuoteName(table.trimmed())) +
                      columns.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (") +
                      values.join(QStringLiteral(", ")) + QStringLiteral(");");
    }
}
