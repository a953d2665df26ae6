/*
 * Follows the decisions of Open without a database. ScriptedDef replaces the database hooks of
 * TZymIBDef with answers from its public fields and records what was executed, stored and fired,
 * so a test sets fields, calls Open and reads the records. The path under test connects or
 * creates, skips the comparison when the fingerprint is known, otherwise compares scripts, checks
 * the date and exclusive use, runs the upgrade and stores the new script. A refusal ends as an
 * exception or, with the second argument true, as a returned code.
 */
#include "database/ib_def.h"

#include <gtest/gtest.h>

namespace {

// A binding whose database answers from fields, recording what the open does.
class ScriptedDef : public TZymIBDef
{
public:
    // What ConnectOrCreate answers: iboNone stands for an existing database and iboNewFile for one
    // just made. Other values leave the binding disconnected.
    TibDBOpenResult connectResult = iboNone;
    bool connected = false;
    bool tableExists = true;
    bool rowExists = true;
    QString storedScript;
    QByteArray storedFingerprint;
    // Counts the calls of IsScriptChanged, which shows whether a known fingerprint really spared
    // the comparison.
    int comparisons = 0;
    TDateTime storedDate = TDateTime::encodeDate(2024, 1, 1);
    bool exclusive = true;
    // One entry per ExecuteScript call, so its size tells how many scripts ran; stored keeps only
    // the last script.
    QList<QStringList> executed;
    QStringList stored;
    QStringList events;

    // One domain and one table are enough for a create script that is not empty and can be changed
    // by a test.
    ScriptedDef()
    {
        addDomain(QStringLiteral("VQ_ID"), QStringLiteral("INTEGER"));
        addTable(QStringLiteral("VQ_X")).addField(QStringLiteral("ID"), QStringLiteral("VQ_ID"));
        OnBeforeChangeDatabase = [this](TZymIBDef&) { events << QStringLiteral("before"); };
        // The result is logged as a number; in the expected texts 0 is iboNone, 1 is iboNewFile
        // and 2 is iboChange.
        OnAfterOpenDatabase = [this](TZymIBDef&, TibDBOpenResult r) {
            events << QStringLiteral("after %1").arg(int(r));
        };
    }
    // Builds the text in the form in which Open hands it to IsScriptChanged, with CR LF after
    // every line including the last. With another ending the unchanged case would be seen as a
    // change.
    QString currentScript()
    {
        QStringList script;
        GetCreateScript(script);
        QString text;
        for (const QString& line : script)
            text += line + QLatin1String("\r\n");
        return text;
    }

