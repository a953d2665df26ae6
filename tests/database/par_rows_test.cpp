/*
 * Checks how ParRows reads and changes the named settings in VQ_PAR. Every change goes through the
 * class, and the table is then read directly with SQL, so that a wrong value cannot be hidden by a
 * matching mistake in reading.
 */
#include "database/par_rows.h"
#include "tests/database/suite_database.h"

#include <gtest/gtest.h>

namespace {

using vt::test::SuiteDatabase;

// Sorted by name, so the comparison does not depend on the storage order.
const QString Stored = QStringLiteral("SELECT NAME, WERT FROM VQ_PAR ORDER BY NAME");

TEST(ParRows, ReadsInsertsUpdatesAndDeletesByName)
{
    SuiteDatabase db;
    ParRows rows(db.transaction());
    // A missing row gives no value at all, unlike a row with an empty value.
    EXPECT_FALSE(rows.value(QStringLiteral("A")).has_value());

    // insert() returns the ID of the new row; the next insert gets the following number.
    const int first = rows.insert(QStringLiteral("A"), QStringLiteral("1"));
    EXPECT_EQ(rows.insert(QStringLiteral("B"), QString()), first + 1);
    EXPECT_EQ(rows.value(QStringLiteral("A")), QStringLiteral("1"));
    // An empty value is stored as NULL and reads as the empty text.
    EXPECT_EQ(rows.value(QStringLiteral("B")), QString());
    EXPECT_EQ(db.rows(Stored), (QList<QStringList>{{"A", "1"}, {"B", "<null>"}}));

    struct Case
    {
        const char* name;
        const char* value;
        ParRows::Unchanged unchanged;
        bool written;
        const char* stored;
    };
    // The cases build on each other, each starting from what the previous one stored. Skip ignores
    // surrounding spaces, so " 1 " equals the stored "1"; Write stores it with its spaces. C has
    // no row yet and is inserted.
    const Case cases[] = {
        {"A", " 1 ", ParRows::Unchanged::Skip, false, "1"},
        {"A", " 1 ", ParRows::Unchanged::Write, true, " 1 "},
        {"A", "a", ParRows::Unchanged::Skip, true, "a"},
        // Letter case counts: folder paths differ by it.
        {"A", "A", ParRows::Unchanged::Skip, true, "A"},
        {"A", "", ParRows::Unchanged::Skip, true, "<null>"},
        {"A", "  ", ParRows::Unchanged::Write, true, "<null>"},
        {"C", "neu", ParRows::Unchanged::Skip, true, "neu"},
    };
    for (const Case& c : cases) {
        const QString name = QString::fromUtf8(c.name);
        EXPECT_EQ(rows.write(name, QString::fromUtf8(c.value), c.unchanged), c.written)
            << c.name << " " << c.value;
        EXPECT_EQ(db.value(QStringLiteral("SELECT WERT FROM VQ_PAR WHERE NAME = '%1'").arg(name)),
                  QString::fromUtf8(c.stored))
            << c.name << " " << c.value;
    }

    rows.remove(QStringLiteral("A"));
    // Removing an unknown name is allowed and changes nothing.
    rows.remove(QStringLiteral("FEHLT"));
    EXPECT_EQ(db.rows(Stored), (QList<QStringList>{{"B", "<null>"}, {"C", "neu"}}));
}

} // namespace
