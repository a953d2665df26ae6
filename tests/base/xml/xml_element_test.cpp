/*
 * Checks the XML element tree: attributes, typed values, change notification, text lists, fields
 * and the document's flat list of elements. An element holds attributes and children, and the
 * document holds the root and knows the elements below it. The round-trip tests save one document
 * to strings and load them into a second, so writer and reader are checked together.
 * CountingElement makes notifications countable, and MemoryField gives FieldToXML and FieldFromXML
 * something to read from and write to.
 */
#include "base/convert_error.h"
#include "base/xml/xml_field.h"
#include "base/xml/xml_file.h"

#include <gtest/gtest.h>

namespace {

// Counts change notifications.
class CountingElement : public TZymXmlElement
{
public:
    // No child is needed here: the test changes attributes and the name, and clears an element
    // without children.
    TZymXmlElement* AddChild(const QString&) override { return nullptr; }
    void DeleteChild(int) override {}
    int changes = 0;

protected:
    void DoChange() override { ++changes; }
};

// A field held in memory.
class MemoryField : public xml::Field
{
public:
    // A new field is null until one of its setters is called.
    MemoryField(QString name, Kind kind) : name_(std::move(name)), kind_(kind) {}

    QString fieldName() const override { return name_; }
    Kind kind() const override { return kind_; }
    bool isNull() const override { return null_; }
    // Only the null flag is set and the stored value stays, so a reader has to ask isNull before
    // it trusts a value.
    void clear() override { null_ = true; }
    QString asString() const override { return text_; }
    void setAsString(const QString& v) override { set(text_, v); }
    // Each type has its own member and nothing is converted: after setAsInteger, asString still
    // returns the old text.
    qint64 asInteger() const override { return integer_; }
    void setAsInteger(qint64 v) override { set(integer_, v); }
    bool asBoolean() const override { return boolean_; }
    void setAsBoolean(bool v) override { set(boolean_, v); }
    double asFloat() const override { return float_; }
    void setAsFloat(double v) override { set(float_, v); }
    Currency asCurrency() const override { return currency_; }
    void setAsCurrency(Currency v) override { set(currency_, v); }
    TDateTime asDateTime() const override { return dateTime_; }
    void setAsDateTime(TDateTime v) override { set(dateTime_, v); }

private:
    // The setters all go through here, so any value, even false, 0 or an empty text, makes the
    // field non-null.
    template <typename T> void set(T& member, const T& v)
    {
        member = v;
        null_ = false;
    }

    QString name_;
    Kind kind_;
    bool null_ = true;
    QString text_;
    qint64 integer_ = 0;
    bool boolean_ = false;
    double float_ = 0;
    Currency currency_;
    TDateTime dateTime_;
};

} // namespace

TEST(XmlElement, AttributesIgnoreCaseAndNeverHoldEmptyValues)
{
    // The name given to the constructor becomes the name of the root.
    TZymXMLFile doc(QStringLiteral("Root"));
    TZymXmlElement* e = doc.Root();
    e->SetAttr(QStringLiteral("Name"), QStringLiteral("Anna"));
    // The query resets the mark, so the second call in a row returns false.
    EXPECT_TRUE(e->isAttrChanged());
    EXPECT_FALSE(e->isAttrChanged());
    // The name differs only in case and the value is the same, so this is no change.
    e->SetAttr(QStringLiteral("NAME"), QStringLiteral("Anna"));
    EXPECT_FALSE(e->isAttrChanged());
    EXPECT_EQ(e->GetAttr(QStringLiteral("name")), QStringLiteral("Anna"));
    e->SetAttr(QStringLiteral("b"), QStringLiteral("2"));
    // An empty value removes the attribute, which leaves only b.
    e->SetAttr(QStringLiteral("name"), QString());
    EXPECT_EQ(e->GetAttrCount(), 1);
    EXPECT_FALSE(e->HasAttr(QStringLiteral("Name")));
    QStringList lines;
    e->AssignTo(lines);
    EXPECT_EQ(lines, QStringList{QStringLiteral("b=2")});
}

