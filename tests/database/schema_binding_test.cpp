/*
 * Opens a small schema model against real database files in a temporary folder and checks the
 * result code, the log and what the engine then holds. DeclareSchema fills the model, Bound ties
 * it to one file, and SchemaText turns a database into comparable text. Many tests work in two
 * steps: a first Bound creates the file in an inner scope and alters it, then a second Bound opens
 * it again. That scope must end first, because the destructor of Bound releases the file.
 */
#include "base/fb/error.h"
#include "base/fb/query.h"
#include "base/fb/transaction.h"
#include "database/ddl_text.h"
#include "database/fib_def.h"
#include "database/metadata_extract.h"
#include "tests/support/recording_message_sink.h"
#include "tests/support/temp_database.h"
#include "tests/support/temp_dir.h"

#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>

namespace {

// Stored by Open in ZYM$UPDATE.DATUM, where it reads back as 01.03.2025. NewerDatabaseIsRefused
// depends on it: the date written there, 2025-03-02, has to lie after this one.
const TDateTime SchemaDate = TDateTime::encodeDate(2025, 3, 1);

// A small schema with one item of every kind the system uses.
void DeclareSchema(TZymIBDef& def)
{
    def.addDomain(QStringLiteral("VQ_ID"), QStringLiteral("INTEGER"));
    def.addDomain(QStringLiteral("VQ_KURZ"), QStringLiteral("VARCHAR"), 60);
    def.addDomain(QStringLiteral("VQ_CURRENCY"), QStringLiteral("NUMERIC"), 12, 2);
    def.addException(QStringLiteral("VQ_ERROR"), QStringLiteral("Wert schon vorhanden"));
    // Declared before VQ_KIND although it selects from it. The engine does not compile a procedure
    // over an unknown table, so the order of declaration cannot be the order of creation.
    def.addProcedure(QStringLiteral("VQ_COUNT"),
                     {QStringLiteral("returns (N integer)"), QStringLiteral("as"),
                      QStringLiteral("begin"),
                      QStringLiteral("  select count(*) from VQ_KIND into :N;"),
                      QStringLiteral("  suspend;"), QStringLiteral("end")});
    TTableItem& eltern = def.addTable(QStringLiteral("VQ_ELTERN"));
    eltern.addField(QStringLiteral("ID"), QStringLiteral("VQ_ID")).setPrimaryIndex();
    // The unique key over NAME makes VQ_KURZ part of a key, which is why the upgrade test sees the
    // domain stay at 60.
    eltern.addField(QStringLiteral("NAME"), QStringLiteral("VQ_KURZ")).setNotNull().setUnique();
    eltern.setGenerator(true);
    TTableItem& kind = def.addTable(QStringLiteral("VQ_KIND"));
    kind.addField(QStringLiteral("ID"), QStringLiteral("VQ_ID")).setPrimaryIndex();
    kind.addField(QStringLiteral("ELTERN_ID"), QStringLiteral("VQ_ID"));
    kind.addField(QStringLiteral("BETRAG"), QStringLiteral("VQ_CURRENCY"))
        .setDefault(QStringLiteral("0"));
    kind.addIndex(QStringLiteral("BETRAG"), QStringLiteral("BETRAG")).setDescending();
    kind.addForeignKey(QStringLiteral("ELTERN_ID"), QStringLiteral("ELTERN_ID"),
                       QStringLiteral("VQ_ELTERN"), QStringLiteral("ID"),
                       TibForeignKeyAction::ibfkaCascade);
    // Runs before inserts and updates. A BETRAG of -1 raises VQ_ERROR, which the first test uses
    // to show that the trigger works in the file.
    kind.addTrigger(QStringLiteral("BI"), TibTriggerTyp::ibtpBefore, ibtaInsert | ibtaUpdate,
                    {QStringLiteral("begin"),
                     QStringLiteral("  if ($(new.BETRAG=-1)) then exception VQ_ERROR;"),
                     QStringLiteral("end")});
    kind.setGenerator(true);
    def.addUser(QStringLiteral("VQUSER"));
    def.initSql() << QStringLiteral("UPDATE VQ_KIND SET BETRAG=0 WHERE BETRAG IS NULL;");
}

// A bound component on a database file in a temporary folder.
struct Bound
{
    // Connects the parts and fills the model without attaching; that is left to Open, or to a
    // direct attach as in the plain run. The log handler captures this, so a Bound must not be
    // copied or moved.
    explicit Bound(const QString& path)
    {
        params.database = path;
        def.setDatabase(&database);
        def.setTransaction(&transaction);
        def.setConnectionParams(params);
        def.openLog = [this](const QString& line) { log << line; };
        DeclareSchema(def);
    }
    // Some tests end without a connection, for instance after a refused open. An exception leaving
    // a destructor would end the program, so errors of detach stop here.
    ~Bound()
    {
        try {
            database.detach();
        } catch (const std::exception&) {
        }
    }
    // Gives the first column of the first row as text, so a count is compared with "3" and not
    // with 3. An empty result and a NULL both become an invalid QVariant. The value is taken
    // before the query closes, and the commit lets the next read start a new transaction.
    QVariant scalar(const QString& sql)
    {
        fb::Query query(&transaction);
        query.setSql(sql);
        query.execute();
        const QVariant result = query.eof() || query.field(0).isNull()
                                    ? QVariant()
                                    : QVariant(query.field(0).asString());
        query.close();
        transaction.commit();
        return result;
    }

