/*
 * Builds small documents in memory, writes them as a string list, a file or a stream, and compares
 * the text or reads it back with a second document object. A document has two layouts, switched by
 * SetExtVersion: values as attributes of their element, or as child elements. The first test fixes
 * the exact text of both, and the second shows that either one reads back to the same tree. The
 * last covers writing to a stream and a document without content.
 */
#include "base/xml/xml_file.h"
#include "tests/support/temp_dir.h"

#include <QBuffer>
#include <QFile>
#include <gtest/gtest.h>

namespace {

// Each name here meets a different naming rule of the writer: blank and dot turn into underscores
// (Kat_Nr_1), the umlaut does too (_rger), and an empty name is written as Item. A null parent
// puts the element directly below the root.
void fill(TZymXMLFile& doc)
{
    TZymXmlElement* root = doc.Root();
    root->SetAttr(QStringLiteral("Version"), QStringLiteral("5.2"));
    TZymXmlElement* item = doc.Add(nullptr, QStringLiteral("Kat Nr.1"));
    // Holds all five characters that XML escapes plus a CR LF pair, which the expected texts show
    // reduced to a single CR.
    item->SetAttr(QStringLiteral("Text"), QStringLiteral("a \"b\" & <c> 'd'\r\nzwei"));
    doc.Add(item, QStringLiteral("Ärger"));
    doc.Add(nullptr, QString());
}

} // namespace

TEST(XmlWriter, WritesBothLayouts)
{
    TZymXMLFile doc(QStringLiteral("Root"));
    fill(doc);
    doc.AddHeader(QStringLiteral("<!-- header -->"));
    QStringList lines;
    doc.SaveToStrings(lines);
    EXPECT_EQ(lines, (QStringList{
                         QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"),
                         QStringLiteral("<!-- header -->"),
                         QStringLiteral("<Root Version=\"5.2\">"),
                         QStringLiteral("  <Kat_Nr_1 Text=\"a &quot;b&quot; &amp; &lt;c&gt; "
                                        "&apos;d&apos;\rzwei\">"),
                         QStringLiteral("    <_rger/>"),
                         QStringLiteral("  </Kat_Nr_1>"),
                         QStringLiteral("  <Item/>"),
                         QStringLiteral("</Root>"),
                     }));

    doc.SetExtVersion(true);
    // The list still holds the first result. Finding the root at index 2 again shows that saving
    // replaces the old lines and that the added header stays with the document.
    doc.SaveToStrings(lines);
    // In this layout Version and Text become elements ahead of the real children, and the
    // childless _rger gets a start tag instead of the short form.
    EXPECT_EQ(lines.mid(2, 5), (QStringList{
                                   QStringLiteral("<Root>"),
                                   QStringLiteral("  <Version>5.2</Version>"),
                                   QStringLiteral("  <Kat_Nr_1>"),
                                   QStringLiteral("    <Text>a &quot;b&quot; &amp; &lt;c&gt; "
                                                  "&apos;d&apos;\rzwei</Text>"),
                                   QStringLiteral("    <_rger>"),
                               }));
}

TEST(XmlWriter, FileRoundTripsThroughTheReader)
{
    vt::test::TempDir dir;
    for (const bool ext : {false, true}) {
        TZymXMLFile doc(QStringLiteral("Root"));
        doc.SetExtVersion(ext);
        TZymXmlElement* a = doc.Add(nullptr, QStringLiteral("A"));
        a->SetAttr(QStringLiteral("Name"), QStringLiteral("Grüße & <mehr>"));
        a->SetAttr(QStringLiteral("Zahl"), QStringLiteral("12"));
        doc.Add(a, QStringLiteral("B"))->SetAttr(QStringLiteral("x"), QStringLiteral("1"));
        doc.SaveToFile(dir.file(QStringLiteral("a.xml")), QStringLiteral("style.xsl"),
                       QStringLiteral("Kommentar -- <1>"));

        QFile file(dir.file(QStringLiteral("a.xml")));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        // The file begins with the UTF-8 byte order mark, and the comment comes before the XML
        // declaration. Angle brackets in the comment are escaped while its double hyphen stays.
        EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF<!--Kommentar -- &lt;1&gt;-->\n<?xml "));
        EXPECT_TRUE(bytes.contains("<?xml-stylesheet type=\"text/xsl\" href=\"style.xsl\"?>"));

        TZymXMLFile back(QStringLiteral("Root"));
        back.LoadFromFile(dir.file(QStringLiteral("a.xml")), true);
        // Written as A and Name but looked up as a and name, so lookup after this load must not
        // depend on case.
        const TZymXmlElement* readA = back.Root()->GetChildByName(QStringLiteral("a"));
        ASSERT_TRUE(readA) << ext;
        EXPECT_EQ(readA->GetAttr(QStringLiteral("name")), QStringLiteral("Grüße & <mehr>"));
        EXPECT_EQ(readA->GetAttrInt(QStringLiteral("Zahl")), 12);
        // In the extended layout Name and Zahl stand in the file as elements next to B. A count of
        // 1 proves that they came back as attributes and not as children.
        ASSERT_EQ(readA->ChildCount(), 1);
        EXPECT_EQ(readA->Child(0)->GetAttr(QStringLiteral("x")), QStringLiteral("1"));
    }
}

TEST(XmlWriter, StreamsAndEmptyDocuments)
{
    TZymXMLFile doc(QStringLiteral("Root"));
    QStringList lines{QStringLiteral("kept")};
    doc.SaveToStrings(lines);
    // A root without attributes and children writes nothing, not even a declaration, and leaves
    // the caller's list untouched.
    EXPECT_EQ(lines, QStringList{QStringLiteral("kept")});

    // One attribute on the root is enough for the document to count as filled.
    doc.Root()->SetAttr(QStringLiteral("a"), QStringLiteral("ü"));
    QBuffer buffer;
    buffer.open(QIODevice::ReadWrite);
    doc.SaveToStream(buffer);
    // Unlike the file, the stream gets no byte order mark.
    EXPECT_TRUE(buffer.data().startsWith("<?xml"));
    // Writing left the position at the end of the buffer, so it must go back to the start before
    // the same buffer is read.
    buffer.seek(0);
    TZymXMLFile back(QStringLiteral("Root"));
    back.LoadFromStream(buffer);
    EXPECT_EQ(back.Root()->GetAttr(QStringLiteral("a")), QStringLiteral("ü"));
}
