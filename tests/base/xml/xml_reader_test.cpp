/*
 * Feeds texts and files to the XML reader and checks the tree it builds. parse loads a text into a
 * fresh document and dump writes the tree as one line, so a single comparison covers names,
 * attributes, order and nesting. The reader knows a dialect in which text-only children become
 * attributes of their parent. Rejected input must throw and leave an empty root. Further tests
 * cover the character encoding of files, the limits on text size and nesting, and very large
 * documents.
 */
#include "base/xml/xml_file.h"
#include "base/xml/xml_reader.h"

#include <QTemporaryFile>
#include <gtest/gtest.h>

namespace {

// The texts built in code start with this, as the reader rejects a document without a declaration.
const QString kDecl = QStringLiteral("<?xml version=\"1.0\"?>");

// The document's tree as one line: name{attr=value,...}[children], to compare whole results.
QString dump(const TZymXmlElement* e)
{
    // The braces are written even without attributes and the brackets only with children, so a
    // root with one child and no attributes gives Root{}[Item{a=1}].
    QString text = e->Name() + QLatin1Char('{');
    for (int i = 0; i < e->GetAttrCount(); ++i)
        text += (i ? QStringLiteral(",") : QString()) + e->GetAttrName(i) + QLatin1Char('=') +
                e->GetAttrValue(i);
    text += QLatin1Char('}');
    if (e->ChildCount() > 0) {
        text += QLatin1Char('[');
        for (int i = 0; i < e->ChildCount(); ++i)
            text += (i ? QStringLiteral(",") : QString()) + dump(e->Child(i));
        text += QLatin1Char(']');
    }
    return text;
}

QString parse(const QString& body)
{
    // Loading replaces the name Doc with that of the outermost element, which is why the expected
    // trees start with Root, Second or R.
    TZymXMLFile doc(QStringLiteral("Doc"));
    doc.LoadFromStrings({body});
    return dump(doc.Root());
}

} // namespace