    fb::ConnectionParams params;
    // Must stand before transaction and def: both are given its address, and members are destroyed
    // in reverse order, so the database outlives them.
    fb::Database database;
    fb::Transaction transaction{&database};
    TZymFIBDef def;
    QStringList log;
};

// The user objects of a database as text: columns, keys, indexes, sequences, procedures and
// triggers, without the names the engine numbers itself and without the bookkeeping table.
QString SchemaText(fb::Transaction& transaction)
{
    // Each query sorts its rows, because the results are compared as plain text. In the index
    // listing blanked names tie, so the field name in column 5 decides their order. The left joins
    // keep constraints that have no index or no referential rule, such as NOT NULL.
    const char* listings[] = {
        "select RF.RDB$RELATION_NAME, RF.RDB$FIELD_NAME, RF.RDB$FIELD_POSITION, "
        "RF.RDB$NULL_FLAG, F.RDB$FIELD_TYPE, F.RDB$FIELD_LENGTH, F.RDB$FIELD_SCALE, "
        "iif(RF.RDB$FIELD_SOURCE starting with 'RDB$', '', RF.RDB$FIELD_SOURCE) "
        "from RDB$RELATION_FIELDS RF join RDB$FIELDS F on F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
        "where RF.RDB$SYSTEM_FLAG = 0 and RF.RDB$RELATION_NAME <> 'ZYM$UPDATE' order by 1, 2",
        "select RC.RDB$RELATION_NAME, RC.RDB$CONSTRAINT_TYPE, S.RDB$FIELD_NAME, "
        "R.RDB$UPDATE_RULE, R.RDB$DELETE_RULE from RDB$RELATION_CONSTRAINTS RC "
        "left join RDB$INDEX_SEGMENTS S on S.RDB$INDEX_NAME = RC.RDB$INDEX_NAME "
        "left join RDB$REF_CONSTRAINTS R on R.RDB$CONSTRAINT_NAME = RC.RDB$CONSTRAINT_NAME "
        "where RC.RDB$RELATION_NAME <> 'ZYM$UPDATE' and RC.RDB$RELATION_NAME not starting with "
        "'RDB$' and RC.RDB$RELATION_NAME not starting with 'MON$' order by 1, 2, 3",
        "select I.RDB$RELATION_NAME, iif(I.RDB$INDEX_NAME starting with 'RDB$', '', "
        "I.RDB$INDEX_NAME), I.RDB$UNIQUE_FLAG, I.RDB$INDEX_TYPE, S.RDB$FIELD_NAME "
        "from RDB$INDICES I join RDB$INDEX_SEGMENTS S on S.RDB$INDEX_NAME = I.RDB$INDEX_NAME "
        "where I.RDB$SYSTEM_FLAG = 0 and I.RDB$RELATION_NAME <> 'ZYM$UPDATE' order by 1, 2, 5",
        "select RDB$GENERATOR_NAME from RDB$GENERATORS where RDB$SYSTEM_FLAG = 0 order by 1",
        "select RDB$EXCEPTION_NAME, RDB$MESSAGE from RDB$EXCEPTIONS order by 1",
    };
    QString text;
    for (const char* sql : listings) {
        fb::Query query(&transaction);
        query.setSql(QString::fromUtf8(sql));
        for (query.execute(); !query.eof(); query.next()) {
            // Writes one line per row with a bar after each value; trimming removes the blanks
            // that pad catalog names.
            for (int i = 0; i < query.fieldCount(); ++i)
                text += query.field(i).asString().trimmed() + u'|';
            text += u'\n';
        }
    }
    TpFIBExtract extract;
    extract.setDatabase(transaction.defaultDatabase());
    extract.setTransaction(&transaction);
    for (const auto kind : {TpFIBExtract::ekProcedure, TpFIBExtract::ekTrigger}) {
        extract.ExtractMetadata(kind, QString(), 0);
        text += extract.items().join(u'\n');
    }
    return text;
}

// A new fixture is built for each test, so none sees a file left by another. dir must be declared
// before path, whose initializer uses it.
class SchemaBinding : public ::testing::Test
{
protected:
    vt::test::TempDir dir;
    QString path = dir.file(QStringLiteral("schema.fdb"));
};

TEST_F(SchemaBinding, NewFileIsCreatedOnceThenLeftAlone)
{
    {
        Bound first(path);
        EXPECT_EQ(first.def.Open(nullptr, false, SchemaDate), iboNewFile);
        EXPECT_TRUE(first.log.contains(QStringLiteral("Datenbank wurde erzeugt")));
        // The three are VQ_ELTERN, VQ_KIND and the bookkeeping table ZYM$UPDATE, which Open adds.
        EXPECT_EQ(first.scalar(QStringLiteral("select count(*) from RDB$RELATIONS where "
                                              "RDB$SYSTEM_FLAG=0")),
                  QVariant(QStringLiteral("3")));
        EXPECT_EQ(first.scalar(QStringLiteral("select DATUM from ZYM$UPDATE where ID=0")),
                  QVariant(QStringLiteral("01.03.2025")));
        // The schema works: the trigger raises the exception of the model.
        fb::Query insert(&first.transaction);
        insert.setSql(QStringLiteral("insert into VQ_KIND (ID, BETRAG) values (1, -1)"));
        EXPECT_THROW(insert.execute(), fb::ServerError);
        first.transaction.rollback();
    }
    Bound second(path);
    EXPECT_EQ(second.def.Open(nullptr, false, SchemaDate), iboNone);
    EXPECT_TRUE(second.log.contains(QStringLiteral("keine Aenderung")));
    EXPECT_FALSE(second.log.contains(QStringLiteral("Datenbank wird nun angepasst")));
    EXPECT_TRUE(second.def.IsConnected());
}

TEST_F(SchemaBinding, DroppedBookkeepingTableLeadsToAFullUpgrade)
{
    {
        Bound first(path);
        first.def.Open(nullptr, false, SchemaDate);
        // Takes away the stored script and date, so the second open has nothing to compare with
        // and must treat the schema as changed.
        first.database.executeImmediate(QStringLiteral("DROP TABLE ZYM$UPDATE"));
        // This row is what makes new NOT NULL columns difficult: it has no value for them yet.
        first.database.executeImmediate(
            QStringLiteral("insert into VQ_ELTERN (ID, NAME) values (1, 'A')"));
    }
    Bound second(path);
    // Changes since the stored script: a new NOT NULL column on a table with rows, a wider
    // domain, a new table.
    second.def.tables()
        .find(QStringLiteral("VQ_ELTERN"))
        ->addField(QStringLiteral("ORT"), QStringLiteral("VQ_KURZ"))
        .setNotNull();
    // Unlike ORT, this column brings a default, which gives the existing row a J. The inner quotes
    // are part of the SQL literal.
    second.def.tables()
        .find(QStringLiteral("VQ_ELTERN"))
        ->addField(QStringLiteral("AKTIV"), QStringLiteral("VQ_KURZ"))
        .setNotNull()
        .setDefault(QStringLiteral("'J'"));
    second.def.domains().find(QStringLiteral("VQ_KURZ"))->setSize(80);
    second.def.addTable(QStringLiteral("VQ_NEU"))
        .addField(QStringLiteral("ID"), QStringLiteral("VQ_ID"))
        .setPrimaryIndex();
    int before = 0;
    second.def.OnBeforeChangeDatabase = [&before](TZymIBDef&) { ++before; };
    EXPECT_EQ(second.def.Open(nullptr, false, SchemaDate), iboChange);
    EXPECT_EQ(before, 1);
    // ORT has no default, so the existing row holds NULL in it; the column is added as nullable
    // and the log says so.
    EXPECT_TRUE(second.log.contains(QStringLiteral("Feld VQ_ELTERN.ORT ohne NOT NULL angelegt")));
    EXPECT_EQ(second.scalar(QStringLiteral("select AKTIV from VQ_ELTERN where ID=1")),
              QVariant(QStringLiteral("J")));
    EXPECT_EQ(second.scalar(QStringLiteral("select count(*) from ZYM$UPDATE")),
              QVariant(QStringLiteral("1")));
    // The engine cannot widen the type of a unique column; the upgrade goes on without it.
    EXPECT_TRUE(second.log.contains(
        QStringLiteral("Domaene VQ_KURZ bleibt unveraendert: Teil eines Schluessels")));
    EXPECT_EQ(second.scalar(QStringLiteral(
                  "select RDB$CHARACTER_LENGTH from RDB$FIELDS where RDB$FIELD_NAME='VQ_KURZ'")),
              QVariant(QStringLiteral("60")));
    EXPECT_EQ(second.scalar(QStringLiteral("select count(*) from VQ_NEU")),
              QVariant(QStringLiteral("0")));
    QStringList script;
    // The stored text must be the full create script of the model as it now stands, not the
    // statements the upgrade ran.
    second.def.GetCreateScript(script);
    EXPECT_EQ(second.scalar(QStringLiteral("select SQL from ZYM$UPDATE")).toString(),
              ddl::ScriptText(script));
}

TEST_F(SchemaBinding, NewerDatabaseIsRefused)
{
    {
        Bound first(path);
        first.def.Open(nullptr, false, SchemaDate);
        first.database.executeImmediate(
            QStringLiteral("update ZYM$UPDATE set DATUM='2025-03-02', SQL='anders'"));
    }
    Bound second(path);
    try {
        second.def.Open(nullptr, false, SchemaDate);
        FAIL() << "no exception";
    } catch (const EZymIBDefException& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Das Programm erfordert ein Update!"));
        EXPECT_EQ(e.code(), iboOldExe);
    }
    EXPECT_FALSE(second.def.IsConnected());
}

TEST_F(SchemaBinding, RowOfAnotherSchemaIsIgnored)
{
    {
        Bound first(path);
        first.def.Open(nullptr, false, SchemaDate);
        // The row with ID 0 belongs to this schema. Once it is moved to 5, Open finds none,
        // reports a change and adds a new row 0 beside the other, which makes two.
        first.database.executeImmediate(QStringLiteral("update ZYM$UPDATE set ID=5"));
    }
    Bound second(path);
    EXPECT_EQ(second.def.Open(nullptr, false, SchemaDate), iboChange);
    EXPECT_EQ(second.scalar(QStringLiteral("select count(*) from ZYM$UPDATE where ID in (0,5)")),
              QVariant(QStringLiteral("2")));
}

TEST_F(SchemaBinding, ExistingFileThatIsNoDatabaseIsNeverOverwritten)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("keine Datenbank");
    file.close();
    Bound bound(path);
    // The file exists, so Open must pass on the engine's error instead of creating a database in
    // its place.
    EXPECT_THROW(bound.def.Open(nullptr, false, SchemaDate), fb::ServerError);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("keine Datenbank"));
}

