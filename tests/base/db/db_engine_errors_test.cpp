/*
 * Checks the plain German sentences that tell users what a database engine error means. The first
 * test builds engine errors by hand from codes and looks at the sentence alone. The fixture then
 * provokes real errors in a temporary Firebird database and checks the whole message box, where
 * the sentence stands above the engine's own text. The box is not opened but recorded by the
 * message sink, from which the tests read it back.
 */
#include "base/db/db_engine_errors.h"
#include "base/db/db_error_report.h"
#include "base/db/db_exec.h"
#include "base/fb/client_p.h"
#include "base/fb/error.h"
#include "base/fb/query.h"
#include "base/fb/status_p.h"
#include "tests/support/recording_message_sink.h"
#include "tests/support/temp_database.h"

#include <cerrno>
#include <gtest/gtest.h>
#include <ibase.h>
#include <stdexcept>

namespace {

// An engine error with the given codes and operating-system error number (0: none).
fb::ServerError engineError(std::initializer_list<intptr_t> codes, int osErrno = 0)
{
    // Lays out a status vector as the Firebird API delivers it, as pairs of a type tag and a
    // value. {isc_io_error, isc_io_open_err} with ENOENT becomes gds, isc_io_error, gds,
    // isc_io_open_err, unix, ENOENT, end.
    QList<intptr_t> vector;
    for (intptr_t code : codes)
        vector << isc_arg_gds << code;
    if (osErrno)
        vector << isc_arg_unix << osErrno;
    // The vector is handed over as a bare pointer without a length, so the end tag is what stops
    // the reader.
    vector << isc_arg_end;
    return fb::ServerError(vector.constData());
}

TEST(EngineErrorSentenceTest, SaysWhatHappenedForTheErrorsUsersMeet)
{
    // The first code often does not settle the sentence. isc_foreign_key needs the second code to
    // tell a missing parent from a row still in use, isc_network_error needs it to tell a lost
    // connection from an unreachable server, and isc_io_error needs the operating-system number or
    // isc_already_opened.
    const struct
    {
        fb::ServerError error;
        QString start; // empty: no sentence
    } cases[] = {
        {engineError({isc_read_only_database}), "Die Datenbank ist schreibgeschützt"},
        {engineError({isc_io_error, isc_io_write_err}, EROFS),
         "Die Datenbank ist schreibgeschützt"},
        {engineError({isc_lock_conflict, isc_concurrent_transaction}), "Die Daten werden gerade"},
        {engineError({isc_deadlock, isc_update_conflict}), "Die Daten werden gerade"},
        {engineError({isc_foreign_key, isc_foreign_key_target_doesnt_exist}),
         "Den Eintrag, auf den sich diese Angabe bezieht, gibt es nicht mehr."},
        {engineError({isc_foreign_key, isc_foreign_key_references_present}),
         "Der Datensatz wird noch von anderen Daten verwendet"},
        {engineError({isc_io_error, isc_io_open_err, isc_already_opened}),
         "Die Datenbank wird gerade von einem anderen Programm verwendet"},
        {engineError({isc_io_error, isc_io_open_err}, ENOENT), "Die Datenbankdatei wurde nicht"},
        {engineError({isc_io_error, isc_io_open_err}, EACCES), "Auf die Datenbankdatei kann"},
        {engineError({isc_io_error, isc_io_write_err}, ENOSPC), "Auf dem Datenträger ist kein"},
        // A connection that broke off is no server that never answered.
        {engineError({isc_network_error, isc_net_read_err}), "Die Verbindung zum Datenbankserver"},
        {engineError({isc_network_error, isc_net_connect_err}), "Der Datenbankserver ist nicht"},
        {engineError({isc_login}), "Benutzername oder Passwort"},
        // Errors without a sentence keep today's display.
        {engineError({isc_io_error, isc_io_read_err}, EIO), {}},
        {engineError({isc_unique_key_violation, isc_no_dup}), {}},
    };
    for (const auto& c : cases) {
        const QString sentence = QuyEngineErrorSentence(c.error);
        // The start of the sentence is enough to tell the cases apart, so the rest of its wording
        // can change without touching the table.
        if (c.start.isEmpty())
            EXPECT_TRUE(sentence.isEmpty()) << c.error.what();
        else
            EXPECT_TRUE(sentence.startsWith(c.start)) << c.error.what();
    }
    // Errors that are no ServerError get no sentence, even if their text sounds like a known one:
    // the codes decide, not the words.
    EXPECT_TRUE(QuyEngineErrorSentence(std::runtime_error("lock conflict")).isEmpty());
    EXPECT_TRUE(QuyEngineErrorSentence(fb::Error("deadlock")).isEmpty());
}

// Runs failing statements against a small parent and child table and checks the box that reports
// them. Googletest creates a new fixture object for each test, so the database is new each time
// and a test may even make it read-only.
class EngineErrorBoxTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        db.execute("CREATE TABLE ELTERN (ID INTEGER NOT NULL PRIMARY KEY)");
        db.execute("CREATE TABLE KIND (ID INTEGER NOT NULL PRIMARY KEY, "
                   "ELTERN_ID INTEGER REFERENCES ELTERN (ID))");
        // The one parent row. A child that refers to any other ID breaks the foreign key.
        db.execute("INSERT INTO ELTERN (ID) VALUES (1)");
    }

    // Runs the statement on the transaction and shows its failure as the windows do.
    static void runShown(fb::Transaction& transaction, const QString& sql)
    {
        fb::Query query(&transaction);
        try {
            QuyExecSQL(query, sql);
            // Reached only if the statement succeeds. FAIL leaves this helper but not the calling
            // test, whose check of the box then fails as well.
            FAIL() << sql.toStdString();
        } catch (const std::exception& e) {
            QuyShowDbError(e, "Beim Speichern");
        }
    }

    // The box's lines: the sentence, a blank line, then the engine's text and code.
    static void expectSentenceAboveEngineText(const QString& start, const QString& code)
    {
        // The assertions guard the indexing below. They end this helper, not the test.
        ASSERT_EQ(vt::test::recordedMessages().count(), 1);
        const QStringList lines = vt::test::recordedMessages().last().text().split('\r');
        ASSERT_GE(lines.size(), 5);
        EXPECT_TRUE(lines[0].startsWith(start)) << lines[0].toStdString();
        EXPECT_TRUE(lines[1].isEmpty());
        // The code is looked for in all lines, so the check does not depend on how many lines the
        // engine's text takes up.
        EXPECT_TRUE(lines.contains(code)) << lines.join('|').toStdString();
        EXPECT_EQ(lines.last(), "Beim Speichern");
    }

    vt::test::TempDatabase db;
};

