/*
 * Checks connections made ahead of need. attachAhead is given parameters, and the next attach of a
 * Database takes that connection over if its own parameters match, lets it go if they differ, and
 * reports the error if making it failed. The tests count user attachments in the engine's
 * monitoring tables, so a connection left behind shows as one too many.
 */
#include "base/fb/attach_ahead.h"
#include "base/fb/error.h"
#include "base/fb/query.h"
#include "base/fb/transaction.h"
#include "tests/support/temp_database.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

struct Seen
{
    QString user;
    int userAttachments = 0;
};

Seen look(fb::Database& db)
{
    // The monitoring tables give one snapshot per transaction, so every look needs a transaction
    // of its own to count afresh.
    fb::Transaction tr(&db);
    fb::Query q(&tr);
    q.setSql("SELECT TRIM(CURRENT_USER), (SELECT COUNT(*) FROM MON$ATTACHMENTS "
             "WHERE MON$SYSTEM_FLAG = 0) FROM RDB$DATABASE");
    q.execute();
    Seen seen{q.field(0).asString(), q.field(1).asInteger()};
    tr.commit();
    return seen;
}

// Each case leaves the database with no connection of its own, so that the only ones counted
// are the test's and one made ahead that was not let go.
TEST(FbAttachAheadTest, TheNextAttachTakesItOverOnlyWithTheSameParameters)
{
    vt::test::TempDatabase temp;
    temp.database().detach();
    const fb::ConnectionParams same = temp.params();

    fb::attachAhead(same);
    fb::Database db;
    db.attach(same);
    Seen seen = look(db);
    EXPECT_EQ(seen.user, same.user.toUpper());
    EXPECT_EQ(seen.userAttachments, 1);
    db.detach();

    fb::ConnectionParams other = same;
    other.user = QStringLiteral("OTTO");
    fb::attachAhead(same);
    db.attach(other);
    seen = look(db);
    EXPECT_EQ(seen.user, QStringLiteral("OTTO")) << "a different user gets his own connection";
    EXPECT_EQ(seen.userAttachments, 1) << "the connection made ahead is let go";
    db.detach();
}

TEST(FbAttachAheadTest, AFailureIsReportedByTheNextAttach)
{
    vt::test::TempDatabase temp;
    fb::ConnectionParams broken = temp.params();
    broken.database = temp.folder().file(QStringLiteral("kaputt.fdb"));
    QFile file(broken.database);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // 8192 letters x are no database header, so the engine must refuse the file.
    file.write(QByteArray(8192, 'x'));
    file.close();

    fb::attachAhead(broken);
    fb::Database db;
    EXPECT_THROW(db.attach(broken), fb::ServerError);
    db.attach(temp.params());
    // Unlike in the first case temp stays attached: 2 is its connection plus db's.
    EXPECT_EQ(look(db).userAttachments, 2);
}

} // namespace
