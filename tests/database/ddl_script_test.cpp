/*
 * Checks the SQL text produced from a declared schema, without connecting to a database. A test
 * declares objects on a TZymIBDef through chained setters, lets GetCreateScript() or
 * GetUpgradeScript() fill a string list, and compares the whole script or searches it for pieces.
 * The upgrade tests use ListedDef, which answers from a map what the database already contains.
 * Order is part of the expected result: domains come before the tables that use them, procedures
 * and triggers after the tables, grants and initial SQL near the end.
 */
#include "database/ddl_text.h"
#include "database/ib_def.h"

#include <gtest/gtest.h>
#include <map>

namespace {

// A component whose database is a fixed list of existing objects per kind and parent.
class ListedDef : public TZymIBDef
{
public:
    // The parent is empty for domains, tables and other top-level kinds, and the table name for
    // fields, indexes, foreign keys and triggers.
    std::map<std::pair<TIBItemKind, QString>, QStringList> existing;
    QStringList outdatedDomains;

    void ListObjects(TIBItemKind kind, const QString& parent, QStringList& names) override
    {
        // operator[] creates an empty list for a key that is not there, so a kind left out of the
        // map counts as having no objects. The caller's list is replaced, not extended.
        names = existing[{kind, parent}];
    }
    bool IsItemCurrent(const TZymIBDefItem& item) override
    {
        // An item counts as up to date unless its name is listed, so a test states just the
        // differences. The name alone is compared, not the kind.
        return !outdatedDomains.contains(item.name());
    }
};

// Works on the caller's definition, not a copy, and starts with an empty list, so it can be called
// again after the definition has changed.
QStringList CreateScript(TZymIBDef& def)
{
    QStringList script;
    def.GetCreateScript(script);
    return script;
}

// Scripts compared as text, so a failure shows the lines.
std::string Lines(const QStringList& script)
{
    return script.join(u'\n').toStdString();
}

TEST(DdlScript, CreateScriptOfOneDomainAndTable)
{
    TZymIBDef def;
    def.addDomain(QStringLiteral("VQ_ID"), QStringLiteral("INTEGER"));
    // setPrimaryIndex() on the field brings both the NOT NULL in the column line and the named
    // constraint PK_VQ_X at the end of the table.
    def.addTable(QStringLiteral("VQ_X"))
        .addField(QStringLiteral("ID"), QStringLiteral("VQ_ID"))
        .setPrimaryIndex();
    EXPECT_EQ(Lines(CreateScript(def)), Lines(QStringList{
                                            "CREATE DOMAIN VQ_ID AS INTEGER;",
                                            "CREATE TABLE VQ_X (",
                                            "   ID VQ_ID NOT NULL,",
                                            "   CONSTRAINT PK_VQ_X PRIMARY KEY (ID)",
                                            ");",
                                            "commit;",
                                        }));
}

TEST(DdlScript, TypeTexts)
{
    struct Case
    {
        const char* type;
        int size;
        int scale;
        const char* charset;
        const char* expected;
    };
    // Size and scale appear only where the type takes them: NUMERIC 12 with scale 2 gives (12,2),
    // with scale 0 just (12), and Integer ignores its 5. A blob of size 0 has no segment clause,
    // one of size 80 has. For ISO8859_1 the length decides: 40 characters get a collation, a
    // single one the character set. GUID is written as CHAR(16) with OCTETS, which stores raw
    // bytes without conversion.
    const Case cases[] = {
        {"NUMERIC", 12, 2, "UNICODE_FSS", "NUMERIC(12,2)"},
        {"NUMERIC", 12, 0, "UNICODE_FSS", "NUMERIC(12)"},
        {"Integer", 5, 0, "UNICODE_FSS", "Integer"},
        {"BLOB(TEXT)", 0, 0, "UNICODE_FSS", "BLOB SUB_TYPE TEXT"},
        {"BLOB(BINAIRY)", 80, 0, "UNICODE_FSS", "BLOB SUB_TYPE 0 SEGMENT SIZE 80"},
        {"VARCHAR", 60, 0, "UNICODE_FSS", "VARCHAR(60) CHARACTER SET UNICODE_FSS"},
        {"VARCHAR", 1, 0, "ISO8859_1", "VARCHAR(1) CHARACTER SET ISO8859_1"},
        {"VARCHAR", 40, 0, "ISO8859_1", "VARCHAR(40) collate DE_DE"},
        {"CHAR", 4, 0, "UNICODE_FSS", "CHAR(4) CHARACTER SET UNICODE_FSS"},
        {"GUID", 16, 0, "UNICODE_FSS", "CHAR(16) CHARACTER SET OCTETS"},
        {"CSTRING", 20, 0, "UNICODE_FSS", "CSTRING(20)"},
    };
    // The empty default and the false leave out the DEFAULT and NOT NULL clauses; the check after
    // the loop covers both.
    for (const Case& c : cases)
        EXPECT_EQ(ddl::SqlTypeText(QString::fromLatin1(c.type), c.size, c.scale, QString(), false,
                                   QString::fromLatin1(c.charset)),
                  QString::fromLatin1(c.expected))
            << c.type << c.size;
    // The default is inserted as given, and the character set X does not show up, since INTEGER
    // has none.
    EXPECT_EQ(ddl::SqlTypeText(QStringLiteral("INTEGER"), 0, 0, QStringLiteral("0"), true,
                               QStringLiteral("X")),
              QStringLiteral("INTEGER DEFAULT 0 NOT NULL"));
}

TEST(DdlScript, Macros)
{
    // A comparison inside $( ) becomes one that treats two NULLs as equal; a plain = would yield
    // NULL and the branch would not be taken. Null^A,B gives one assignment per name, and ifnull^A
    // clears A when it is 0. A missing left side or an unknown word is replaced by nothing, while
    // an empty $() stays as it is. The last case shows that each macro ends at its own bracket.
    const std::pair<const char*, const char*> cases[] = {
        {"if ($(A=B)) then", "if ((A is not distinct from B)) then"},
        {"if ($(new.X<>old.X)) then", "if ((new.X is distinct from old.X)) then"},
        {"$(Null^A,B)", "A=null; B=null; "},
        {"$(ifnull^A)x", "if (A=0) then A=null; x"},
        {"a$(=B)b", "ab"},
        {"a$(unknown)b", "ab"},
        {"a$()b", "a$()b"},
        {"$(A=B) and $(C=D)", "(A is not distinct from B) and (C is not distinct from D)"},
    };
    for (const auto& [line, expected] : cases)
        EXPECT_EQ(ddl::ExpandMacros(QString::fromLatin1(line)), QString::fromLatin1(expected));
}

// One of every kind of item, for the statement texts.
void DeclareSample(TZymIBDef& def)
{
    def.addDomain(QStringLiteral("VQ_ID"), QStringLiteral("INTEGER"));
    def.addDomain(QStringLiteral("VQ_KURZ"), QStringLiteral("VARCHAR"), 60);
    def.addDomain(QStringLiteral("VQ_STATUS"), QStringLiteral("CHAR"), 1)
        .setCheck(QStringLiteral("VALUE IN ('J','N')"));
    // The apostrophe has to be doubled inside the SQL literal: Geht's becomes 'Geht''s'.
    def.addException(QStringLiteral("VQ_ERR"), QStringLiteral("Geht's nicht"));
    // The start value becomes a SET GENERATOR line of its own after the CREATE.
    def.addGenerator(QStringLiteral("VQ_X"), 1);
    TTableItem& x = def.addTable(QStringLiteral("VQ_X"));
    x.addField(QStringLiteral("ID"), QStringLiteral("VQ_ID")).setPrimaryIndex();
    // Unique on a field gives a constraint inside the table, UQ_VQ_X_NAME, whereas the unique
    // index declared below is a separate statement.
    x.addField(QStringLiteral("NAME"), QStringLiteral("VQ_KURZ")).setNotNull().setUnique();
    x.addField(QStringLiteral("AKTIV"), QStringLiteral("VQ_STATUS"))
        .setDefault(QStringLiteral("'J'"));
    // Columns are separated by a semicolon here and by a comma in the statement.
    x.addIndex(QStringLiteral("NAME"), QStringLiteral("NAME;AKTIV")).setUnique().setDescending();
    x.addIndex(QStringLiteral("AKTIV"), QStringLiteral("AKTIV"));
    x.addForeignKey(QStringLiteral("Y"), QStringLiteral("Y_ID"), QStringLiteral("VQ_Y"),
                    QStringLiteral("ID"), TibForeignKeyAction::ibfkaCascade);
    // This key has no target column, and the expected create script contains no statement for it.
    x.addForeignKey(QStringLiteral("Z"), QStringLiteral("Z_ID"), QStringLiteral("VQ_Z"), QString());
    // The short name is completed with the table's to VQ_X_AU. The macro in the body is expanded
    // when the script is written, not here.
    x.addTrigger(QStringLiteral("AU"), TibTriggerTyp::ibtpAfter, ibtaInsert | ibtaUpdate,
                 {QStringLiteral("begin"), QStringLiteral("  if ($(new.A=old.A)) then exit;"),
                  QStringLiteral("end")});
    // Without source there is no CREATE PROCEDURE for it, yet the create script still grants
    // EXECUTE on it.
    def.addProcedure(QStringLiteral("P_EMPTY"), {});
    def.addProcedure(QStringLiteral("P"), {QStringLiteral("(A INTEGER)"), QStringLiteral("AS"),
                                           QStringLiteral("begin"), QStringLiteral("end")});
    // The grants write this name in upper case, as VQUSER.
    def.addUser(QStringLiteral("VqUSER"), true);
    def.tables()[0].setNoReadOnly(false);
    // The blank entry must not reach the script; the UPDATE is followed directly by the commit.
    def.initSql() << QStringLiteral("UPDATE VQ_X SET AKTIV='J';") << QStringLiteral("  ");
}

TEST(DdlScript, CreateScriptOfEveryStatementKind)
{
    TZymIBDef def;
    DeclareSample(def);
    // Procedure and trigger bodies contain semicolons, so SET TERM switches the terminator to ^
    // around them and back afterwards. The first commit makes the tables available to what
    // follows. The exception is created before the procedures and triggers, which could refer to
    // it.
    EXPECT_EQ(Lines(CreateScript(def)),
              Lines(QStringList{
                  "CREATE DOMAIN VQ_ID AS INTEGER;",
                  "CREATE DOMAIN VQ_KURZ AS VARCHAR(60) CHARACTER SET UNICODE_FSS;",
                  "CREATE DOMAIN VQ_STATUS AS CHAR(1) CHARACTER SET UNICODE_FSS CHECK(VALUE IN "
                  "('J','N'));",
                  "CREATE GENERATOR VQ_X;",
                  "SET GENERATOR VQ_X to 1;",
                  "CREATE TABLE VQ_X (",
                  "   ID VQ_ID NOT NULL,",
                  "   NAME VQ_KURZ NOT NULL,",
                  "   AKTIV VQ_STATUS DEFAULT 'J',",
                  "   CONSTRAINT PK_VQ_X PRIMARY KEY (ID),",
                  "   CONSTRAINT UQ_VQ_X_NAME UNIQUE (NAME)",
                  ");",
                  "CREATE UNIQUE DESC INDEX IDX_VQ_X_NAME on VQ_X (NAME,AKTIV);",
                  "CREATE   INDEX IDX_VQ_X_AKTIV on VQ_X (AKTIV);",
                  "ALTER TABLE VQ_X ADD CONSTRAINT FK_VQ_X_Y FOREIGN KEY (Y_ID) REFERENCES VQ_Y "
                  "(ID) ON UPDATE NO ACTION ON DELETE CASCADE;",
                  "commit;",
                  "CREATE EXCEPTION VQ_ERR 'Geht''s nicht';",
                  " ",
                  "SET TERM ^;",
                  "CREATE PROCEDURE P",
                  "(A INTEGER)",
                  "AS",
                  "begin",
                  "end",
                  "^",
                  "SET TERM ;^",
                  " ",
                  "SET TERM ^;",
                  "CREATE TRIGGER VQ_X_AU FOR VQ_X ACTIVE After Insert or Update POSITION 0 AS",
                  "begin",
                  "  if ((new.A is not distinct from old.A)) then exit;",
                  "end",
                  "^",
                  "SET TERM ;^",
                  " ",
                  "GRANT Select ON VQ_X TO VQUSER;",
                  "GRANT EXECUTE ON PROCEDURE P_EMPTY TO VQUSER;",
                  "GRANT EXECUTE ON PROCEDURE P TO VQUSER;",
                  "UPDATE VQ_X SET AKTIV='J';",
                  "commit;",
              }));
}

TEST(DdlScript, TemporaryTablesViewsDatabaseTriggersAndExternalFunctions)
{
    TZymIBDef def;
    def.addDomain(QStringLiteral("VQ_KURZ"), QStringLiteral("VARCHAR"), 60);
    // The two types differ in the closing clause: DELETE ROWS for the transaction, PRESERVE ROWS
    // for the connection. The SQL belonging to T1 runs after a commit, because rows can go in only
    // once the table exists, and gets a commit of its own; its blank line is dropped.
    def.addTable(QStringLiteral("T1"))
        .setTyp(TTableTyp::ttGlobalTemporyTableTransaction)
        .setCreateSql({QStringLiteral("INSERT INTO T1 VALUES (1);"), QStringLiteral(" ")})
        .addField(QStringLiteral("A"), QStringLiteral("INTEGER"));
    // A computed field loses its declared type: the script has COMPUTED BY (1) and no INTEGER.
    def.addTable(QStringLiteral("T2"))
        .setTyp(TTableTyp::ttGlobalTemporyTableConnection)
        .addField(QStringLiteral("A"), QStringLiteral("integer"))
        .setComputedBy({QStringLiteral("(1)")});
    TViewItem& view = def.views().add(QStringLiteral("V"));
    // The closing semicolon is added by the script, so the view's text must not bring one.
    view.setText({QStringLiteral("(A) AS"), QStringLiteral("select A from T1")});
    TDBTriggerItem& dbTrigger = def.dbTriggers().add(QStringLiteral("LOGIN"));
    dbTrigger.setTriggerTyp(TibDBTriggerTYP::ttTransactionCommit);
    // One text with a line break in it comes out as two script lines, and the trigger's name gets
    // the prefix DBTR_.
    dbTrigger.setSourceText(QStringLiteral("begin\r\nend"));
    TExternalItem& udf = def.externalFunctions().add(QStringLiteral("STRLEN"));
    udf.setDll(QStringLiteral("ib_udf"));
    // vq_kurz is found as a domain despite its letter case and is passed as CSTRING(60). Parameter
    // 2 is never set and leaves no gap in the list. The text " integer " names no domain and is
    // trimmed and put in upper case.
    udf.setParameter(1, QStringLiteral("vq_kurz"));
    udf.setParameter(3, QStringLiteral(" integer "));
    udf.setResultParameter(QStringLiteral("integer"));
    udf.setParameterType(TibParameterType::BY_VALUE);

    EXPECT_EQ(Lines(CreateScript(def)),
              Lines(QStringList{
                  "CREATE DOMAIN VQ_KURZ AS VARCHAR(60) CHARACTER SET UNICODE_FSS;",
                  "CREATE GLOBAL TEMPORARY TABLE T1 (",
                  "   A INTEGER",
                  ") ON COMMIT DELETE ROWS;",
                  "commit;",
                  "INSERT INTO T1 VALUES (1);",
                  "commit;",
                  "CREATE GLOBAL TEMPORARY TABLE T2 (",
                  "   A COMPUTED BY (1)\r\n",
                  ") ON COMMIT PRESERVE ROWS;",
                  "commit;",
                  "declare external function STRLEN  CSTRING(60) ,INTEGER returns INTEGER by "
                  "value entry_point 'STRLEN' module_name 'ib_udf';",
                  "CREATE VIEW V",
                  "(A) AS",
                  "select A from T1;",
                  " ",
                  "SET TERM ^;",
                  "CREATE TRIGGER DBTR_LOGIN ACTIVE ON TRANSACTION COMMIT as",
                  "begin",
                  "end",
                  "^",
                  "SET TERM ;^",
                  " ",
                  "commit;",
              }));
}

TEST(DdlScript, HistoryObjects)
{
    TZymIBDef def;
    def.addDomain(QStringLiteral("VQ_ID"), QStringLiteral("INTEGER"));
    def.addDomain(QStringLiteral("VQ_KURZ"), QStringLiteral("VARCHAR"), 60);
    def.addDomain(QStringLiteral("VQ_MEMO"), QStringLiteral("BLOB(TEXT)"));
    // History adds a second table, H$VQ_X, with its own generator, indexes, procedure and trigger.
    // Its copies of the columns carry no NOT NULL; that remains with the H$ columns.
    TTableItem& t = def.addTable(QStringLiteral("VQ_X"))
                        .setHistory()
                        .setHistoryProcName(QStringLiteral("VQ_X_HIST"));
    t.addField(QStringLiteral("ID"), QStringLiteral("VQ_ID")).setPrimaryIndex();
    t.addField(QStringLiteral("NAME"), QStringLiteral("VQ_KURZ")).setNotNull();
    t.addField(QStringLiteral("ORT"), QStringLiteral("VQ_KURZ"));
    // This blob column does not appear in the history table, and neither does X, which is excluded
    // by its own mode.
    t.addField(QStringLiteral("MEMO"), QStringLiteral("VQ_MEMO"));
    t.addField(QStringLiteral("X"), QStringLiteral("VQ_KURZ")).setHistory(THistoryMode::hmNone);

    const QStringList script = CreateScript(def);
    const QString text = script.join(u'\n');
    // The pieces are searched one by one, so their order is not tested. In the trigger NAME is
    // compared with <>, as it is NOT NULL, while ORT needs "is distinct from": a <> with NULL
    // yields NULL and the change would go unrecorded. t is 1 for an update and 2 for a delete. An
    // update that changes none of the compared columns leaves t NULL, so no row is written.
    for (const char* expected : {
             "CREATE DOMAIN H$_ID AS Integer;",
             "CREATE DOMAIN H$_ZEIT AS TimeStamp;",
             "CREATE DOMAIN H$_TYP AS SmallInt;",
             "CREATE GENERATOR H$VQ_X;",
             "CREATE TABLE H$VQ_X (\n   H$_ID H$_ID NOT NULL,\n   H$_ZEIT H$_ZEIT DEFAULT "
             "current_time NOT NULL,\n   H$_TYP H$_TYP NOT NULL,\n   ID VQ_ID,\n   NAME VQ_KURZ,\n"
             "   ORT VQ_KURZ,\n   CONSTRAINT PK_H$VQ_X PRIMARY KEY (H$_ID)\n);",
             "CREATE   INDEX IDX_H$VQ_X_ID on H$VQ_X (ID);",
             "CREATE   INDEX IDX_H$VQ_X_ZEIT on H$VQ_X (H$_ZEIT);",
             "CREATE PROCEDURE VQ_X_HIST\n(\n  aH$_ID H$_ID,\n  H$_TYP H$_TYP\n)\nas\n"
             "declare variable ID VQ_ID;\ndeclare variable NAME VQ_KURZ;\n"
             "declare variable ORT VQ_KURZ;\nbegin\n  select ID,NAME,ORT\n"
             "    from VQ_X where ID=:aH$_ID\n    into :ID,:NAME,:ORT;\n"
             "  if (ID is not null) then begin\n    insert into H$VQ_X(H$_ID,H$_ZEIT,H$_TYP,"
             "ID,NAME,ORT)\n      values(gen_id(H$VQ_X,1),current_time,:H$_TYP,:ID,:NAME,:ORT);\n"
             "  end\nend\n^",
             "CREATE TRIGGER VQ_X_H$ FOR VQ_X ACTIVE Before Update or Delete POSITION 0 AS\n"
             "declare variable t integer;\nbegin\n"
             "  if (DELETING) then t=2; else if (INSERTING) then t=0; else\n"
             "    if (new.NAME<>old.NAME or new.ORT is distinct from old.ORT) then t=1;\n"
             "  if (t in (1,2)) then\n"
             "    insert into H$VQ_X(H$_ID,H$_TYP,ID,NAME,ORT) "
             "values(gen_id(H$VQ_X,1),:t,old.ID,old.NAME,old.ORT);\nend\n^",
         })
        EXPECT_TRUE(text.contains(QString::fromLatin1(expected))) << expected;

    // With a job procedure the rows carry the job number.
    def.addProcedure(QStringLiteral("GET_JOB"), {QStringLiteral("returns (J integer) as begin "
                                                                "suspend; end")});
    // Given in lower case, the procedure comes out as GET_JOB. The script below is built a second
    // time from the same definition, now with this setting.
    def.setJobProcedure(QStringLiteral("get_job"));
    const QString withJob = CreateScript(def).join(u'\n');
    EXPECT_TRUE(withJob.contains(QStringLiteral("   H$_JOB H$_ID,")));
    // The job procedure can suppress the record: with j = -1 the insert is skipped. The begin and
    // end are needed because the branch now holds two statements.
    EXPECT_TRUE(withJob.contains(QStringLiteral(
        "  if (t in (1,2)) then begin\n    select * from GET_JOB into j;\n    if (j<>-1) then\n"
        "      insert into H$VQ_X(H$_ID,H$_TYP,H$_JOB,ID,NAME,ORT) "
        "values(gen_id(H$VQ_X,1),:t,:j,old.ID,old.NAME,old.ORT);\n  end")));
}

TEST(DdlScript, UpgradeOfAnUpToDateDatabaseRecreatesOnlyProceduralObjects)
{
    ListedDef def;
    DeclareSample(def);
    def.views().add(QStringLiteral("V")).setText({QStringLiteral("AS select 1 from rdb$database")});
    using K = TIBItemKind;
    // The declared domains, generator, table, fields and indexes are listed as existing, so no
    // statement may be written for them. VQ_X_OLD, OTHER_TRIGGER, P_GONE and RDB$PRIMARY1 exist
    // without being declared and show how leftovers are treated.
    def.existing = {
        {{K::Domain, {}}, {"VQ_ID", "VQ_KURZ", "VQ_STATUS"}},
        {{K::Generator, {}}, {"VQ_X"}},
        {{K::Table, {}}, {"VQ_X"}},
        {{K::Field, "VQ_X"}, {"AKTIV", "ID", "NAME"}},
        {{K::Index, "VQ_X"}, {"IDX_VQ_X_AKTIV", "IDX_VQ_X_NAME", "RDB$PRIMARY1"}},
        {{K::ForeignKey, "VQ_X"}, {"FK_VQ_X_Y"}},
        {{K::Trigger, "VQ_X"}, {"VQ_X_AU", "VQ_X_OLD", "OTHER_TRIGGER"}},
        {{K::Procedure, {}}, {"P", "P_GONE"}},
        {{K::View, {}}, {"V"}},
        {{K::Exception, {}}, {"VQ_ERR"}},
    };
    QStringList script;
    def.GetUpgradeScript(script);
    // Dependent objects go first: triggers, then views, then procedures and last the exceptions,
    // because the database refuses to drop what another object still uses. The commit completes
    // the drops before the same names are created again.
    const QStringList expected = {
        "DROP TRIGGER VQ_X_AU;",
        "DROP TRIGGER VQ_X_OLD;",
        "DROP VIEW V;",
        "drop procedure P;",
        "DROP EXCEPTION VQ_ERR;",
        "commit;",
        "CREATE EXCEPTION VQ_ERR 'Geht''s nicht';",
    };
    EXPECT_EQ(Lines(script.mid(0, expected.size())), Lines(expected));
    const QString text = script.join(u'\n');
    EXPECT_FALSE(text.contains(QStringLiteral("CREATE DOMAIN")));
    EXPECT_FALSE(text.contains(QStringLiteral("TABLE")));
    EXPECT_FALSE(text.contains(QStringLiteral("INDEX")));
    EXPECT_FALSE(text.contains(QStringLiteral("CREATE GENERATOR")));
    // This trigger lacks the prefix VQ_X_ and is left alone. VQ_X_OLD has it and is dropped above,
    // but it is not declared and so not created again.
    EXPECT_FALSE(text.contains(QStringLiteral("OTHER_TRIGGER")));
    EXPECT_FALSE(text.contains(QStringLiteral("VQ_X_OLD FOR")));
    // A procedure that is not declared is neither dropped nor created.
    EXPECT_FALSE(text.contains(QStringLiteral("P_GONE")));
    // The line break keeps P apart from names that merely begin with it.
    EXPECT_TRUE(text.contains(QStringLiteral("CREATE PROCEDURE P\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("CREATE VIEW V")));
    EXPECT_TRUE(text.contains(QStringLiteral("CREATE TRIGGER VQ_X_AU FOR VQ_X")));
    // An upgrade ends like a new installation: grants, then the initial SQL, then a commit. The
    // initial SQL therefore runs on each upgrade too.
    EXPECT_TRUE(text.endsWith(QStringLiteral("GRANT EXECUTE ON PROCEDURE P TO VQUSER;\n"
                                             "UPDATE VQ_X SET AKTIV='J';\ncommit;")));
}

TEST(DdlScript, UpgradeAddsWhatIsMissingAndWidensDomains)
{
    ListedDef def;
    DeclareSample(def);
    TTableItem& y = def.addTable(QStringLiteral("VQ_Y"));
    y.addField(QStringLiteral("ID"), QStringLiteral("VQ_ID")).setPrimaryIndex();
    y.addIndex(QStringLiteral("ID2"), QStringLiteral("ID"));
    TTableItem& tmp = def.addTable(QStringLiteral("VQ_TMP")).setTestIsPersistent();
    tmp.addField(QStringLiteral("A"), QStringLiteral("VQ_ID"));
    using K = TIBItemKind;
    // Against the declarations this database lacks, among others, the domain VQ_STATUS, the
    // generator, the columns NAME and AKTIV, one index of VQ_X and the whole table VQ_Y.
    def.existing = {
        {{K::Domain, {}}, {"VQ_ID", "VQ_KURZ"}},
        {{K::Table, {}}, {"VQ_X", "VQ_TMP"}},
        {{K::Field, "VQ_X"}, {"ID"}},
        {{K::Index, "VQ_X"}, {"IDX_VQ_X_AKTIV"}},
    };
    // VQ_KURZ exists but counts as different, so it is altered in place instead of created. VQ_ID
    // is current and gets no statement.
    def.outdatedDomains = {QStringLiteral("VQ_KURZ")};
    QStringList script;
    def.GetUpgradeScript(script);
    // Domains are handled in declaration order, whether altered or created, and come before the
    // generators. Columns added later can therefore use VQ_KURZ at its new width and the new
    // VQ_STATUS.
    EXPECT_EQ(Lines(script.mid(0, 4)),
              Lines(QStringList{
                  "ALTER DOMAIN VQ_KURZ TYPE VARCHAR(60) CHARACTER SET UNICODE_FSS;",
                  "CREATE DOMAIN VQ_STATUS AS CHAR(1) CHARACTER SET UNICODE_FSS CHECK(VALUE IN "
                  "('J','N'));",
                  "CREATE GENERATOR VQ_X;",
                  "SET GENERATOR VQ_X to 1;",
              }));
    const QString text = script.join(u'\n');
    // Missing columns are added; a NOT NULL column without default only as nullable.
    EXPECT_TRUE(text.contains(QStringLiteral("alter table VQ_X add  NAME VQ_KURZ;\n"
                                             "alter table VQ_X add  AKTIV VQ_STATUS DEFAULT 'J';\n"
                                             "CREATE TABLE VQ_Y (")));
    // The index missing from the map is created and the listed one is not. VQ_Y is new, so its
    // index comes along with the table.
    EXPECT_TRUE(text.contains(QStringLiteral("CREATE UNIQUE DESC INDEX IDX_VQ_X_NAME")));
    EXPECT_FALSE(text.contains(QStringLiteral("INDEX IDX_VQ_X_AKTIV")));
    EXPECT_TRUE(text.contains(QStringLiteral("INDEX IDX_VQ_Y_ID2")));
    EXPECT_TRUE(text.contains(QStringLiteral("CONSTRAINT FK_VQ_X_Y")));
    // The base binding reports every table persistent, so nothing is re-created.
    EXPECT_FALSE(text.contains(QStringLiteral("DROP TABLE")));
}

} // namespace