    bool IsConnected() override { return connected; }
    void Disconnect() override { connected = false; }
    void CheckAssigned() override {}
    TibDBOpenResult ConnectOrCreate() override
    {
        connected = connectResult == iboNone || connectResult == iboNewFile;
        return connectResult;
    }
    // Without the table or the row the script counts as changed and date is left as the caller set
    // it. Only a missing table clears exists, which makes the caller create the bookkeeping table
    // first.
    bool IsScriptChanged(const QString& script, TDateTime& date, bool& exists) override
    {
        ++comparisons;
        if (!tableExists) {
            exists = false;
            return true;
        }
        if (!rowExists)
            return true;
        // Handed out even when the scripts are equal, so the caller has to decide whether the date
        // matters.
        date = storedDate;
        return storedScript != script;
    }
    bool IsScriptStored(const QByteArray& fingerprint) override
    {
        return fingerprint == storedFingerprint;
    }
    bool IsExclusive() override { return exclusive; }
    void ExecuteScript(const QStringList& script, TZymIBDefProgress*) override
    {
        executed << script;
    }
    void StoreScript(const QStringList& script, TDateTime) override { stored = script; }
    // Reports a database without any objects, so an upgrade script has to create everything in the
    // model.
    void ListObjects(TIBItemKind, const QString&, QStringList& names) override { names.clear(); }
};

// The schema date of the program. The default storedDate lies five months earlier, so a changed
// script counts as older unless a test moves that date.
const TDateTime SchemaDate = TDateTime::encodeDate(2024, 6, 1);

TEST(SchemaOpen, NewFileRunsAndStoresTheCreateScript)
{
    ScriptedDef def;
    def.connectResult = iboNewFile;
    EXPECT_EQ(def.Open(nullptr, false, SchemaDate), iboNewFile);
    ASSERT_EQ(def.executed.size(), 1);
    QStringList created;
    def.GetCreateScript(created);
    EXPECT_TRUE(def.executed[0].first().startsWith(QStringLiteral("CREATE TABLE ZYM$UPDATE")));
    // Creating the bookkeeping table is put in front for the run only. The stored script leaves it
    // out, as later comparisons use the plain create script.
    EXPECT_EQ(def.executed[0].mid(1), created);
    EXPECT_EQ(def.stored, created);
    // A new file fires no "before" event, since there is no existing database to change.
    EXPECT_EQ(def.events, QStringList{QStringLiteral("after 1")});
}

TEST(SchemaOpen, UnchangedScriptDoesNothing)
{
    ScriptedDef def;
    def.storedScript = def.currentScript();
    def.storedDate = SchemaDate + 30; // a newer date with the same script is fine
    EXPECT_EQ(def.Open(nullptr, false, SchemaDate), iboNone);
    EXPECT_TRUE(def.executed.isEmpty());
    EXPECT_TRUE(def.stored.isEmpty());
}

TEST(SchemaOpen, KnownFingerprintSparesTheComparisonAndNothingElse)
{
    ScriptedDef known;
    known.setScriptFingerprint("f1");
    // storedScript is left unset, so a comparison would report a change; iboNone can only come
    // from the fingerprint.
    known.storedFingerprint = "f1";
    EXPECT_EQ(known.Open(nullptr, false, SchemaDate), iboNone);
    EXPECT_EQ(known.comparisons, 0);
    EXPECT_TRUE(known.executed.isEmpty());
    EXPECT_EQ(known.events, QStringList{QStringLiteral("after 0")});

    // Another stored script is compared and upgraded as without a fingerprint.
    ScriptedDef other;
    other.setScriptFingerprint("f1");
    other.storedFingerprint = "f0";
    other.storedScript = QStringLiteral("CREATE TABLE VQ_ALT (ID INTEGER);\r\n");
    EXPECT_EQ(other.Open(nullptr, false, SchemaDate), iboChange);
    EXPECT_EQ(other.comparisons, 1);

    // A new file is made whatever the fingerprint.
    ScriptedDef created;
    created.setScriptFingerprint("f1");
    created.storedFingerprint = "f1";
    created.connectResult = iboNewFile;
    EXPECT_EQ(created.Open(nullptr, false, SchemaDate), iboNewFile);
    EXPECT_EQ(created.executed.size(), 1);
}

// The items come from the model source only when the open compares or creates.
TEST(SchemaOpen, ModelSourceRunsOnlyWhenTheScriptIsNeeded)
{
    struct Case
    {
        TibDBOpenResult connect;
        QByteArray stored;
        TibDBOpenResult result;
        int sourceRuns;
    };
    // A matching fingerprint needs no items, a differing one needs them for the comparison, and a
    // new file needs them even though the fingerprint matches.
    for (const Case& c : {Case{iboNone, "f1", iboNone, 0}, Case{iboNone, "f0", iboChange, 1},
                          Case{iboNewFile, "f1", iboNewFile, 1}}) {
        ScriptedDef def;
        def.connectResult = c.connect;
        def.setScriptFingerprint("f1");
        def.storedFingerprint = c.stored;
        int runs = 0;
        // Counts its runs, because the items must be added once even when the open both compares
        // and upgrades.
        def.setModelSource([&runs](TZymIBDef& d) {
            ++runs;
            d.addTable(QStringLiteral("VQ_LATE"))
                .addField(QStringLiteral("ID"), QStringLiteral("VQ_ID"));
        });
        EXPECT_EQ(def.Open(nullptr, false, SchemaDate), c.result) << c.stored.constData();
        EXPECT_EQ(runs, c.sourceRuns) << c.stored.constData();
        if (c.sourceRuns > 0) {
            ASSERT_FALSE(def.stored.isEmpty());
            // The late table in the stored script shows that the source ran before the script was
            // built.
            EXPECT_TRUE(def.stored.join(u' ').contains(QStringLiteral("VQ_LATE")));
        }
    }
}

TEST(SchemaOpen, ChangedScriptUpgradesWhenExclusive)
{
    QStringList log;
    ScriptedDef def;
    def.openLog = [&log](const QString& line) { log << line; };
    // A difference in the case of one letter counts.
    def.storedScript = def.currentScript().replace(QStringLiteral("VQ_X"), QStringLiteral("VQ_x"));
    EXPECT_EQ(def.Open(nullptr, false, SchemaDate), iboChange);
    ASSERT_EQ(def.executed.size(), 1);
    // The bookkeeping table exists here, so the upgrade must not begin by creating it.
    EXPECT_FALSE(def.executed[0].first().contains(QStringLiteral("ZYM$UPDATE")));
    EXPECT_FALSE(def.stored.isEmpty());
    EXPECT_EQ(def.events, (QStringList{QStringLiteral("before"), QStringLiteral("after 2")}));
    // The first log line is skipped and its text left unchecked.
    EXPECT_EQ(log.mid(1),
              (QStringList{QStringLiteral("Datenbank wird nun angepasst"),
                           QStringLiteral("Datenbank wurde angepasst"), QStringLiteral("Ende:")}));
}

TEST(SchemaOpen, MissingTableOrRowUpgrades)
{
    ScriptedDef noTable;
    noTable.tableExists = false;
    EXPECT_EQ(noTable.Open(nullptr, false, SchemaDate), iboChange);
    EXPECT_TRUE(noTable.executed[0].first().startsWith(QStringLiteral("CREATE TABLE ZYM$UPDATE")));

    // A missing row never counts as written by a newer program.
    ScriptedDef noRow;
    noRow.rowExists = false;
    noRow.storedDate = SchemaDate + 10;
    EXPECT_EQ(noRow.Open(nullptr, false, SchemaDate), iboChange);
}

TEST(SchemaOpen, RefusalsDisconnectAndRaise)
{
    struct Case
    {
        TDateTime stored;
        bool exclusive;
        TibDBOpenResult result;
    };
    // A stored date one day newer is refused even with exclusive use. An equal date passes that
    // check, so the second case gets as far as the exclusive check.
    for (const Case& c :
         {Case{SchemaDate + 1, true, iboOldExe}, Case{SchemaDate, false, iboNotExclusive}}) {
        ScriptedDef def;
        def.storedScript = QStringLiteral("other");
        def.storedDate = c.stored;
        def.exclusive = c.exclusive;
        try {
            def.Open(nullptr, false, SchemaDate);
            FAIL() << "no exception";
        } catch (const EZymIBDefException& e) {
            EXPECT_EQ(e.code(), c.result);
            EXPECT_EQ(e.message(), OpenResultMessage(c.result));
        }
        // The fake had connected, so false shows that Open disconnected before raising.
        EXPECT_FALSE(def.connected);
        EXPECT_TRUE(def.executed.isEmpty());
        // The "after" event fires for a refusal too, but "before" does not, as nothing is changed.
        EXPECT_EQ(def.events, QStringList{QStringLiteral("after %1").arg(int(c.result))});
    }
    EXPECT_EQ(OpenResultMessage(iboOldExe), QStringLiteral("Das Programm erfordert ein Update!"));

    // With CheckDate the caller inspects the outcome itself.
    ScriptedDef def;
    def.storedScript = QStringLiteral("other");
    def.storedDate = SchemaDate + 1;
    EXPECT_EQ(def.Open(nullptr, true, SchemaDate), iboOldExe);
}

TEST(SchemaOpen, LoginFailureFiresNoEvent)
{
    ScriptedDef def;
    def.connectResult = iboUserPassword;
    // Without a connection there is no opened database to report, so not even "after" fires.
    EXPECT_THROW(def.Open(nullptr, false, SchemaDate), EZymIBDefException);
    EXPECT_TRUE(def.events.isEmpty());
    EXPECT_EQ(def.Open(nullptr, true, SchemaDate), iboUserPassword);
}

TEST(SchemaOpen, SchemaDateAheadOfTheClock)
{
    // The time of day is cut off so that the limit is tested in whole days: one day ahead is
    // accepted, two are not.
    const TDateTime today = TDateTime::currentDateTime().datePart();
    ScriptedDef ahead;
    ahead.connectResult = iboUserPassword; // would raise if the open went on
    EXPECT_EQ(ahead.Open(nullptr, true, today + 2), iboBadParam);

    ScriptedDef oneDay;
    oneDay.storedScript = oneDay.currentScript();
    EXPECT_EQ(oneDay.Open(nullptr, true, today + 1), iboNone);
}

TEST(SchemaOpen, BaseComponentHasNoDatabaseAccess)
{
    TZymIBDef def;
    try {
        // The base class raises for the database hooks that a derived binding has to supply.
        def.Open(nullptr, false, SchemaDate);
        FAIL() << "no exception";
    } catch (const QuyException& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Funktion nicht implementiert"));
    }
}

} // namespace
