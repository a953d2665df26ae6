#include "base/fb/error.h"
#include "base/fb/query.h"
#include "base/fb/services.h"
#include "tests/support/temp_database.h"

#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

TEST(FbServicesTest, BackupAndRestoreGiveTheSameRows)
{
    vt::test::TempDatabase db;
    db.execute("CREATE TABLE T (ID INTEGER NOT NULL PRIMARY KEY, NAME VARCHAR(20))");
    db.execute("INSERT INTO T VALUES (1, 'Öß€ł')");
    db.execute("INSERT INTO T VALUES (2, NULL)");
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
    q.setSql("SELECT MON$PAGE_SIZE FROM MON$DATABASE");
    q.execute();
    EXPECT_EQ(q.field(0).asInteger(), 4096);

    fb::ConnectionParams missing = db.params();
    missing.database = db.folder().file("fehlt.fdb");
    EXPECT_THROW(fb::services::backup(missing, gbk), fb::ServerError);
}

TEST(FbServicesTest, ServerPropertiesOfTheEmbeddedEngine)
{
    const fb::ServerProperties properties = fb::services::serverProperties({});
    EXPECT_TRUE(properties.serverVersion.contains("Firebird 3"))
        << properties.serverVersion.toStdString();
    EXPECT_FALSE(properties.implementation.isEmpty());
    EXPECT_FALSE(properties.rootDirectory.isEmpty());
}

} // namespace
