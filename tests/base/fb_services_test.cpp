/*
 * Checks backup, restore and server properties on databases made without a server, and the file
 * modes and folder checks that keep a user's data private. The service tests start from a
 * TempDatabase, detach it, back it up into its folder and restore it beside the original. The lock
 * folder test needs no database: it offers good and bad folders to the check and expects fb::Error
 * for the bad ones.
 */
#include "base/fb/client.h"
#include "base/fb/error.h"
#include "base/fb/query.h"
#include "base/fb/services.h"
#include "tests/support/temp_database.h"
#include "tests/support/temp_dir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

TEST(FbServicesTest, BackupAndRestoreGiveTheSameRows)
{
    vt::test::TempDatabase db;
    db.execute("CREATE TABLE T (ID INTEGER NOT NULL PRIMARY KEY, NAME VARCHAR(20))");
    db.execute("INSERT INTO T VALUES (1, 'Öß€ł')");
    db.execute("INSERT INTO T VALUES (2, NULL)");
    // The service opens the file itself, so the test gives up its own connection first.
    db.database().detach();

    const QString gbk = db.folder().file("sicherung.gbk");
    QStringList lines;
    fb::services::backup(db.params(), gbk,
                         {true, [&](const QString& line) { lines.append(line); }});
    EXPECT_TRUE(QFileInfo(gbk).size() > 0);
    EXPECT_FALSE(lines.isEmpty());

    fb::ConnectionParams target = db.params();
    target.database = db.folder().file("zurueck.fdb");
    fb::services::restore(gbk, target);
    // The default mode refuses a target that exists; Replace overwrites it. The rows read below
    // therefore come from the last restore.
    EXPECT_THROW(fb::services::restore(gbk, target), fb::ServerError);
    fb::services::restore(gbk, target, fb::services::RestoreMode::Replace);

    fb::Database restored;
    restored.attach(target);
    fb::Transaction tr(&restored);
    fb::Query q(&tr);
    q.setSql("SELECT ID, NAME FROM T ORDER BY ID");
    q.execute();
    EXPECT_EQ(q.field(1).asString(), QStringLiteral("Öß€ł"));
    q.next();
    EXPECT_TRUE(q.field(1).isNull());
    EXPECT_FALSE(q.next());
    // The page size has to survive the round trip as well as the rows.
    q.setSql("SELECT MON$PAGE_SIZE FROM MON$DATABASE");
    q.execute();
    EXPECT_EQ(q.field(0).asInteger(), 4096);

    fb::ConnectionParams missing = db.params();
    missing.database = db.folder().file("fehlt.fdb");
    EXPECT_THROW(fb::services::backup(missing, gbk), fb::ServerError);
}

TEST(FbServicesTest, CreatedAndRestoredDatabasesAndBackupsAreTheUsersAlone)
{
    vt::test::TempDatabase db; // made by the embedded engine
    // A failed stat gives 0, which never equals 0600, so a missing file fails the check instead of
    // passing unnoticed.
    const auto mode = [](const QString& path) {
        struct stat info = {};
        return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode & 0777 : 0u;
    };
    EXPECT_EQ(mode(db.params().database), 0600u);
    db.database().detach();

    const QString gbk = db.folder().file("sicherung.gbk");
    fb::services::backup(db.params(), gbk);
    EXPECT_EQ(mode(gbk), 0600u);
    fb::ConnectionParams target = db.params();
    target.database = db.folder().file("zurueck.fdb");
    fb::services::restore(gbk, target);
    EXPECT_EQ(mode(target.database), 0600u);
}

TEST(FbLockFolder, OnlyTheUsersOwnPrivateFolderIsTaken)
{
    vt::test::TempDir dir;
    // The first call creates the folder with mode 0700, the second must accept the one it finds.
    const QString fresh = dir.path() + QStringLiteral("neu");
    EXPECT_NO_THROW(fb::checkOwnLockFolder(fresh));
    struct stat info = {};
    ASSERT_EQ(::stat(QFile::encodeName(fresh).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    EXPECT_NO_THROW(fb::checkOwnLockFolder(fresh));

    // Open to others with mode 0707, though owned by the user.
    const QString open = dir.path() + QStringLiteral("offen");
    ASSERT_TRUE(QDir().mkdir(open));
    ASSERT_TRUE(QFile::setPermissions(open, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                QFile::ReadOther | QFile::WriteOther |
                                                QFile::ExeOther));
    // The link leads to the folder accepted above, so a refusal can only be due to the link
    // itself.
    const QString link = dir.path() + QStringLiteral("verweis");
    ASSERT_TRUE(QFile::link(fresh, link));
    const QString file = dir.path() + QStringLiteral("datei");
    QFile(file).open(QIODevice::WriteOnly);
    QStringList refused = {open, link, file};
    // Only root may give a folder away. Its mode stays private, so the owner alone is the reason
    // for the refusal.
    if (::geteuid() == 0) {
        const QString foreign = dir.path() + QStringLiteral("fremd");
        ASSERT_TRUE(QDir().mkdir(foreign, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        ASSERT_EQ(::chown(QFile::encodeName(foreign).constData(), 65534, 65534), 0);
        refused += foreign;
    }
    for (const QString& path : refused)
        EXPECT_THROW(fb::checkOwnLockFolder(path), fb::Error) << path.toStdString();
}

TEST(FbServicesTest, ServerPropertiesOfTheEmbeddedEngine)
{
    // Empty parameters name no server, so the engine loaded into the process answers.
    const fb::ServerProperties properties = fb::services::serverProperties({});
    EXPECT_TRUE(properties.serverVersion.contains("Firebird 3"))
        << properties.serverVersion.toStdString();
    EXPECT_FALSE(properties.implementation.isEmpty());
    EXPECT_FALSE(properties.rootDirectory.isEmpty());
}

} // namespace
