#include "base/fb/query.h"
#include "framework/forms/am_splash.h"
#include "tests/support/temp_database.h"

#include <QElapsedTimer>
#include <QProgressBar>
#include <QSet>
#include <gtest/gtest.h>

using namespace vt::test;

namespace {

// The bar values seen while statements run for the given time.
QSet<int> valuesWhileRunning(TempDatabase& db, const Tam_Splash& splash, int milliseconds)
{
    QSet<int> seen;
    QElapsedTimer timer;
    timer.start();
    fb::Query query(&db.transaction());
    query.setSql(QStringLiteral("SELECT 1 FROM RDB$DATABASE"));
    while (timer.elapsed() < milliseconds) {
        query.execute();
        seen.insert(splash.tacho->value());
    }
    query.close();
    return seen;
}

} // namespace

TEST(SplashProgress, BarMovesDuringDatabaseWorkAndCountsScriptLines)
{
    TempDatabase db;
    Tam_Splash splash;
    splash.ShowProgress();

    // A step without a count: the bar moves on its own, several times a second.
    splash.SetStatus(QStringLiteral("Datenbank initialisieren"));
    EXPECT_GE(valuesWhileRunning(db, splash, 700).size(), 4);

    // A script with a count: one step per line, no movement of its own.
    splash.ScriptName(QStringLiteral("Datenbank wird angelegt"));
    EXPECT_EQ(splash.Status(), QStringLiteral("Datenbank wird angelegt"));
    splash.ScriptStart(4);
    for (int i = 0; i < 3; ++i)
        splash.ScriptStep();
    EXPECT_EQ(valuesWhileRunning(db, splash, 250), QSet<int>{3});
    EXPECT_EQ(splash.tacho->maximum(), 4);

    // The next step forgets the count; a hidden window is left alone.
    splash.SetStatus(QStringLiteral("Datenbank Parameter lesen"));
    EXPECT_GE(valuesWhileRunning(db, splash, 350).size(), 2);
    splash.hide();
    EXPECT_EQ(valuesWhileRunning(db, splash, 250).size(), 1);
}
