/*
 * Turns a camt XML file into flat turnover records. QuyReadCamtFile loads the document, collects
 * its reports and lets an EntryReader build one record per entry, then adds the report's own IBAN
 * and the file name. Nested texts are reached through semicolon paths and repaired from
 * Windows-1252 to UTF-8 where the declaration calls for it, then cut to their stored width. A
 * fault in an amount or a date ends the whole reading, and the records gathered so far are
 * dropped.
 */
#include "base/banking/camt_reader.h"

#include "base/convert_error.h"
#include "base/text/codec_1252.h"
#include "base/text/string_utils.h"
#include "base/xml/xml_file.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringDecoder>

namespace {

// The first direct child with that name, ignoring case; collect, by contrast, compares names
// exactly.
const TZymXmlElement* childNamed(const TZymXmlElement* element, QStringView name)
{
    for (int i = 0; i < element->ChildCount(); ++i)
        if (element->Child(i)->Name().compare(name, Qt::CaseInsensitive) == 0)
            return element->Child(i);
    return nullptr;
}

// Whether the values of the file being read are UTF-8: true unless its declaration names
// another encoding (ISO-8859-1, Windows-1252), whose text the reader already took as it is.
bool declaresUtf8(const QString& xmlFile)
{
    QFile file(xmlFile);
    if (!file.open(QIODevice::ReadOnly))
        return true;
    const QByteArray head = file.read(256);
    static const QRegularExpression declaration(
        QStringLiteral("^\\s*<\\?xml[^>]*encoding\\s*=\\s*[\"']([^\"']+)[\"']"));
    // Latin-1 gives every byte a character, so the head can be searched whatever the file's real
    // encoding is.
    const QRegularExpressionMatch match = declaration.match(QString::fromLatin1(head));
    if (!match.hasMatch())
        return true;
    const QString name = match.captured(1).trimmed();
    return name.compare(QLatin1String("UTF-8"), Qt::CaseInsensitive) == 0 ||
           name.compare(QLatin1String("UTF8"), Qt::CaseInsensitive) == 0;
}

// The reader takes a file without byte-order mark as Windows-1252, but the banks write UTF-8:
// the bytes of a UTF-8 document are read again as UTF-8. A text that is no valid UTF-8
// (characters written as entities) stays as read.
QString asUtf8(const QString& text, bool utf8Document)
{
    if (!utf8Document)
        return text;
    // Example: a UTF-8 "ü" is the bytes C3 BC, read as "Ã¼"; turned back into these two bytes it
    // decodes to "ü". An "ü" that came from an entity becomes the single byte FC, which is no
    // valid UTF-8, so the text is kept.
    QStringDecoder decoder(QStringDecoder::Utf8);
    // The decoding happens on conversion to QString, so hasError may only be asked after this
    // line.
    const QString decoded = decoder(toWindows1252(text));
    return decoder.hasError() ? text : decoded;
}

// The amount as "1234.56" with any number of decimals, rounded to four; anything else is a
// fault of the file.
Currency amountOf(const QString& text)
{
    // A blank amount counts as zero and is no fault.
    if (text.trimmed().isEmpty())
        return {};
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    // The decimal sign must be a point: "1234,56" is refused and not read as some other amount.
    if (!ok || text.contains(QLatin1Char(',')))
        throw QuyConvertError(QStringLiteral("Ungültiger Betrag: ") + text);
    return Currency::fromDouble(value);
}

// Every element of that name below the element, in document order.
void collect(const TZymXmlElement* element, QStringView name,
             std::vector<const TZymXmlElement*>& found)
{
    for (int i = 0; i < element->ChildCount(); ++i) {
        const TZymXmlElement* child = element->Child(i);
        // A match is not searched any deeper, so an element of the same name inside it would not
        // be collected.
        if (child->Name() == name)
            found.push_back(child);
        else
            collect(child, name, found);
    }
}

// Reads the texts of one file.
class EntryReader
{
public:
    explicit EntryReader(bool utf8Document) : utf8_(utf8Document) {}

    // The text at the path, as the file's encoding gives it.
    QString text(const TZymXmlElement& element, const char* path) const
    {
        // The repair belongs before any cutting: it needs the complete byte sequences.
        QString text;
        QuyCamtElementText(&element, QLatin1String(path), text);
        return asUtf8(text, utf8_);
    }