TEST_F(SchemaBinding, DatabaseHeldByAnotherProcessIsAnError)
{
    {
        Bound first(path);
        first.def.Open(nullptr, false, SchemaDate);
    }
    const QByteArray before = [&] {
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    QProcess holder;
    holder.start(QStringLiteral("isql-fb"), {QStringLiteral("-q"), path});
    ASSERT_TRUE(holder.waitForStarted());
    // A started process need not be attached yet. The answer to this select shows that isql holds
    // the file; without waiting for it, the open below could come first.
    holder.write("select 1 from rdb$database;\n");
    ASSERT_TRUE(holder.waitForReadyRead(10000));

    Bound second(path);
    EXPECT_THROW(second.def.Open(nullptr, false, SchemaDate), fb::ServerError);
    holder.write("quit;\n");
    // The holder has to be gone before the file is read again, hence the wait after its input is
    // closed.
    holder.closeWriteChannel();
    holder.waitForFinished();
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    EXPECT_EQ(f.size(), before.size());
}

TEST_F(SchemaBinding, CreationEndsSafeAndUnmarkedWithTheSchemaOfAPlainRun)
{
    Bound created(path);
    EXPECT_EQ(created.def.Open(nullptr, false, SchemaDate), iboNewFile);
    // A value of 1 means that writes go to disk synchronously. The absent ZYM$IN_CREATION sequence
    // then shows that creation was completed.
    EXPECT_EQ(created.scalar(QStringLiteral("select MON$FORCED_WRITES from MON$DATABASE")),
              QVariant(QStringLiteral("1")));
    EXPECT_EQ(created.scalar(QStringLiteral("select count(*) from RDB$GENERATORS where "
                                            "RDB$GENERATOR_NAME = 'ZYM$IN_CREATION'")),
              QVariant(QStringLiteral("0")));

    // The same create script, statement by statement on a plain new file.
    const QString plainPath = dir.file(QStringLiteral("plain.fdb"));
    {
        // The character set comes from the first model, because RDB$FIELD_LENGTH counts bytes and
        // could differ for the same VARCHAR under another set.
        fb::ConnectionParams params;
        params.database = plainPath;
        fb::CreateOptions options;
        options.defaultCharacterSet = created.def.charset();
        fb::Database file;
        file.create(params, options);
    }
    Bound plain(plainPath);
    // Attached by hand, since Open is bypassed here: the script alone has to give the schema that
    // Open builds.
    plain.database.attach(plain.params);
    QStringList script;
    plain.def.GetCreateScript(script);
    plain.def.ExecuteScript(script, nullptr);
    const QString expected = SchemaText(plain.transaction);
    // Rules out two nearly empty texts that would compare equal.
    EXPECT_GT(expected.count(u'\n'), 20);
    EXPECT_EQ(SchemaText(created.transaction), expected);
}

TEST_F(SchemaBinding, UnfinishedCreationIsMadeAnewOnlyWhenTheUserAgrees)
{
    const QString unfinished = QStringLiteral("select count(*) from RDB$GENERATORS where "
                                              "RDB$GENERATOR_NAME = 'ZYM$IN_CREATION'");
    {
        Bound first(path);
        first.def.Open(nullptr, false, SchemaDate);
        // Puts back the marker that a finished creation no longer has, so the file looks as if its
        // creation broke off.
        first.database.executeImmediate(QStringLiteral("CREATE SEQUENCE ZYM$IN_CREATION"));
        first.database.executeImmediate(
            QStringLiteral("insert into VQ_ELTERN (ID, NAME) values (1, 'A')"));
    }
    // The recorder is shared beyond this fixture, so it is emptied before use and again at the
    // end.
    auto& sink = vt::test::recordedMessages();
    sink.clear();
    sink.setAnswer(ModalResult::No);
    {
        Bound refused(path);
        EXPECT_THROW(refused.def.Open(nullptr, false, SchemaDate), QuyAbort);
        EXPECT_FALSE(refused.def.IsConnected());
    }
    ASSERT_EQ(sink.count(), 1);
    EXPECT_TRUE(sink.last().text().startsWith(
        QStringLiteral("Die Anlage der Datenbank %1 wurde nicht abgeschlossen.").arg(path)));

    // With Yes the old file is given up: the result is iboNewFile, the inserted row is gone and
    // the marker count is 0.
    sink.setAnswer(ModalResult::Yes);
    Bound again(path);
    EXPECT_EQ(again.def.Open(nullptr, false, SchemaDate), iboNewFile);
    EXPECT_EQ(again.scalar(QStringLiteral("select count(*) from VQ_ELTERN")),
              QVariant(QStringLiteral("0")));
    EXPECT_EQ(again.scalar(unfinished), QVariant(QStringLiteral("0")));
    sink.clear();
}

} // namespace