TEST(XmlReader, ReadsTheDialect)
{
    struct Case
    {
        const char* body;
        const char* tree;
    };
    const Case cases[] = {
        // Text-only children fold into attributes of the parent; repeats join with a blank.
        {"<?xml version=\"1.0\"?><Root><Name>Anna</Name><Name>Berta</Name></Root>",
         "Root{Name=Anna Berta}"},
        {"<?xml version=\"1.0\"?><Root a=\"1\">hello</Root>", "Root{a=1,Root=hello}"},
        {"<?xml version=\"1.0\"?><Root><Item a=\"1\"/><Item a=\"2\"></Item></Root>",
         "Root{}[Item{a=1},Item{a=2}]"},
        // Single quotes do not delimit a value.
        {"<?xml version=\"1.0\"?><Root a='1'/>", "Root{}"},
        // One comment before the declaration, and a style sheet after it.
        {"<!-- made by hand -->\n<?xml version=\"1.0\"?>\n<?xml-stylesheet href=\"x.xsl\"?>\n"
         "<Root\tb=\"x = y\"\r\n/>",
         "Root{b=x = y}"},
        {"<?xml version=\"1.0\"?><Root v=\"&lt;b&gt; &amp; &AMP;\" w=\"&amp;lt;&#65;\"/>",
         "Root{v=<b> & &,w=&lt;&#65;}"},
        // An empty text element sets nothing; a repeated attribute keeps its last value.
        {"<?xml version=\"1.0\"?><Root a=\"1\" a=\"2\"><Empty></Empty></Root>", "Root{a=2}"},
        // A second top-level element renames the root and adds its attributes.
        {"<?xml version=\"1.0\"?><First a=\"1\"/><Second b=\"2\"/>", "Second{a=1,b=2}"},
        {"<?xml version=\"1.0\"?><R><A x=\"1\"><B>t</B><C><D/></C></A></R>",
         "R{}[A{x=1,B=t}[C{}[D{}]]]"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(parse(QString::fromUtf8(c.body)), QString::fromUtf8(c.tree)) << c.body;
}

TEST(XmlReader, RejectsMalformedDocumentsAndLeavesTheRootEmpty)
{
    const char* bodies[] = {
        "<Root/>",                                           // no declaration
        "<?xml version=\"1.0\"<Root/>",                      // declaration never closed
        "<!-- note <?xml version=\"1.0\"?><Root/>",          // comment never closed
        "<?xml version=\"1.0\"?><Root><!-- note --></Root>", // comments only before it
        "<?xml version=\"1.0\"?><Root></root>",              // end tags are case-sensitive
        "<?xml version=\"1.0\"?><Root><A></Root>",
        "<?xml version=\"1.0\"?><Root>",
        "<?xml version=\"1.0\"?></Root>",
        "<?xml version=\"1.0\"?><Name>Anna</Name>", // folding needs a parent
        "<?xml version=\"1.0\"?><Root>a=b</Root>",
        "<?xml version=\"1.0\"?><Root a=\"1\">x<B/>y</Root>", // second loose text
        "<?xml version=\"1.0\"?><Root></Root x>",
        "<?xml version=\"1.0\"?><Root",
    };
    for (const char* body : bodies) {
        TZymXMLFile doc(QStringLiteral("Doc"));
        // This attribute stands for earlier content, which a failed load must not leave behind.
        doc.Root()->SetAttr(QStringLiteral("old"), QStringLiteral("1"));
        try {
            doc.LoadFromStrings({QString::fromUtf8(body)});
            ADD_FAILURE() << "accepted: " << body;
        } catch (const EZymXmlException& e) {
            EXPECT_EQ(e.message(), QStringLiteral("Das XML-Dokument ist fehlerhaft"));
        }
        // Even where elements were read before the error, nothing of them remains, and the root
        // has its constructor name again.
        EXPECT_EQ(dump(doc.Root()), QStringLiteral("Doc{}")) << body;
    }
}

TEST(XmlReader, ReadsFilesByTheirByteOrderMark)
{
    const QByteArray body = "<?xml version=\"1.0\"?><R t=\"M\xC3\xBC"
                            "ller\"/>";
    TZymXMLFile doc(QStringLiteral("R"));
    // Closing a QTemporaryFile keeps it on disk until the object is destroyed, so the document can
    // open it by name. The document is shared by the calls, so each load must also replace the
    // result of the last.
    auto loadBytes = [&](const QByteArray& bytes) {
        QTemporaryFile file;
        // An ASSERT cannot be used here because the lambda returns a value.
        EXPECT_TRUE(file.open());
        file.write(bytes);
        file.close();
        doc.LoadFromFile(file.fileName(), true);
        return doc.Root()->GetAttr(QStringLiteral("t"));
    };
    // The mark alone selects UTF-8, as this declaration names no encoding.
    EXPECT_EQ(loadBytes("\xEF\xBB\xBF" + body), QStringLiteral("Müller"));
    // Without a mark the declaration decides, and without one the Windows code page.
    const QByteArray utf8 = "<R t=\"Kinderg\xC3\xA4rten\"/>";
    EXPECT_EQ(loadBytes("<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + utf8), "Kindergärten");
    // The encoding name may stand in single quotes, although attribute values of elements may not.
    EXPECT_EQ(loadBytes("\xEF\xBB\xBF<?xml version=\"1.0\" encoding='utf-8'?>" + utf8),
              "Kindergärten");
    EXPECT_EQ(loadBytes("<?xml version=\"1.0\" encoding=\"windows-1252\"?><R t=\"M\xFCller\"/>"),
              "Müller");
    // In Windows-1252 the byte FC is ü and 80 is the euro sign. The second tells the code page
    // from Latin-1, where 80 is a control character.
    EXPECT_EQ(loadBytes("<?xml version=\"1.0\"?><R t=\"M\xFCller \x80\"/>"),
              QStringLiteral("Müller €"));

    // A missing file is an error only when asked for.
    doc.LoadFromFile(QStringLiteral("/nonexistent/x.xml"), false);
    // The document is emptied all the same: the attribute from the last load is gone.
    EXPECT_EQ(doc.Root()->GetAttrCount(), 0);
    EXPECT_THROW(doc.LoadFromFile(QStringLiteral("/nonexistent/x.xml"), true), QuyException);
}

namespace {

// The attribute keeps the innermost element alive; without it, an empty element written with two
// tags would be dropped. A depth of 2 gives two start tags followed by two end tags.
QString nested(int depth)
{
    QString text = kDecl;
    for (int i = 0; i < depth; ++i)
        text += QStringLiteral("<E a=\"1\">");
    for (int i = 0; i < depth; ++i)
        text += QStringLiteral("</E>");
    return text;
}

} // namespace

TEST(XmlReader, RefusesATextOfMoreThan8MiB)
{
    TZymXMLFile doc(QStringLiteral("Doc"));
    // One character above the limit: 8 * 1024 * 1024 + 1 = 8388609.
    const QString big(8 * 1024 * 1024 + 1, QLatin1Char('x'));
    // The long text is tried both in a child that would fold into an attribute and directly in the
    // root.
    for (const QString& text :
         {kDecl + "<Doc><Name>" + big + "</Name></Doc>", kDecl + "<Doc>" + big + "</Doc>"}) {
        try {
            doc.LoadFromStrings({text});
            ADD_FAILURE() << "read";
        } catch (const QuyException& error) {
            EXPECT_TRUE(error.message().contains("mehr als 8 MiB")) << error.what();
        }
        EXPECT_EQ(doc.Root()->GetAttrCount(), 0);
    }
    // After two refusals the same document must still read a text of normal size.
    doc.LoadFromStrings({kDecl + "<Doc><Name>" + big.left(1000) + "</Name></Doc>"});
    EXPECT_EQ(doc.Root()->GetAttr("Name").size(), 1000);
}

TEST(XmlReader, DeepNestingIsMalformedNotACrash)
{
    TZymXMLFile doc(QStringLiteral("Doc"));
    doc.LoadFromStrings({nested(100)});
    EXPECT_EQ(doc.Count(), 100); // the outermost element is the root
    // Both depths must end in the ordinary exception. A million levels would exhaust the stack if
    // the reader descended once per level without a limit.
    for (int depth : {300, 1000000}) {
        EXPECT_THROW(doc.LoadFromStrings({nested(depth)}), EZymXmlException) << depth;
        EXPECT_EQ(doc.Root()->ChildCount(), 0);
        // Only the root is left, so the elements made before the limit was reached are gone from
        // the flat list too.
        EXPECT_EQ(doc.Count(), 1);
    }
}

TEST(XmlReader, LargeDocumentsAreReadAndFreedWhole)
{
    // 200 000 elements of each kind: a quadratic walk over the document's element list would
    // take minutes here and run into the suite's time-out.
    const int count = 200000;
    QString flat = kDecl + QStringLiteral("<Doc>");
    QString folded = kDecl + QStringLiteral("<Doc><List>");
    QString distinct = kDecl + QStringLiteral("<Doc><List>");
    for (int i = 0; i < count; ++i) {
        // The attribute keeps each Item an element of its own, so this text fills the document's
        // element list.
        flat += QStringLiteral("<Item Nr=\"%1\"/>").arg(i);
        // The equal names fold into one attribute that grows with each element. The single digit
        // keeps its final length easy to compute.
        folded += QStringLiteral("<Wert>%1</Wert>").arg(i % 10);
        // Each name is new, so the folding gives one element 200 000 different attributes.
        distinct += QStringLiteral("<W%1>1</W%1>").arg(i);
    }
    flat += QStringLiteral("</Doc>");
    folded += QStringLiteral("</List></Doc>");
    distinct += QStringLiteral("</List></Doc>");

    {
        TZymXMLFile doc(QStringLiteral("Doc"));
        doc.LoadFromStrings({flat});
        EXPECT_EQ(doc.Count(), count + 1);
        // Loading into the same document makes it free the 200 000 elements of the previous text
        // first.
        doc.LoadFromStrings({folded});
        // 200 000 digits with a blank between neighbours: 200 000 + 199 999 = 399 999 characters.
        EXPECT_EQ(doc.Root()->Child(0)->GetAttr(QStringLiteral("Wert")).size(), 2 * count - 1);
        doc.LoadFromStrings({distinct});
        EXPECT_EQ(doc.Root()->Child(0)->GetAttrCount(), count);
        EXPECT_EQ(doc.Root()->Child(0)->GetAttr(QStringLiteral("w199999")), QStringLiteral("1"));
        // Fills the document once more, so that its destructor at the end of the block has the
        // full list to free.
        doc.LoadFromStrings({flat});
    }
}