TEST(XmlElement, NotifiesChangesOutsideUpdates)
{
    CountingElement e;
    e.SetAttr(QStringLiteral("a"), QStringLiteral("1"));
    // Setting the same value again must not notify.
    e.SetAttr(QStringLiteral("a"), QStringLiteral("1"));
    EXPECT_EQ(e.changes, 1);
    // Changes between BeginUpdate and EndUpdate are held back. The attribute and the name change
    // together cause one notification, sent by EndUpdate, so the count goes from 1 to 2.
    e.BeginUpdate();
    e.SetAttr(QStringLiteral("a"), QStringLiteral("2"));
    e.SetName(QStringLiteral("X"));
    EXPECT_EQ(e.changes, 1);
    e.EndUpdate();
    EXPECT_EQ(e.changes, 2);
    e.Clear();
    EXPECT_EQ(e.changes, 3);
}

TEST(XmlElement, TypedValuesUseTheFixedFormat)
{
    TZymXMLFile doc(QStringLiteral("Root"));
    TZymXmlElement* e = doc.Root();
    const TDateTime day = TDateTime::encodeDate(2024, 3, 15);
    e->SetAttrNumeric(QStringLiteral("n"), 9876.5);
    e->SetAttrDate(QStringLiteral("d"), day);
    e->SetAttrDateTime(QStringLiteral("t"), TDateTime::encodeDateTime(2024, 3, 15, 14, 30, 0));
    // A time of midnight is left out, so m is written as a plain date like d.
    e->SetAttrDateTime(QStringLiteral("m"), day);
    e->SetAttrBool(QStringLiteral("b"), true);
    e->SetAttrChar(QStringLiteral("c"), QLatin1Char('X'));
    QStringList lines;
    e->AssignTo(lines);
    EXPECT_EQ(lines, (QStringList{"n=9876.5", "d=2024/03/15", "t=2024/03/15 14:30:00",
                                  "m=2024/03/15", "b=True", "c=X"}));
    EXPECT_EQ(e->GetAttrNumeric(QStringLiteral("n")), 9876.5);
    EXPECT_EQ(e->GetAttrDate(QStringLiteral("d")), day);
    EXPECT_EQ(e->GetAttrDateTime(QStringLiteral("t")),
              TDateTime::encodeDateTime(2024, 3, 15, 14, 30, 0));
    EXPECT_EQ(e->GetAttrChar(QStringLiteral("c")), QLatin1Char('X'));
    // A missing attribute gives the null character.
    EXPECT_EQ(e->GetAttrChar(QStringLiteral("none")), QChar());

    // Zero removes, the Fix variants always write.
    e->SetAttrNumeric(QStringLiteral("n"), 0);
    e->SetAttrBool(QStringLiteral("b"), false);
    e->SetAttrInt(QStringLiteral("i"), 0);
    e->SetAttrIntFix(QStringLiteral("i0"), 0);
    e->SetAttrBoolFix(QStringLiteral("f"), false);
    EXPECT_FALSE(e->HasAttr(QStringLiteral("n")) || e->HasAttr(QStringLiteral("b")) ||
                 e->HasAttr(QStringLiteral("i")));
    EXPECT_EQ(e->GetAttr(QStringLiteral("i0")), QStringLiteral("0"));
    EXPECT_EQ(e->GetAttr(QStringLiteral("f")), QStringLiteral("False"));
    EXPECT_FALSE(e->GetAttrBool(QStringLiteral("f")));

    // The comma makes this text invalid for numbers in the file format. GetAttrInt falls back to
    // 0, while the numeric and date readers throw.
    e->SetAttr(QStringLiteral("bad"), QStringLiteral("12,5"));
    EXPECT_EQ(e->GetAttrInt(QStringLiteral("bad")), 0);
    EXPECT_THROW(e->GetAttrNumeric(QStringLiteral("bad")), QuyConvertError);
    EXPECT_THROW(e->GetAttrDate(QStringLiteral("bad")), QuyConvertError);
    // The default is used only when the attribute is missing; the existing d below wins over its
    // default.
    EXPECT_EQ(e->asIntegerDef(QStringLiteral("none"), 7), 7);
    EXPECT_EQ(e->asStringDef(QStringLiteral("d"), QStringLiteral("x")),
              QStringLiteral("2024/03/15"));
    EXPECT_TRUE(e->asBooleanDef(QStringLiteral("none"), true));
    EXPECT_EQ(e->asDateDef(QStringLiteral("none"), day), day);
    // With an empty date as the default, the result is today's date without a time.
    EXPECT_EQ(e->asDateDef(QStringLiteral("none"), TDateTime()),
              TDateTime::currentDateTime().datePart());
}

