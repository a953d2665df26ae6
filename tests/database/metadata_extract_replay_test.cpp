/*
 * Proves that the extracted metadata script is complete enough to rebuild a database. The script
 * of the suite database is written to a file, replayed by isql into an empty database and
 * extracted there a second time, and both scripts have to agree line by line. The empty database
 * is detached while the external tools work on it and attached again before the second extraction.
 */
#include "base/fb/database.h"
#include "base/fb/transaction.h"
#include "database/metadata_extract.h"
#include "tests/database/suite_database.h"
#include "tests/support/temp_database.h"

#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>

namespace vt::test {
namespace {

// An empty object name with ekDatabase asks for the whole database. Each call uses its own
// extractor, so no lines of an earlier run can slip in.
QStringList extractAll(fb::Database& database, fb::Transaction& transaction)
{
    TpFIBExtract extract;
    extract.setDatabase(&database);
    extract.setTransaction(&transaction);
    extract.ExtractMetadata(TpFIBExtract::ekDatabase, QString(), 0);
    return extract.items();
}

// The script of a database the program made replays into an empty database, and that one
// gives the same script again.
TEST(MetadataExtractReplay, ProgramDatabaseReplaysIntoAnEmptyOne)
{
    SuiteDatabase suite;
    const QStringList script = extractAll(suite.database(), suite.transaction());
    const QString text = script.join(u'\n');
    // Without this check two scripts that both lack a kind of object would still compare as equal.
    for (const char* part :
         {"CREATE DOMAIN VQ_ID AS INTEGER;", "CREATE TABLE VQ_PAR (", "CREATE GENERATOR VQ_PAR;",
          "CREATE EXCEPTION VQ_ERROR_BEIMON", "FOREIGN KEY", "CREATE PROCEDURE", "CREATE TRIGGER",
          "CREATE INDEX", "GRANT "})
        EXPECT_TRUE(text.contains(QLatin1String(part))) << part;

    TempDatabase empty;
    empty.database().detach();
    QFile file(empty.folder().file(QStringLiteral("metadata.sql")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The join puts no line break after the last line, so one is added to finish the script.
    file.write(text.toUtf8() + '\n');
    file.close();
    // Without a flush after every statement's commit the replay takes seconds, not minutes.
    ASSERT_EQ(QProcess::execute(QStringLiteral("gfix"),
                                {QStringLiteral("-user"), QStringLiteral("SYSDBA"),
                                 QStringLiteral("-write"), QStringLiteral("async"), empty.path()}),
              0);
    QProcess isql;
    // With -bail isql stops at the first failing statement and the exit code shows it. The
    // character set has to match the UTF-8 bytes written above.
    isql.start(QStringLiteral("isql-fb"),
               {QStringLiteral("-q"), QStringLiteral("-bail"), QStringLiteral("-ch"),
                QStringLiteral("UTF8"), QStringLiteral("-user"), QStringLiteral("SYSDBA"),
                QStringLiteral("-i"), file.fileName(), empty.path()});
    // Waits up to five minutes; the default of QProcess is 30 seconds.
    ASSERT_TRUE(isql.waitForFinished(300000));
    EXPECT_EQ(isql.exitCode(), 0) << isql.readAllStandardError().toStdString();

    empty.database().attach(empty.params());
    const QStringList again = extractAll(empty.database(), empty.transaction());
    // Equal sizes are required first, so the index below is valid in both lists. The loop then
    // stops at the first line that differs.
    ASSERT_EQ(again.size(), script.size());
    for (qsizetype i = 0; i < script.size(); ++i)
        ASSERT_EQ(again[i], script[i]) << "line " << i;
}

} // namespace
} // namespace vt::test
