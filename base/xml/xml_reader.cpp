/*
 * Decodes the bytes of a document and parses them in a single forward pass that creates elements
 * through a callback. Each load method ends in Parse, which runs a Parser over a private copy of
 * the text; the parser keeps a position and a stack of open elements, and hands every new start
 * tag to NewElement. An element that holds nothing but text creates no element and becomes an
 * attribute of its parent instead. Malformed input throws, and elements created up to then stay
 * with their owner.
 */
#include "base/xml/xml_reader.h"

#include "base/text/codec_1252.h"
#include "base/xml/xml_element.h"
#include "base/xml/xml_file.h"

#include <QFile>
#include <QIODevice>
#include <QRegularExpression>
#include <QStringDecoder>
#include <functional>
#include <optional>
#include <vector>

namespace {

const QLatin1Char kBlank(' ');
// Elements nest no deeper than this; a deeper document is malformed. Documents of the dialect
// go a handful of levels deep, and every walk over a tree stays far from the stack's end.
constexpr std::size_t kMaxDepth = 256;
// No text of the dialect comes near this; a longer one is a broken or hostile file.
constexpr qsizetype kMaxTextLength = 8 * 1024 * 1024;

// Refuses a text node longer than the dialect ever holds, before it is copied.
void checkTextLength(qsizetype length)
{
    // Lengths count UTF-16 units, so a text of exactly 8,388,608 of them still passes.
    if (length > kMaxTextLength)
        throw QuyException(QStringLiteral("Das XML-Dokument enthält einen Text von mehr als 8 MiB "
                                          "und wird nicht gelesen."));
}

// The text of a file's bytes: a byte-order mark decides, else the encoding its declaration
// names, else the Windows code page of older files.
QString decodeXmlFile(const QByteArray& data)
{
    std::optional<QStringConverter::Encoding> encoding = QStringConverter::encodingForData(data);
    if (!encoding) {
        static const QRegularExpression declared(
            QStringLiteral("^\\s*<\\?xml[^>]*\\bencoding\\s*=\\s*[\"']([A-Za-z0-9._-]+)[\"']"));
        // Latin-1 maps each byte to one character, so the ASCII declaration can be searched before
        // the encoding is known. Only the first 256 bytes are looked at.
        const QRegularExpressionMatch match = declared.match(QString::fromLatin1(data.left(256)));
        const QString name = match.captured(1).toLower();
        if (name == QLatin1String("utf-8") || name == QLatin1String("utf8"))
            encoding = QStringConverter::Utf8;
    }
    // Any declared name other than UTF-8, for example iso-8859-1, also ends up here and is read as
    // Windows-1252.
    if (!encoding)
        return fromWindows1252(data);
    QString text = QStringDecoder(*encoding).decode(data);
    // A mark left at the front would stand before "<?xml", and skipDeclaration would then reject
    // the document.
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    return text;
}

// Replaces the five named entities in one pass, so "&amp;lt;" gives "&lt;".
QString decodeEntities(const QString& text)
{
    static const struct
    {
        QLatin1String name;
        QChar ch;
    } entities[] = {
        {QLatin1String("&quot;"), QLatin1Char('"')},  {QLatin1String("&amp;"), QLatin1Char('&')},
        {QLatin1String("&apos;"), QLatin1Char('\'')}, {QLatin1String("&lt;"), QLatin1Char('<')},
        {QLatin1String("&gt;"), QLatin1Char('>')},
    };
    if (!text.contains(QLatin1Char('&')))
        return text;
    QString result;
    result.reserve(text.size());
    for (qsizetype i = 0; i < text.size();) {
        bool replaced = false;
        if (text.at(i) == QLatin1Char('&')) {
            for (const auto& entity : entities) {
                // Letter case does not matter, so "&AMP;" is replaced like "&amp;".
                if (QStringView(text).mid(i).startsWith(entity.name, Qt::CaseInsensitive)) {
                    result.append(entity.ch);
                    i += entity.name.size();
                    replaced = true;
                    break;
                }
            }
        }
        // An "&" that begins none of the names in the table, as in "&#10;", is copied unchanged
        // and the scan goes on behind it.
        if (!replaced)
            result.append(text.at(i++));
    }
    return result;
}

// Name="value" pairs of a start tag; only double quotes delimit a value.
void parseAttributes(TZymXmlElement* element, QStringView text)
{
    // Runs as a small state machine: characters gather in name until "=", then everything up to
    // the opening quote is passed over, then characters gather in value until the closing quote
    // stores the pair. The "/" of a tag like <A x="1"/> lands in name after the last pair and is
    // dropped, because no "=" follows it.
    QString name;
    QString value;
    bool afterEquals = false;
    bool inQuotes = false;
    for (const QChar ch : text) {
        if (inQuotes) {
            if (ch == QLatin1Char('"')) {
                if (!name.isEmpty())
                    element->SetAttr(name, decodeEntities(value));
                name.clear();
                afterEquals = inQuotes = false;
            } else {
                value.append(ch);
            }
        } else if (afterEquals) {
            if (ch == QLatin1Char('"')) {
                inQuotes = true;
                value.clear();
            }
        } else if (ch == QLatin1Char('=')) {
            afterEquals = true;
        } else if (ch != kBlank) {
            name.append(ch);
        }
    }
}

class Parser
{
public:
    Parser(const QString& text,
           std::function<TZymXmlElement*(TZymXmlElement*, const QString&)> create)
        : s_(text), create_(std::move(create))
    {
        // Line breaks and tabs become blanks everywhere, in values and texts too, so the rest of
        // the parser has to test for one kind of white space only. A value holding a line break
        // therefore reads back with a blank in its place.
        for (QChar& ch : s_) {
            if (ch == QLatin1Char('\t') || ch == QLatin1Char('\n') || ch == QLatin1Char('\r'))
                ch = kBlank;
        }
        len_ = s_.size();
        while (len_ > 0 && s_.at(len_ - 1) == kBlank)
            --len_;
        s_.truncate(len_);
    }