TEST(XmlElement, TextListsAndStringListsSurviveAFile)
{
    TZymXMLFile doc(QStringLiteral("Root"));
    // The line ends are mixed on purpose; reading gives CR LF between all lines and none after the
    // last.
    doc.Root()->SetTextList(QStringLiteral("Memo"), QStringLiteral("eins\r\nzwei\ndrei"));
    // The empty entry and the blanks around the last one must survive, though the reader drops an
    // empty text element elsewhere.
    doc.Root()->SaveStrings(QStringLiteral("Liste"),
                            {QStringLiteral("a"), QString(), QStringLiteral(" [b] ")});
    QStringList lines;
    doc.SaveToStrings(lines);

    TZymXMLFile back(QStringLiteral("Root"));
    back.LoadFromStrings(lines);
    EXPECT_EQ(back.Root()->GetTextList(QStringLiteral("Memo")),
              QStringLiteral("eins\r\nzwei\r\ndrei"));
    EXPECT_TRUE(back.Root()->hasStrings(QStringLiteral("Liste")));
    EXPECT_FALSE(back.Root()->hasStrings(QStringLiteral("Andere")));
    // Loading replaces the old content, and a list that does not exist leaves an empty list
    // behind.
    QStringList list{QStringLiteral("old")};
    back.Root()->LoadStrings(QStringLiteral("Liste"), list);
    EXPECT_EQ(list, (QStringList{QStringLiteral("a"), QString(), QStringLiteral(" [b] ")}));
    back.Root()->LoadStrings(QStringLiteral("Andere"), list);
    EXPECT_TRUE(list.isEmpty());
}

TEST(XmlElement, FieldsRoundTrip)
{
    using Kind = xml::Field::Kind;
    MemoryField text(QStringLiteral("KURZ"), Kind::Text), memo(QStringLiteral("BEM"), Kind::Memo),
        number(QStringLiteral("ID"), Kind::Integer), flag(QStringLiteral("AKTIV"), Kind::Boolean),
        amount(QStringLiteral("BETRAG"), Kind::Currency), day(QStringLiteral("DATUM"), Kind::Date),
        empty(QStringLiteral("LEER"), Kind::Text);
    // The angle brackets have to be escaped in the file and turned back when it is read.
    text.setAsString(QStringLiteral("Kasse <1>"));
    memo.setAsString(QStringLiteral("Zeile 1\r\nZeile 2"));
    // Five billion does not fit into 32 bits, so a narrower type on the way would show.
    number.setAsInteger(5000000000LL);
    // False is a value and must come back as non-null, unlike the field named LEER, which is never
    // set.
    flag.setAsBoolean(false);
    amount.setAsCurrency(Currency::fromRaw(-123450));
    day.setAsDateTime(TDateTime::encodeDate(2023, 7, 10));

    TZymXMLFile doc(QStringLiteral("Root"));
    xml::Field* fields[] = {&text, &memo, &number, &flag, &amount, &day, &empty};
    for (xml::Field* f : fields)
        doc.Root()->FieldToXML(*f);
    doc.Root()->FieldToXML(text); // saving again replaces, it does not duplicate
    // Seven fields give seven children: the null field is written as well, and the second save of
    // KURZ adds none.
    EXPECT_EQ(doc.Root()->ChildCount(), 7);
    QStringList lines;
    doc.SaveToStrings(lines);

    TZymXMLFile back(QStringLiteral("Root"));
    back.LoadFromStrings(lines);
    // The lower-case name shows that a field finds its element regardless of case.
    MemoryField text2(QStringLiteral("kurz"), Kind::Text), memo2(QStringLiteral("BEM"), Kind::Memo),
        number2(QStringLiteral("ID"), Kind::Integer), flag2(QStringLiteral("AKTIV"), Kind::Boolean),
        amount2(QStringLiteral("BETRAG"), Kind::Currency),
        day2(QStringLiteral("DATUM"), Kind::Date), empty2(QStringLiteral("LEER"), Kind::Text),
        missing(QStringLiteral("FEHLT"), Kind::Text);
    // The preset value proves that reading a saved null clears the field. The field named FEHLT
    // has no element and simply stays null.
    empty2.setAsString(QStringLiteral("x"));
    xml::Field* read[] = {&text2, &memo2, &number2, &flag2, &amount2, &day2, &empty2, &missing};
    for (xml::Field* f : read)
        back.Root()->FieldFromXML(*f);
    EXPECT_EQ(text2.asString(), QStringLiteral("Kasse <1>"));
    EXPECT_EQ(memo2.asString(), QStringLiteral("Zeile 1\r\nZeile 2"));
    EXPECT_EQ(number2.asInteger(), 5000000000LL);
    EXPECT_FALSE(flag2.isNull());
    EXPECT_FALSE(flag2.asBoolean());
    EXPECT_EQ(amount2.asCurrency(), Currency::fromRaw(-123450));
    EXPECT_EQ(day2.asDateTime(), TDateTime::encodeDate(2023, 7, 10));
    EXPECT_TRUE(empty2.isNull());
    EXPECT_TRUE(missing.isNull());
}

