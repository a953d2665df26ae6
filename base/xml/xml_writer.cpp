/*
 * Turns an element tree into lines of text and sends them to a file, a stream or a string list.
 * writeElement walks the tree recursively from RootElement, which the subclass supplies, and
 * safeName and encodeValue make names and values fit for markup. Both layouts can be taken in by
 * the reader, which folds the one-line attribute elements of the extended layout back into
 * attributes.
 */
#include "base/xml/xml_writer.h"

#include "base/errors.h"
#include "base/xml/xml_element.h"
#include "base/xml/xml_file.h"

#include <QSaveFile>

namespace {

QString safeName(const QString& name)
{
    if (name.isEmpty())
        return QStringLiteral("Item");
    // The replacement cannot be undone on reading, and different names can become equal: "a.b" and
    // "a,b" are both written as "a_b".
    static const QString unsafe = QStringLiteral(" ,./:;\\ÄÖÜäöü");
    QString result = name;
    for (QChar& ch : result) {
        if (unsafe.contains(ch))
            ch = QLatin1Char('_');
    }
    return result;
}

QString encodeValue(const QString& value)
{
    QString result = value;
    // A line break of two characters shrinks to one, so the reader, which turns each into a blank,
    // gives back one blank instead of two.
    result.replace(QLatin1String("\r\n"), QLatin1String("\r"));
    // Must come before the other entities; otherwise "<" would become "&lt;" first and then
    // "&amp;lt;".
    result.replace(QLatin1Char('&'), QLatin1String("&amp;"));
    result.replace(QLatin1Char('"'), QLatin1String("&quot;"));
    result.replace(QLatin1Char('\''), QLatin1String("&apos;"));
    result.replace(QLatin1Char('<'), QLatin1String("&lt;"));
    result.replace(QLatin1Char('>'), QLatin1String("&gt;"));
    return result;
}

void writeElement(const TZymXmlElement* element, const QString& indent, bool extVersion,
                  QStringList& lines)
{
    const QString name = safeName(element->Name());
    if (extVersion) {
        lines.append(indent + QLatin1Char('<') + name + QLatin1Char('>'));
        for (int i = 0; i < element->GetAttrCount(); ++i) {
            const QString attr = safeName(element->GetAttrName(i));
            lines.append(indent + QLatin1String("  <") + attr + QLatin1Char('>') +
                         encodeValue(element->GetAttrValue(i)) + QLatin1String("</") + attr +
                         QLatin1Char('>'));
        }
    } else {
        QString start = indent + QLatin1Char('<') + name;
        for (int i = 0; i < element->GetAttrCount(); ++i) {
            start += QLatin1Char(' ') + safeName(element->GetAttrName(i)) + QLatin1String("=\"") +
                     encodeValue(element->GetAttrValue(i)) + QLatin1Char('"');
        }
        // Without children the compact layout needs no end tag. The extended layout always writes
        // one, on a line of its own.
        if (element->GetChildCount() == 0) {
            lines.append(start + QLatin1String("/>"));
            return;
        }
        lines.append(start + QLatin1Char('>'));
    }
    for (int i = 0; i < element->GetChildCount(); ++i)
        writeElement(element->GetChildElement(i), indent + QLatin1String("  "), extVersion, lines);
    lines.append(indent + QLatin1String("</") + name + QLatin1Char('>'));
}

const QString kDeclaration = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>");

QByteArray utf8Lines(const QStringList& lines)
{
    QByteArray data;
    for (const QString& line : lines) {
        data += line.toUtf8();
        data += '\n';
    }
    return data;
}

} // namespace

void TCustomXmlWriter::SaveToFile(const QString& fileName, const QString& xslName, bool extVersion,
                                  const QStringList& header, const QString& kommentar)
{
    QStringList lines;
    // Encoding turns "-->" into "--&gt;", so the text cannot end the comment early. The reader
    // accepts a comment in this place, ahead of the declaration.
    if (!kommentar.isEmpty())
        lines.append(QLatin1String("<!--") + encodeValue(kommentar) + QLatin1String("-->"));
    lines.append(kDeclaration);
    lines.append(header);
    if (!xslName.isEmpty())
        lines.append(
            QStringLiteral("<?xml-stylesheet type=\"text/xsl\" href=\"%1\"?>").arg(xslName));
    writeElement(RootElement(), QString(), extVersion, lines);

    // QSaveFile writes to a temporary file and replaces the target only in commit(), so a failed
    // write leaves the previous file in place. The byte-order mark goes first and makes the reader
    // choose UTF-8.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly) || file.write("\xEF\xBB\xBF") < 0 ||
        file.write(utf8Lines(lines)) < 0 || !file.commit())
        throw QuyException(QStringLiteral("Datei \"%1\" kann nicht geschrieben werden. %2")
                               .arg(fileName, file.errorString()));
}

void TCustomXmlWriter::SaveToStream(QIODevice& stream, const QStringList& header, bool extVersion)
{
    QStringList lines;
    SaveToStrings(lines, header, extVersion);
    if (stream.write(utf8Lines(lines)) < 0)
        throw QuyException(stream.errorString());
}

void TCustomXmlWriter::SaveToStrings(QStringList& lines, const QStringList& header, bool extVersion)
{
    // Whatever the list held before is discarded.
    lines.clear();
    lines.append(kDeclaration);
    lines.append(header);
    writeElement(RootElement(), QString(), extVersion, lines);
}

TZymXmlElement* TZymXMLFileWriter::RootElement()
{
    return file_->Root();
}