TEST_F(EngineErrorBoxTest, MissingParentRowIsNamedAboveTheEngineText)
{
    runShown(db.transaction(), "INSERT INTO KIND (ID, ELTERN_ID) VALUES (1, 2)");
    expectSentenceAboveEngineText("Den Eintrag, auf den sich diese Angabe bezieht",
                                  QString::number(isc_foreign_key));
}

TEST_F(EngineErrorBoxTest, RowChangedByAnotherWorkplaceIsALockConflict)
{
    // A second transaction on the same database takes the part of the other workplace.
    fb::Transaction other(&db.database());
    fb::Query first(&db.transaction());
    // The update writes the value already there, but the row still counts as changed. It must stay
    // uncommitted while the other transaction runs, or there would be no conflict.
    QuyExecSQL(first, "UPDATE ELTERN SET ID = 1");
    runShown(other, "UPDATE ELTERN SET ID = 1");
    // The engine reports this conflict under its deadlock code, so that is the number in the box.
    expectSentenceAboveEngineText("Die Daten werden gerade an einem anderen Arbeitsplatz",
                                  QString::number(isc_deadlock));
}

TEST_F(EngineErrorBoxTest, ReadOnlyDatabaseIsNamedAboveTheEngineText)
{
    // Firebird changes the access mode only while nobody else is connected, so the fixture's own
    // connection has to go first.
    db.database().detach();
    {
        // A read-only copy as the engine marks one.
        fb::Status status;
        // A parameter block: the version byte, then the tag, the length of its value and the value
        // itself, here one byte that switches read-only on.
        const char dpb[] = {isc_dpb_version1, isc_dpb_set_db_readonly, 1, 1};
        Firebird::IAttachment* attachment = fb::dispatcher()->attachDatabase(
            status.get(), db.path().toUtf8().constData(), sizeof dpb,
            reinterpret_cast<const unsigned char*>(dpb));
        // Checked before the attachment is used, since a failed call leaves nothing to detach.
        status.check();
        attachment->detach(status.get());
        status.check();
    }
    // The mode is stored in the database file, so the new ordinary connection finds it read-only
    // and the insert fails.
    db.database().attach(db.params());
    runShown(db.transaction(), "INSERT INTO ELTERN (ID) VALUES (2)");
    expectSentenceAboveEngineText("Die Datenbank ist schreibgeschützt",
                                  QString::number(isc_read_only_database));
}

} // namespace