TEST(XmlElement, DocumentKeepsAFlatListOfItsElements)
{
    TZymXMLFile doc(QStringLiteral("Root"));
    // A null parent stands for the root.
    TZymXmlElement* a = doc.Add(nullptr, QStringLiteral("A"));
    TZymXmlElement* b = doc.Add(a, QStringLiteral("Deep"));
    // This adds a second element although the name differs from A only in case. The list of names
    // below leaves it out as a duplicate.
    doc.Add(nullptr, QStringLiteral("a"));
    EXPECT_EQ(doc.ElementByName(QStringLiteral("DEEP")), b);
    EXPECT_EQ(doc.Element(a, QStringLiteral("deep"), false), b);
    // The last argument decides whether a missing element is created or null is returned.
    EXPECT_EQ(doc.Element(nullptr, QStringLiteral("New"), false), nullptr);
    EXPECT_NE(doc.Element(nullptr, QStringLiteral("New"), true), nullptr);
    QStringList names;
    doc.GetAllElementNames(names);
    EXPECT_EQ(names, (QStringList{"Root", "A", "Deep", "New"}));

    // K does not exist yet, so it is created with the attribute Id set to x. The next calls find
    // it again with names and value in other case.
    TZymXmlElement* k =
        a->FindChild(QStringLiteral("K"), QStringLiteral("Id"), true, QStringLiteral("x"));
    EXPECT_EQ(a->FindChild(QStringLiteral("k"), QStringLiteral("ID"), false, QStringLiteral("X")),
              k);
    EXPECT_EQ(a->GetChildByAttr(QStringLiteral("id"), QStringLiteral("X")), k);
    // Root, A, Deep, a, New and K make six.
    EXPECT_EQ(doc.Count(), 6);

    // The descendants leave the flat list too: without A, Deep and K there remain Root, a and New.
    doc.Delete(a);
    EXPECT_EQ(doc.Count(), 3);
    EXPECT_EQ(doc.ElementByName(QStringLiteral("Deep")), nullptr);

    // Clear must bring back the name from the constructor, not keep the one set here.
    doc.Root()->SetName(QStringLiteral("Other"));
    doc.Clear();
    EXPECT_EQ(doc.Root()->Name(), QStringLiteral("Root"));
    EXPECT_EQ(doc.Root()->ChildCount(), 0);
    // The root exists under this name, yet ElementByName does not return it.
    EXPECT_EQ(doc.ElementByName(QStringLiteral("Root")), nullptr);
}
