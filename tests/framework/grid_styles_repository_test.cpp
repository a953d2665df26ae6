/*
 * Converts Windows colour integers to Qt colours and back, then checks a style object that hands
 * out named styles and styles looked up by an id tag. Text colour for group styles is worked out
 * from the background, while staff styles take both colours from the caller. The id styles can be
 * added by direct calls or arrive through the shared cache behind objectColors(), and a test that
 * fills that cache empties it again. Money texts and flat borders are checked as stand-alone
 * helpers.
 */
#include "base/fb/query.h"
#include "base/ui/windows_color.h"
#include "framework/styles/grid_styles.h"
#include "services/cache/object_colors.h"
#include "tests/support/schema_database.h"

#include <QGroupBox>
#include <QGuiApplication>
#include <QPalette>
#include <gtest/gtest.h>

namespace {

TEST(WindowsColor, ValuesAreBlueGreenRedAndSystemColoursFollowThePalette)
{
    // The lowest byte is red, so 0x0000FF is pure red. In the next value F0 is blue, CA is green
    // and A6 is red.
    EXPECT_EQ(QuyColorToQColor(0x0000FF), QColor(255, 0, 0));
    EXPECT_EQ(QuyColorToQColor(0xF0CAA6), QColor(0xA6, 0xCA, 0xF0)); // clSkyBlue
    EXPECT_EQ(QuyQColorToColor(QColor(0x12, 0x34, 0x56)), 0x563412);
    // A top byte of 0xFF marks a system colour, and the low byte is its index. The cast is needed
    // because the literal does not fit a signed int.
    EXPECT_EQ(QuyColorToQColor(int(0xFF000018u)), QGuiApplication::palette().toolTipBase().color());
    EXPECT_EQ(QuyColorToQColor(int(0xFF000003u)), QColor(0xBF, 0xCD, 0xDB)); // clInactiveCaption
    // No colour gives an invalid QColor, so callers must test isValid() before painting with it.
    EXPECT_FALSE(QuyColorToQColor(0x1FFFFFFF).isValid());                    // clNone
}

TEST(GridStyles, NamedStylesSetOnlyWhatTheyName)
{
    Td_cxStyle styles;
    EXPECT_EQ(styles.cxStyleRepository1.Count(), 13);
    // The lookup returns the same object as the member, not a copy, so a change through one is
    // seen through the other.
    EXPECT_EQ(styles.cxStyleRepository1.FindByName("cxStyle_Fehler"), styles.cxStyle_Fehler);
    EXPECT_EQ(styles.cxStyle_Fehler->Color, QColor(Qt::red));
    EXPECT_EQ(styles.cxStyle_Fehler->TextColor, QColor(Qt::white));
    // A property that was not set tests as false, which differs from being set to black or to a
    // default font.
    EXPECT_FALSE(styles.cxStyle_Normal->Color || styles.cxStyle_Normal->TextColor ||
                 styles.cxStyle_Normal->Font);
    EXPECT_EQ(styles.cxStyle_QivNegativ->TextColor, QColor(Qt::red));
    EXPECT_FALSE(styles.cxStyle_QivNegativ->Color);
    // The next two lines dereference Font, so the test has to stop here if it is unset.
    ASSERT_TRUE(styles.cxStyle_DTA_Jahresabschluss->Font);
    EXPECT_TRUE(styles.cxStyle_DTA_Jahresabschluss->Font->bold());
    EXPECT_EQ(styles.cxStyle_DTA_Jahresabschluss->Font->pixelSize(), 11);

    ASSERT_NE(styles.EditItem("cxEdit_HHKomma"), nullptr);
    EXPECT_EQ(styles.EditItem("cxEdit_HHKomma")->DisplayFormat, ",0.00;-,0.00");
    EXPECT_TRUE(styles.EditItem("cxEdit_Rechts")->Alignment & Qt::AlignRight);
    EXPECT_EQ(styles.EditItem("cxEdit_Links"), nullptr);
}

TEST(GridStyles, GroupStylesReadableOnTheirColourAndFoundByTheCurrentIds)
{
    Td_cxStyle styles;
    styles.AddGruppenStyle(7, 0xFFFFFF);
    // In blue-green-red order 0x80 is the blue byte, which gives QColor(0, 0, 0x80); that is dark,
    // so the text turns white.
    styles.AddGruppenStyle(8, 0x800000); // navy
    EXPECT_EQ(styles.cxStyleGruppen.FindByTag(7)->TextColor, QColor(Qt::black));
    EXPECT_EQ(styles.cxStyleGruppen.FindByTag(8)->TextColor, QColor(Qt::white));
    EXPECT_EQ(styles.cxStyleGruppen.FindByTag(8)->Color, QColor(0, 0, 0x80));

    // Clearing drops the old ids altogether: tag 7 is no longer found, and the next add makes the
    // count 1, not 3.
    styles.ClearGruppenStyles();
    styles.AddGruppenStyle(9, 0x00FFFF);
    EXPECT_EQ(styles.cxStyleGruppen.FindByTag(7), nullptr);
    EXPECT_EQ(styles.cxStyleGruppen.Count(), 1);
    EXPECT_EQ(styles.cxStyleGruppen.FindByTag(9)->TextColor, QColor(Qt::black));

    styles.AddKalstaStyle(3, 0x000000);
    EXPECT_EQ(styles.cxStyleKalsta.FindByTag(3)->TextColor, QColor(Qt::white));
    styles.ClearKalstaStyles();
    EXPECT_EQ(styles.cxStyleKalsta.Count(), 0);

    // Staff styles keep both colours as given.
    styles.AddMitarbeiterStyle(11, 0xFFFFFF, 0xFFFFFF);
    // White on white stays as it is, so no contrast colour is worked out for staff.
    EXPECT_EQ(styles.cxStyleMitarbeiter.FindByTag(11)->TextColor, QColor(Qt::white));
    styles.ClearMitarbeiterStyles();
    EXPECT_EQ(styles.cxStyleMitarbeiter.FindByTag(11), nullptr);
}

TEST(GridStyles, StylesFollowTheColoursTheCacheLoads)
{
    Td_cxStyle styles;
    // The style object exists before the colours are set, so this shows that later cache changes
    // reach a living object.
    objectColors().setColors(ObjectColors::Kind::Gruppen, {{7, 0x800000}});
    // After the id come the background and then the text colour; 0x0000FF is red, as checked
    // below.
    objectColors().setColors(ObjectColors::Kind::Mitarbeiter, {{11, 0x00FF00, 0x0000FF}});
    ASSERT_EQ(styles.cxStyleGruppen.Count(), 1);
    EXPECT_EQ(styles.cxStyleGruppen.FindByTag(7)->TextColor, QColor(Qt::white));
    ASSERT_NE(styles.cxStyleMitarbeiter.FindByTag(11), nullptr);
    EXPECT_EQ(styles.cxStyleMitarbeiter.FindByTag(11)->TextColor, QColor(Qt::red));

    // An empty list removes the styles made from the cache and leaves nothing behind for later
    // tests.
    objectColors().setColors(ObjectColors::Kind::Gruppen, {});
    objectColors().setColors(ObjectColors::Kind::Mitarbeiter, {});
    EXPECT_EQ(styles.cxStyleGruppen.Count(), 0);
    EXPECT_EQ(styles.cxStyleMitarbeiter.Count(), 0);
}

TEST(GridStyles, AutomaticStaffTextColourReadsBetterOnTheBackground)
{
    vt::test::SchemaDatabase db;
    db.execute("INSERT INTO VQ_ADR (ID, ART, KURZ) VALUES (5, 'M', 'Maria')");
    db.execute("INSERT INTO VQ_ADR (ID, ART, KURZ) VALUES (6, 'M', 'Mona')");
    fb::Query q(&db.transaction());
    SetAdrVFarbeAuto(q, 5, 0x0000FF, 51); // red: white text reads better
    SetAdrVFarbeAuto(q, 6, 0x00FFFF, 51); // yellow: black
    // The order by address id puts the red row (5) before the yellow one (6); without it the two
    // field checks could meet the wrong row.
    q.setSql("SELECT BEZ, VGFARBE FROM VQ_ADR_V WHERE ART_ID=51 ORDER BY ADR_ID");
    q.execute();
    // BEZ holds the background name and then the text name, both ended by a semicolon. VGFARBE
    // holds the text colour as a number: 0xFFFFFF for white, 0 for black.
    EXPECT_EQ(q.field(0).asString(), "clRed;clWhite;");
    EXPECT_EQ(q.field(1).asInteger(), 0xFFFFFF);
    q.next();
    EXPECT_EQ(q.field(0).asString(), "clYellow;clBlack;");
    EXPECT_EQ(q.field(1).asInteger(), 0);
    q.close();
}

TEST(GridStyles, MoneyCellsShowGroupedAmountsAndNothingForZero)
{
    struct Case
    {
        const char* text;
        const char* shown;
    };
    // The comma is the decimal sign and the dot groups thousands. Zero in either spelling, text
    // that is no number and empty text all show as nothing.
    for (const Case& c : {Case{"4321,5", "4.321,50"}, Case{"0", ""}, Case{"0,00", ""},
                          Case{"-12", "-12,00"}, Case{"kein Betrag", ""}, Case{"", ""}}) {
        QString text = c.text;
        // The text is changed in place, so each case works on its own QString and keeps c.text for
        // the failure message.
        Td_cxStyle::CurrencyDisplayText(text);
        EXPECT_EQ(text, c.shown) << c.text;
    }
}

TEST(GridStyles, FlatBorderOnlyForGroupBoxesAndEdits)
{
    Td_cxStyle styles;
    QGroupBox box;
    styles.SetFlatBorder(&box);
    EXPECT_TRUE(box.isFlat());
    // A plain widget is left alone, seen here by its style sheet staying empty.
    QWidget other;
    styles.SetFlatBorder(&other);
    EXPECT_TRUE(other.styleSheet().isEmpty());
}

} // namespace
