/*
 * Checks the helpers that read escaped text from XML files and those that keep the visibility of
 * widgets in the program's INI file. The file tests write their input into the fixture's directory
 * and read it back through QuyOpenXMLFile; failures are read off the recorded messages. The
 * visibility test saves, turns the states round and loads them again.
 */
#include "base/xml/xml_file.h"
#include "framework/forms/layout_visibility.h"
#include "framework/forms/xml_helpers.h"
#include "tests/framework/program_ini_fixture.h"
#include "tests/support/recording_message_sink.h"

#include <QGroupBox>
#include <QLabel>

using namespace vt::test;

using XmlHelpersTest = ProgramIniTest;

TEST(QuyXMLUnescape, EveryEscapeWhereverItStands)
{
    // The underscores on both sides belong to the escape, so "_UND_" as a whole becomes "&", at
    // each place it occurs.
    EXPECT_EQ(QuyXMLUnescape("A_UND_B_UND_C"), "A&B&C");
    EXPECT_EQ(QuyXMLUnescape("x_UNGLEICH_y_KLEINERALS_z_GROESSERALS_"), "x<>y<z>");
    EXPECT_EQ(QuyXMLUnescape("1_CRLF_2_TAB_3_ANFUEHR_"), "1\r\n2\t3\"");
    // Escapes are matched with their case: in small letters the text passes unchanged.
    EXPECT_EQ(QuyXMLUnescape("_und_"), "_und_");
}

TEST_F(XmlHelpersTest, OpenReportsMissingAndBrokenFiles)
{
    std::unique_ptr<TZymXMLFile> xml;
    EXPECT_FALSE(QuyOpenXMLFile(xml, dir_.file("fehlt.xml"), "EXPORT_VQ_QIVKAT"));
    EXPECT_EQ(recordedMessages().count(), 1);

    QFile broken(dir_.file("kaputt.xml"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    // A is never closed, so this file can be opened but not parsed, unlike the missing one above.
    broken.write("<EXPORT_VQ_QIVKAT><A></EXPORT_VQ_QIVKAT>");
    broken.close();
    EXPECT_FALSE(QuyOpenXMLFile(xml, broken.fileName(), "EXPORT_VQ_QIVKAT"));
    // After a failed open the caller's pointer is empty.
    EXPECT_EQ(xml, nullptr);
    EXPECT_EQ(recordedMessages().last().text(),
              "Die XML-Datei " + broken.fileName() +
                  "\r ist fehlerhaft und kann nicht ausgewertet werden.");

    TZymXMLFile source("EXPORT_VQ_QIVKAT");
    TZymXmlElement* item = source.Add(source.Root(), "KAT");
    item->SetAttr("KURZ", "  Miete_UND_Nebenkosten ");
    source.SaveToFile(dir_.file("gut.xml"));
    ASSERT_TRUE(QuyOpenXMLFile(xml, dir_.file("gut.xml"), "EXPORT_VQ_QIVKAT"));
    TZymXmlElement* read = xml->ElementByName("KAT");
    ASSERT_NE(read, nullptr);
    // The value comes back unescaped and without its outer blanks: "  Miete_UND_Nebenkosten " is
    // read as "Miete&Nebenkosten".
    EXPECT_EQ(QuyXMLValue(read, "KURZ", "-"), "Miete&Nebenkosten");
    // BEZ was not written, so the default given as the last argument is returned.
    EXPECT_EQ(QuyXMLValue(read, "BEZ", "-"), "-");
}

TEST_F(XmlHelpersTest, LayoutVisibilityRoundTrip)
{
    QWidget root;
    auto* group = new QGroupBox(&root);
    group->setObjectName("grp");
    auto* inner = new QLabel(group);
    inner->setObjectName("inner");
    auto* shown = new QLabel(&root);
    shown->setObjectName("shown");
    inner->hide();
    QuySaveLayoutVisibility("Spalten", &root);
    // The object name is the key; 1 stands for hidden and 2 for shown, so the default 0 would
    // reveal that nothing was stored.
    EXPECT_EQ(ProgramIni().ReadInteger("Spalten", "inner", 0), 1);
    EXPECT_EQ(ProgramIni().ReadInteger("Spalten", "shown", 0), 2);

    // Both states are reversed, so the loading has to change each widget to pass.
    inner->show();
    shown->hide();
    QuyLoadLayoutVisibility("Spalten", &root);
    EXPECT_TRUE(inner->isHidden());
    EXPECT_FALSE(shown->isHidden());

    EXPECT_TRUE(QuyUpdateGroupVisibility(&root, true));
    EXPECT_TRUE(group->isHidden()); // its only item is hidden
}