    // Dispatches on the character at pos_, and every branch either moves pos_ forward or throws,
    // which is what ends the loop. current_ is tested before "<" and ">" because after an end
    // tag's name nothing but blanks and its ">" may follow.
    void run()
    {
        skipBlanks();
        skipLeadingComment();
        skipDeclaration();
        while (pos_ < len_) {
            const QChar ch = s_.at(pos_);
            if (ch == kBlank)
                ++pos_;
            else if (current_)
                afterEndTagName(ch);
            else if (ch == QLatin1Char('<'))
                tag();
            else if (ch == QLatin1Char('>'))
                closeTag();
            else
                looseText();
        }
        // An element still on the stack has no end tag.
        if (!stack_.empty())
            throw EZymXmlException();
    }

private:
    void skipBlanks()
    {
        while (pos_ < len_ && s_.at(pos_) == kBlank)
            ++pos_;
    }

    void skipLeadingComment()
    {
        if (len_ - pos_ < 8 || !QStringView(s_).mid(pos_).startsWith(QLatin1String("<!--")))
            return;
        // The search starts behind the opening "<!--", so the dashes of "<!-->" do not count as
        // the end as well.
        const qsizetype end = s_.indexOf(QLatin1String("-->"), pos_ + 4);
        if (end < 0)
            throw EZymXmlException();
        pos_ = end + 3;
        skipBlanks();
    }

    // The declaration, and a style-sheet instruction right after it.
    void skipDeclaration()
    {
        bool declared = false;
        // "<?xml-stylesheet" begins with "<?xml" too, which is why the same loop takes both
        // instructions. At least one of them must be present.
        while (pos_ < len_ && QStringView(s_).mid(pos_).startsWith(QLatin1String("<?xml"))) {
            const qsizetype end = s_.indexOf(QLatin1String("?>"), pos_);
            if (end < 0)
                throw EZymXmlException();
            // Overwriting with blanks keeps the length and all positions unchanged; pos_ still
            // stands at the start of the instruction, and skipBlanks then carries it past the end.
            for (qsizetype i = pos_; i < end + 2; ++i)
                s_[i] = kBlank;
            skipBlanks();
            declared = true;
        }
        if (!declared)
            throw EZymXmlException();
    }

    // The end of a tag's name: the next blank or ">".
    qsizetype tagTextEnd(qsizetype from) const
    {
        qsizetype i = from;
        while (i < len_ && s_.at(i) != kBlank && s_.at(i) != QLatin1Char('>'))
            ++i;
        return i;
    }

    TZymXmlElement* top() const { return stack_.empty() ? nullptr : stack_.back(); }

    // Handles a "<" in one of three ways. An end tag pops its element and leaves the ">" to
    // afterEndTagName; an element with text only is folded into its parent and consumed whole; any
    // other start tag creates an element, pushes it and stops on the ">" for closeTag.
    void tag()
    {
        const qsizetype nameEnd = tagTextEnd(pos_);
        const QString text = s_.mid(pos_, nameEnd - pos_);
        if (text.startsWith(QLatin1String("</"))) {
            if (stack_.empty())
                throw EZymXmlException();
            TZymXmlElement* element = stack_.back();
            stack_.pop_back();
            // The end tag must repeat the name exactly, including letter case.
            if (text != QLatin1String("</") + element->Name())
                throw EZymXmlException();
            current_ = element;
            pos_ = nameEnd;
            return;
        }
        QString name = text.mid(1);
        // The slash belongs to the name text only when no blank precedes it, as in <A/>. For <A
        // x="1"/> it is found by closeTag, which looks at the character before ">" in both cases.
        const bool selfClosed = name.endsWith(QLatin1Char('/'));
        if (selfClosed)
            name.chop(1);
        // The first ">" ends the tag even inside quotes, so a value must carry it as "&gt;", the
        // way the writer encodes it.
        const qsizetype close = s_.indexOf(QLatin1Char('>'), nameEnd);
        if (close < 0)
            throw EZymXmlException();
        if (!selfClosed && QStringView(s_).mid(nameEnd, close - nameEnd).trimmed().isEmpty() &&
            foldTextElement(name, close))
            return;
        // With 256 elements open the next one is refused before it is created. Folded text
        // elements do not count, as they are never pushed.
        if (stack_.size() >= kMaxDepth)
            throw EZymXmlException();
        TZymXmlElement* element = create_(top(), name);
        // A top-level tag may be given an element that already exists, such as the document's
        // root, so the name from the text is set here. The end tag is later compared with it.
        element->SetName(name);
        stack_.push_back(element);
        parseAttributes(element, QStringView(s_).mid(nameEnd, close - nameEnd));
        pos_ = close;
    }

