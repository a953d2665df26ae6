/*
 * Pins the built-in code tables, their stored order and the lookups over them, along with the SQL
 * texts for the settings. Row counts and a few picked rows act as a guard against rows being lost
 * or sorted anew. The lookup tests mainly fix what happens for ids and codes that have no entry.
 */
#include "base/constant_tables.h"
#include "base/db/sql_quotes.h"

#include <gtest/gtest.h>
#include <set>

TEST(ConstantTables, TableNamesFollowGeneratorOrder)
{
    const auto names = QuyTableNames();
    ASSERT_EQ(names.size(), 147u);
    EXPECT_EQ(names.front(), QStringLiteral("VQ_PAR"));
    EXPECT_EQ(names.back(), QStringLiteral("VQ_WVUSER"));
    // A set drops duplicates, so an equal size proves that the 147 names are distinct.
    EXPECT_EQ(std::set<QString>(names.begin(), names.end()).size(), 147u);
}

TEST(ConstantTables, RowCountsAndStoredOrder)
{
    EXPECT_EQ(Adressarten().size(), 25u);
    EXPECT_EQ(Adressarten()[20].code, u'V'); // U stands after V
    EXPECT_EQ(Adressarten()[21].code, u'U');
    EXPECT_EQ(LogbuchCodes().size(), 22u);
    EXPECT_EQ(LogbuchCodes()[3].caption, QStringLiteral("Tägliche Aktualisierun"));
    EXPECT_EQ(BeizahlCalcModi().size(), 8u);
    EXPECT_EQ(BeitabCalcModi().size(), 10u);
    EXPECT_EQ(BVCalcModi().size(), 12u);
    EXPECT_EQ(HamburgerBeitragsarten().size(), 50u);
    EXPECT_EQ(MVSchluesselPaedagogisch().size(), 23u);
    EXPECT_EQ(MVSchluesselSonstige().size(), 3u);
    EXPECT_EQ(UniversTitel().size(), 69u);
    EXPECT_EQ(StatkDimensionen().size(), 16u);
    // The first row carries code 15, so the position in the table says nothing about the code.
    EXPECT_EQ(StatkDimensionen().front().code, 15);

    const auto& hh = HamburgerBeitragsarten()[21];
    // The code is stored padded with blanks to ten characters; a comparison with the bare "F1_05"
    // would fail.
    EXPECT_EQ(hh.careCode, QStringLiteral("F1_05     "));
    EXPECT_EQ(hh.caption, QStringLiteral("Frühförderung Stufe 1  5 Stunden"));
    EXPECT_EQ(hh.hours, Currency(5));
}

TEST(ConstantTables, RegionLookups)
{
    EXPECT_EQ(RegionalisierungIdByCode(QStringLiteral("SN"), 0), 13);
    // The second argument is returned when the code is not found. The lookup respects case, so
    // "bw" gives the fallback 7.
    EXPECT_EQ(RegionalisierungIdByCode(QStringLiteral("bw"), 7), 7);
    EXPECT_EQ(RegionalisierungNameById(0), QStringLiteral("BW"));
    EXPECT_EQ(RegionalisierungNameById(13), QStringLiteral("Sachsen"));
    EXPECT_EQ(RegionalisierungNameById(1), QStringLiteral("Baden Würtemberg"));
    // Ids 1 to 16 map to an index one lower, as in 14 to 13. Ids outside that range, here 0 and
    // 17, fall back to 12, the index of id 13.
    const int expected[][2] = {{1, 0}, {12, 11}, {13, 12}, {0, 12}, {14, 13}, {16, 15}, {17, 12}};
    for (const auto& [id, index] : expected)
        EXPECT_EQ(RegionalisierungIdToBundesland(id), index) << id;
}

TEST(ConstantTables, SmallLookups)
{
    // Id 70 exists although the table has 69 rows, so the lookup must search by id and cannot use
    // it as a position.
    EXPECT_EQ(UniversTitelText(70), QStringLiteral("Unterlagenart zum Kind"));
    EXPECT_EQ(UniversTitelText(11), QStringLiteral("Zahlart"));
    EXPECT_EQ(UniversTitelText(37), QStringLiteral("Statistik Betreuungszeit"));
    // An id without a row gives an empty text, and the record lookup gives a record whose id is 0.
    EXPECT_EQ(UniversTitelText(46), QString());
    EXPECT_EQ(UniversTitelRecordById(46).id, 0);
    EXPECT_EQ(UniversTitelRecordById(1).keyWord, QStringLiteral("STAATSANG"));
    EXPECT_EQ(EssengeldModusText(0), QString());
    EXPECT_EQ(EssengeldModusText(5), QStringLiteral("Essengeld aus Anwesenheit (ohne BV)"));
    // Only the exact single letter matches: neither lower case nor a longer text made of letters
    // is accepted.
    EXPECT_TRUE(IsPosArtVGH(QStringLiteral("G")));
    EXPECT_FALSE(IsPosArtVGH(QStringLiteral("g")));
    EXPECT_FALSE(IsPosArtVGH(QStringLiteral("VG")));
}

TEST(ConstantTables, SettingsStatementsTakeTheirValuesAsParameters)
{
    // Names and values never become part of the SQL text: the statements carry parameters only.
    for (const QString& sql : {ParSelectSql(), ParUpdateSql(), ParInsertSql()}) {
        EXPECT_TRUE(sql.contains(QStringLiteral(":NAME"))) << sql.toStdString();
        EXPECT_FALSE(sql.contains(u'\'')) << sql.toStdString();
    }
    EXPECT_TRUE(ParUpdateSql().contains(QStringLiteral(":WERT")));
    EXPECT_TRUE(ParInsertSql().contains(QStringLiteral(":ID")));
}