    // The first path with a text; later report versions nest parties under "Pty" and name the
    // BIC "BICFI".
    QString text(const TZymXmlElement& element, std::initializer_list<const char*> paths) const
    {
        // The order of the paths is their priority; a blank text counts as missing and lets the
        // next path try.
        for (const char* path : paths) {
            const QString found = text(element, path);
            if (!found.trimmed().isEmpty())
                return found;
        }
        return {};
    }

    TQuySepaCamtQivEARecord entry(const TZymXmlElement& entry) const;

private:
    bool utf8_;
};

// Builds the record from the entry's own values and from its transaction details. The credit flag
// decides both the sign of the amount and which party is the other side: the debtor for a credit,
// the creditor for a debit. Own IBAN and file name are left for QuyReadCamtFile to fill in.
TQuySepaCamtQivEARecord EntryReader::entry(const TZymXmlElement& entry) const
{
    TQuySepaCamtQivEARecord r;
    QString amountText = entry.GetAttr(QStringLiteral("Amt"));
    // An amount that kept an attribute (another currency) stayed an element of its own.
    if (const TZymXmlElement* amount = childNamed(&entry, u"Amt")) {
        amountText = amount->GetAttr(QStringLiteral("Amt"));
        r.Waehrung = amount->GetAttr(QStringLiteral("Ccy")).trimmed().toUpper();
    }
    // Compared after trimming and upper-casing, so "eur" also ends up empty; an empty currency
    // therefore stands for EUR.
    if (r.Waehrung == QLatin1String("EUR"))
        r.Waehrung.clear();
    r.Waehrung.truncate(3);
    const Currency betrag = amountOf(amountText);
    if (const TZymXmlElement* booked = childNamed(&entry, u"BookgDt"))
        r.Datum = QuyCamtParseDate(booked->GetAttr(QStringLiteral("Dt")));
    r.Status = entry.GetAttr(QStringLiteral("Sts"));
    // The status is either a value of the entry itself or a code inside a child element; the child
    // wins when it exists.
    if (const TZymXmlElement* sts = childNamed(&entry, u"Sts"))
        r.Status = sts->GetAttr(QStringLiteral("Cd"));
    r.Status = r.Status.trimmed().toUpper().left(4);
    r.AddtlNtryInf = entry.GetAttr(QStringLiteral("AddtlNtryInf")).left(60);

    // Cuts after the UTF-8 repair, so the width counts characters and not bytes.
    const auto path = [this, &entry](std::initializer_list<const char*> paths, int width) {
        return text(entry, paths).left(width);
    };
    // Anything but "CRDT", a missing indicator included, takes the debit branch.
    r.Gutschrift = entry.GetAttr(QStringLiteral("CdtDbtInd"))
                       .trimmed()
                       .compare(QLatin1String("CRDT"), Qt::CaseInsensitive) == 0;
    if (r.Gutschrift) {
        r.Betrag = betrag;
        r.GegenIBAN = path({"NtryDtls;TxDtls;RltdPties;DbtrAcct;Id;IBAN;"}, 34);
        r.GegenBIC = path({"NtryDtls;TxDtls;RltdAgts;DbtrAgt;FinInstnId;BIC;",
                           "NtryDtls;TxDtls;RltdAgts;DbtrAgt;FinInstnId;BICFI;"},
                          11);
        r.GegenInhaber = path(
            {"NtryDtls;TxDtls;RltdPties;Dbtr;Nm;", "NtryDtls;TxDtls;RltdPties;Dbtr;Pty;Nm;"}, 60);
    } else {
        // Example: "12.50" on a debit is stored as -12.50, so amounts can be summed without
        // looking at the flag.
        r.Betrag = -betrag;
        r.GegenIBAN = path({"NtryDtls;TxDtls;RltdPties;CdtrAcct;Id;IBAN;"}, 34);
        // The ultimate creditor's name goes before the creditor's, so the final payee is shown
        // when the bank names both.
        r.GegenInhaber =
            path({"NtryDtls;TxDtls;RltdPties;UltmtCdtr;Nm;",
                  "NtryDtls;TxDtls;RltdPties;UltmtCdtr;Pty;Nm;",
                  "NtryDtls;TxDtls;RltdPties;Cdtr;Nm;", "NtryDtls;TxDtls;RltdPties;Cdtr;Pty;Nm;"},
                 60);
        r.GegenBIC = path({"NtryDtls;TxDtls;RltdAgts;CdtrAgt;FinInstnId;BIC;",
                           "NtryDtls;TxDtls;RltdAgts;CdtrAgt;FinInstnId;BICFI;"},
                          11);
        // Only the debit branch fills the creditor identifier; it stays empty for a credit.
        r.GegenGlaeubigerID = path({"NtryDtls;TxDtls;RltdPties;Cdtr;Id;PrvtId;Othr;Id;",
                                    "NtryDtls;TxDtls;RltdPties;Cdtr;Pty;Id;PrvtId;Othr;Id;"},
                                   35);
    }
    r.TxID = path({"NtryDtls;TxDtls;Refs;TxID;"}, 120);
    r.PrtryRef = path({"NtryDtls;TxDtls;Refs;Prtry;Ref;"}, 120);
    r.Referenz = r.TxID.trimmed().isEmpty() ? r.PrtryRef : r.TxID;
    r.GegenMandatsreferenz = path({"NtryDtls;TxDtls;Refs;MndtId;"}, 35);
    // Runs of blanks are collapsed before the cut, so that they use up none of the 128 characters.
    r.Bez = QuyCollapseSpaces(text(entry, {"NtryDtls;TxDtls;RmtInf;Ustrd;"}).trimmed()).left(128);
    return r;
}

} // namespace