    // <Name>text</Name> becomes the attribute Name of the enclosing element; repeated elements
    // are joined by a blank. False when the tag is not followed by text and its end tag.
    bool foldTextElement(const QString& name, qsizetype close)
    {
        const qsizetype textStart = close + 1;
        const qsizetype textEnd = s_.indexOf(QLatin1Char('<'), textStart);
        if (textEnd < 0)
            return false;
        const QString endTag = QLatin1String("</") + name;
        // The whole tag name is compared, so "</CityX" does not close <City>.
        if (s_.mid(textEnd, tagTextEnd(textEnd) - textEnd) != endTag)
            return false;
        const qsizetype endClose = s_.indexOf(QLatin1Char('>'), textEnd);
        if (endClose < 0 || !QStringView(s_)
                                 .mid(textEnd + endTag.size(), endClose - textEnd - endTag.size())
                                 .trimmed()
                                 .isEmpty())
            return false;
        checkTextLength(textEnd - textStart);
        TZymXmlElement* parent = top();
        // A top-level element with nothing but text has no parent that could take the attribute.
        if (!parent)
            throw EZymXmlException();
        const QString text = decodeEntities(s_.mid(textStart, textEnd - textStart));
        // <City></City> is consumed but adds no attribute.
        if (!text.isEmpty())
            parent->AppendAttrText(name, text);
        // Moves behind the end tag's ">", so closeTag is not called for it and the stack stays as
        // it was.
        pos_ = endClose + 1;
        return true;
    }

    void closeTag()
    {
        // A self-closing tag was pushed by tag() and is popped here. The element of a normal end
        // tag has already been popped, and its ">" follows the name or a blank.
        if (pos_ > 0 && s_.at(pos_ - 1) == QLatin1Char('/')) {
            if (stack_.empty())
                throw EZymXmlException();
            stack_.pop_back();
        }
        current_ = nullptr;
        ++pos_;
    }

    // After an end tag's name only blanks may come before its ">".
    void afterEndTagName(QChar ch)
    {
        if (ch != QLatin1Char('>'))
            throw EZymXmlException();
        closeTag();
    }

    // Text directly inside an element becomes the attribute named like the element.
    void looseText()
    {
        // Reached when a start tag has attributes and so is not folded: <Note
        // lang="de">Hallo</Note> creates the element Note and then stores "Hallo" as its attribute
        // Note.
        qsizetype end = s_.indexOf(QLatin1Char('<'), pos_);
        if (end < 0)
            end = len_;
        checkTextLength(end - pos_);
        const QString text = s_.mid(pos_, end - pos_);
        TZymXmlElement* element = top();
        // Text outside any element is refused, and so is a second run of text once the attribute
        // has a value, because it would replace the first.
        if (!element || text.contains(QLatin1Char('>')) || text.contains(QLatin1Char('=')) ||
            !element->GetAttr(element->Name()).isEmpty())
            throw EZymXmlException();
        element->SetAttr(element->Name(), decodeEntities(text));
        pos_ = end;
    }

    // A copy of its own, since blanks are written into it while parsing.
    QString s_;
    qsizetype len_ = 0;
    qsizetype pos_ = 0;
    // The open elements, outermost first. The parser does not own them and never frees one.
    std::vector<TZymXmlElement*> stack_;
    // Set between an end tag's name and its ">", where nothing else may stand.
    TZymXmlElement* current_ = nullptr;
    std::function<TZymXmlElement*(TZymXmlElement*, const QString&)> create_;
};

} // namespace

void TCustomXmlReader::Parse(const QString& text)
{
    Parser(text, [this](TZymXmlElement* parent, const QString& name) {
        return NewElement(parent, name);
    }).run();
}

void TCustomXmlReader::LoadFromFile(const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw QuyException(QStringLiteral("Datei \"%1\" kann nicht geöffnet werden. %2")
                               .arg(fileName, file.errorString()));
    Parse(decodeXmlFile(file.readAll()));
}

// The bytes are taken as UTF-8 whatever the declaration names, unlike in LoadFromFile.
void TCustomXmlReader::LoadFromStream(QIODevice& stream)
{
    QString text = QString::fromUtf8(stream.readAll());
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    Parse(text);
}

void TCustomXmlReader::LoadFromStrings(const QStringList& lines)
{
    // The line breaks put in here turn into blanks in the parser, so a text running over two lines
    // is joined by a blank.
    Parse(lines.join(QLatin1Char('\n')));
}

TZymXmlElement* TZymXMLFileReader::NewElement(TZymXmlElement* parent, const QString& name)
{
    // The root exists before parsing starts and is reused; the parser gives it the name from the
    // tag afterwards.
    return parent ? file_->Add(parent, name) : file_->Root();
}
