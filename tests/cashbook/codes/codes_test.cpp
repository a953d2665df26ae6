/*
 * Exports the category list to an XML file through the browser window, reads it back with the XML
 * helpers and compares it with the database. A second export to the same file then shows that the
 * key written for a category stays the same.
 */
#include "base/command_line.h"
#include "base/dates/program_date.h"
#include "base/instances.h"
#include "base/xml/xml_element.h"
#include "base/xml/xml_file.h"
#include "cashbook/codes/am_qiv_kategorie_browser.h"
#include "cashbook/codes/am_qiv_kategorie_eingabe.h"
#include "cashbook/codes/am_qiv_kostenstellen_browser.h"
#include "cashbook/codes/am_qiv_kostenstellen_eingabe.h"
#include "database/datenbank.h"
#include "framework/controls/db_text_edit.h"
#include "framework/controls/quy_key_combo_box.h"
#include "framework/forms/form_database.h"
#include "framework/forms/xml_helpers.h"
#include "tests/cashbook/codes/codes_fixture.h"
#include "tests/framework/mdi_fixture.h"
#include "tests/support/find_child.h"
#include "tests/support/recording_message_sink.h"
#include "tests/support/schema_database.h"
#include "tests/support/temp_dir.h"

#include <QPushButton>
#include <QTabWidget>
#include <QTimer>

using namespace vt::test;

namespace {

TEST_F(CodesTest, TheExportWritesWhatTheImportReadsAndKeepsItsGuids)
{
    QuyShowKategorien(&main());
    auto* window = main().findChild<Tam_qivKategorieBrowser*>();
    ASSERT_NE(window, nullptr);
    TempDir dir;
    const QString file = dir.file("kategorien.xml");
    EXPECT_EQ(window->ExportKategorien(file), 2);
    const QString guid = value("SELECT GUID FROM VQ_QIVKAT WHERE ID=5");
    // A GUID as text with braces has 38 characters: 32 hex digits, 4 hyphens and 2 braces.
    EXPECT_EQ(guid.size(), 38);

    std::unique_ptr<TZymXMLFile> xml;
    ASSERT_TRUE(QuyOpenXMLFile(xml, file, "EXPORT_VQ_QIVKAT"));
    TZymXmlElement* list = xml->Root()->FindChild("VQ_QIVKAT");
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->GetChildCount(), 2);
    const TZymXmlElement* first = list->GetChildElement(0);
    EXPECT_EQ(QuyXMLValue(first, "KURZ", {}), "Miete");
    // The angle brackets here and the ampersand below are markup in XML, so they come back intact
    // only if the writer escapes them and the reader undoes it.
    EXPECT_EQ(QuyXMLValue(first, "BEZ", {}), "Kaltmiete <2025>");
    EXPECT_EQ(QuyXMLValue(first, "GUID", {}), guid);
    EXPECT_EQ(QuyXMLValue(list->GetChildElement(1), "KURZ", {}), "Strom & Gas");

    // Exporting again must not give the row a new GUID.
    EXPECT_EQ(window->ExportKategorien(file), 2);
    EXPECT_EQ(value("SELECT GUID FROM VQ_QIVKAT WHERE ID=5"), guid);
}

} // namespace