std::vector<TQuySepaCamtQivEARecord> QuyReadCamtFile(const QString& xmlFile)
{
    // Determined outside the try block because the error message needs it too.
    const QString datei = QFileInfo(xmlFile).fileName();
    try {
        const EntryReader reader(declaresUtf8(xmlFile));
        TZymXMLFile document(QStringLiteral("Document"));
        document.LoadFromFile(xmlFile, true);
        std::vector<TQuySepaCamtQivEARecord> records;
        std::vector<const TZymXmlElement*> reports;
        collect(document.Root(), u"Rpt", reports);
        for (const TZymXmlElement* report : reports) {
            // Read once per report: a file may hold reports of several accounts, and each entry
            // gets the IBAN of the report it stands in.
            const QString eigeneIban = reader.text(*report, "Acct;Id;IBAN;").trimmed().left(34);
            for (int i = 0; i < report->ChildCount(); ++i) {
                // Only direct children are entries; the report's other children, such as its
                // account, are passed over.
                if (report->Child(i)->Name() != QLatin1String("Ntry"))
                    continue;
                // The reference is valid only until the next emplace_back, which may move the
                // vector's records, so it must not outlive this pass.
                TQuySepaCamtQivEARecord& record =
                    records.emplace_back(reader.entry(*report->Child(i)));
                record.EigeneIBAN = eigeneIban;
                record.Datei = datei.left(255);
            }
        }
        return records;
    } catch (const std::exception& error) {
        // The user's message names only the file; the technical reason travels separately as the
        // cause.
        throw QuyCamtError(QStringLiteral("Die Datei ") + datei +
                               QStringLiteral(" ist fehlerhaft und kann nicht ausgewertet werden."),
                           QuyExceptionText(error));
    }
}

void QuyCamtElementText(const TZymXmlElement* element, const QString& path, QString& text)
{
    text.clear();
    // Skipping empty parts drops the one after the closing ";". Example: "Acct;Id;IBAN;" descends
    // to Acct, then to Id, and reads the value IBAN there.
    QStringList names = path.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    if (names.isEmpty())
        return;
    const QString value = names.takeLast();
    for (const QString& name : std::as_const(names)) {
        element = childNamed(element, name);
        if (!element)
            return;
    }
    // An ampersand still written as an entity becomes a plain one, as in "Meier &amp; Sohn".
    text = element->GetAttr(value).replace(QLatin1String("&amp;"), QLatin1String("&"));
}

TDateTime QuyCamtParseDate(const QString& text)
{
    // The length is taken untrimmed, so a date with a time behind it also gives the empty date and
    // no error.
    if (text.trimmed().isEmpty() || text.size() != 10)
        return {};
    bool okYear = false, okMonth = false, okDay = false;
    const int year = text.mid(0, 4).toInt(&okYear);
    const int month = text.mid(5, 2).toInt(&okMonth);
    const int day = text.mid(8, 2).toInt(&okDay);
    // The calendar is checked too: "2024-02-30" has three good numbers but no date, and raises the
    // error below.
    const auto date =
        okYear && okMonth && okDay ? TDateTime::tryEncodeDate(year, month, day) : std::nullopt;
    if (!date)
        throw QuyConvertError(QStringLiteral("Ungültiges Datum: ") + text);
    return *date;
}
