#include "cashbook/import/dm_sepa_camt.h"

#include "base/convert_error.h"
#include "base/errors.h"
#include "base/file_messages.h"
#include "base/file_utils.h"
#include "base/folder_utils.h"
#include "base/instances.h"
#include "base/message_boxes.h"
#include "base/text/codec_1252.h"
#include "base/text/string_utils.h"
#include "base/xml/xml_file.h"
#include "printing/store/quy_unzip.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QStringDecoder>

namespace {

struct Column
{
    const char* name;
    fb::FieldType type;
    int size;
};

constexpr auto Text = fb::FieldType::String;

const Column columns[] = {
    {"Datum", fb::FieldType::Date, 0},
    {"Betrag", fb::FieldType::Currency, 0},
    {"Einnahme", fb::FieldType::Currency, 0},
    {"Ausgabe", fb::FieldType::Currency, 0},
    {"Bez", Text, 128},
    {"AddtlNtryInf", Text, 60},
    {"GegenInhaber", Text, 60},
    {"GegenIBAN", Text, 34},
    {"GegenBIC", Text, 11},
    {"GegenGlaeubigerID", Text, 35},
    {"GegenMandatsreferenz", Text, 35},
    {"TxID", Text, 120},
    {"PrtryRef", Text, 120},
    {"EigeneIBAN", Text, 34},
    {"eigeneBIC", Text, 11},
    // What the import needs to refuse an entry: its currency when not EUR, its status, and the
    // file it came from for the message.
    {"Waehrung", Text, 3},
    {"Status", Text, 4},
    {"Datei", Text, 255},
};

const TZymXmlElement* childNamed(const TZymXmlElement* element, QStringView name)
{
    for (int i = 0; i < element->ChildCount(); ++i)
        if (element->Child(i)->Name().compare(name, Qt::CaseInsensitive) == 0)
            return element->Child(i);
    return nullptr;
}

// Whether the values of the file being read are UTF-8: true unless its declaration names
// another encoding (ISO-8859-1, Windows-1252), whose text the reader already took as it is.
bool utf8Document = true;

bool declaresUtf8(const QString& xmlFile)
{
    QFile file(xmlFile);
    if (!file.open(QIODevice::ReadOnly))
        return true;
    const QByteArray head = file.read(256);
    static const QRegularExpression declaration(
        QStringLiteral("^\\s*<\\?xml[^>]*encoding\\s*=\\s*[\"']([^\"']+)[\"']"));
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
QString asUtf8(const QString& text)
{
    if (!utf8Document)
        return text;
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString decoded = decoder(toWindows1252(text));
    return decoder.hasError() ? text : decoded;
}

// The amount as "1234.56" with any number of decimals, rounded to four; anything else is a
// fault of the file.
Currency amountOf(const QString& text)
{
    if (text.trimmed().isEmpty())
        return {};
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    if (!ok || text.contains(QLatin1Char(',')))
        throw QuyConvertError(QStringLiteral("Ungültiger Betrag: ") + text);
    return Currency::fromDouble(value);
}

QString pathText(const TZymXmlElement& element, const char* path)
{
    QString text;
    TdmSepaCamt::ElementText(&element, QLatin1String(path), text);
    return text;
}

// The first path with a text; later report versions nest parties under "Pty" and name the
// BIC "BICFI".
QString pathText(const TZymXmlElement& element, std::initializer_list<const char*> paths)
{
    for (const char* path : paths) {
        const QString text = pathText(element, path);
        if (!text.trimmed().isEmpty())
            return text;
    }
    return {};
}

// Every element of that name below the element, in document order.
void collect(const TZymXmlElement* element, QStringView name,
             std::vector<const TZymXmlElement*>& found)
{
    for (int i = 0; i < element->ChildCount(); ++i) {
        const TZymXmlElement* child = element->Child(i);
        if (child->Name() == name)
            found.push_back(child);
        else
            collect(child, name, found);
    }
}

// The width of a text column; its texts are cut to it.
int widthOf(const char* name)
{
    for (const Column& c : columns)
        if (qstrcmp(c.name, name) == 0)
            return c.size;
    return 0;
}

} // namespace

TdmSepaCamt::Row TdmSepaCamt::readEntry(const TZymXmlElement& entry)
{
    QString amountText = entry.GetAttr(QStringLiteral("Amt"));
    QString waehrung;
    // An amount that kept an attribute (another currency) stayed an element of its own.
    if (const TZymXmlElement* amount = childNamed(&entry, u"Amt")) {
        amountText = amount->GetAttr(QStringLiteral("Amt"));
        waehrung = amount->GetAttr(QStringLiteral("Ccy")).trimmed().toUpper();
    }
    const Currency betrag = amountOf(amountText);
    TDateTime datum;
    if (const TZymXmlElement* booked = childNamed(&entry, u"BookgDt"))
        datum = ParseDate(booked->GetAttr(QStringLiteral("Dt")));
    QString status = entry.GetAttr(QStringLiteral("Sts"));
    if (const TZymXmlElement* sts = childNamed(&entry, u"Sts"))
        status = sts->GetAttr(QStringLiteral("Cd"));

    Row row;
    const auto text = [&row](const char* column, const QString& value) {
        row.emplace_back(column, value.left(widthOf(column)));
    };
    const auto path = [&entry](std::initializer_list<const char*> paths) {
        return pathText(entry, paths);
    };
    text("AddtlNtryInf", entry.GetAttr(QStringLiteral("AddtlNtryInf")));
    text("Waehrung", waehrung == QLatin1String("EUR") ? QString() : waehrung);
    text("Status", status.trimmed().toUpper());
    const bool credit = entry.GetAttr(QStringLiteral("CdtDbtInd"))
                            .trimmed()
                            .compare(QLatin1String("CRDT"), Qt::CaseInsensitive) == 0;
    if (credit) {
        row.emplace_back("Einnahme", betrag);
        text("GegenIBAN", path({"NtryDtls;TxDtls;RltdPties;DbtrAcct;Id;IBAN;"}));
        text("GegenBIC", path({"NtryDtls;TxDtls;RltdAgts;DbtrAgt;FinInstnId;BIC;",
                               "NtryDtls;TxDtls;RltdAgts;DbtrAgt;FinInstnId;BICFI;"}));
        text("GegenInhaber", path({"NtryDtls;TxDtls;RltdPties;Dbtr;Nm;",
                                   "NtryDtls;TxDtls;RltdPties;Dbtr;Pty;Nm;"}));
    } else {
        row.emplace_back("Ausgabe", betrag);
        text("GegenIBAN", path({"NtryDtls;TxDtls;RltdPties;CdtrAcct;Id;IBAN;"}));
        text("GegenInhaber", path({"NtryDtls;TxDtls;RltdPties;UltmtCdtr;Nm;",
                                   "NtryDtls;TxDtls;RltdPties;UltmtCdtr;Pty;Nm;",
                                   "NtryDtls;TxDtls;RltdPties;Cdtr;Nm;",
                                   "NtryDtls;TxDtls;RltdPties;Cdtr;Pty;Nm;"}));
        text("GegenBIC", path({"NtryDtls;TxDtls;RltdAgts;CdtrAgt;FinInstnId;BIC;",
                               "NtryDtls;TxDtls;RltdAgts;CdtrAgt;FinInstnId;BICFI;"}));
        text("GegenGlaeubigerID", path({"NtryDtls;TxDtls;RltdPties;Cdtr;Id;PrvtId;Othr;Id;",
                                        "NtryDtls;TxDtls;RltdPties;Cdtr;Pty;Id;PrvtId;Othr;Id;"}));
    }
    row.emplace_back("Datum", datum);
    text("TxID", path({"NtryDtls;TxDtls;Refs;TxID;"}));
    text("PrtryRef", path({"NtryDtls;TxDtls;Refs;Prtry;Ref;"}));
    text("GegenMandatsreferenz", path({"NtryDtls;TxDtls;Refs;MndtId;"}));
    text("Bez", QuyCollapseSpaces(path({"NtryDtls;TxDtls;RmtInf;Ustrd;"}).trimmed()));
    return row;
}

TdmSepaCamt::TdmSepaCamt(QObject* parent) : QObject(parent), mx(this)
{
    mx.setObjectName(QStringLiteral("mx"));
    for (const Column& c : columns) {
        fb::FieldDef def;
        def.name = QLatin1String(c.name);
        def.type = c.type;
        def.size = c.size;
        mx.addField(def);
    }
}

bool TdmSepaCamt::ReadZip(const QString& zipFile)
{
    if (!QuyFileExistsMsg(zipFile, true))
        return false;
    const QString folder = QuyNewTempFolder();
    struct RemoveFolder
    {
        QString folder;
        ~RemoveFolder() { QuyDeleteFolderTree(folder); }
    } removeFolder{folder};

    mx.close();
    mx.open();
    try {
        QuyUnzip(zipFile, folder, QString());
    } catch (const QuyException& error) {
        // A refused archive is read not at all, not even its harmless files.
        QuyInfoBox(error.message());
        return false;
    }
    QStringList files;
    QuyDateienRekursivOhneSvn(folder, QStringLiteral("*.xml"), files, true);
    for (const QString& file : std::as_const(files)) {
        // Amounts in euro then fold into a plain value of their entry.
        QuyReplaceInTextFile(file, QStringLiteral(" Ccy=\"EUR\""), QString(), false);
        ParseXML(file);
    }
    return true;
}

bool TdmSepaCamt::ParseXML(const QString& xmlFile)
{
    utf8Document = declaresUtf8(xmlFile);
    const auto restore = qScopeGuard([] { utf8Document = true; });
    const QString datei = QFileInfo(xmlFile).fileName();
    try {
        TZymXMLFile document(QStringLiteral("Document"));
        document.LoadFromFile(xmlFile, true);
        // Every entry is read before the first is added: a file with one unreadable entry adds
        // none, instead of a part that a later import of the repaired file could not complete.
        std::vector<Row> rows;
        std::vector<const TZymXmlElement*> reports;
        collect(document.Root(), u"Rpt", reports);
        for (const TZymXmlElement* report : reports) {
            const QString eigeneIban = pathText(*report, "Acct;Id;IBAN;");
            for (int i = 0; i < report->ChildCount(); ++i) {
                if (report->Child(i)->Name() != QLatin1String("Ntry"))
                    continue;
                rows.push_back(readEntry(*report->Child(i)));
                rows.back().emplace_back("EigeneIBAN", eigeneIban.trimmed().left(34));
                rows.back().emplace_back("Datei", datei);
            }
        }
        for (const Row& row : rows) {
            mx.append();
            for (const auto& [column, value] : row)
                mx.fieldByName(QLatin1String(column)).setValue(value);
            mx.post();
        }
        mx.SetSort(QStringLiteral("PrtryRef"), true, false);
        mx.first();
        return true;
    } catch (const std::exception&) {
        QuyInfoBox(QStringLiteral("Die Datei ") + datei +
                   QStringLiteral(" ist fehlerhaft und kann nicht ausgewertet werden."));
        return false;
    }
}

void TdmSepaCamt::ElementText(const TZymXmlElement* element, const QString& path, QString& text)
{
    text.clear();
    QStringList names = path.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    if (names.isEmpty())
        return;
    const QString value = names.takeLast();
    for (const QString& name : std::as_const(names)) {
        element = childNamed(element, name);
        if (!element)
            return;
    }
    text = asUtf8(element->GetAttr(value)).replace(QLatin1String("&amp;"), QLatin1String("&"));
}

TDateTime TdmSepaCamt::ParseDate(const QString& text)
{
    if (text.trimmed().isEmpty() || text.size() != 10)
        return {};
    bool okYear = false, okMonth = false, okDay = false;
    const int year = text.mid(0, 4).toInt(&okYear);
    const int month = text.mid(5, 2).toInt(&okMonth);
    const int day = text.mid(8, 2).toInt(&okDay);
    const auto date =
        okYear && okMonth && okDay ? TDateTime::tryEncodeDate(year, month, day) : std::nullopt;
    if (!date)
        throw QuyConvertError(QStringLiteral("Ungültiges Datum: ") + text);
    return *date;
}

bool TdmSepaCamt::ForEachEntry(const std::function<bool(const TQuySepaCamtQivEARecord&)>& callback)
{
    bool result = true;
    for (mx.first(); !mx.eof(); mx.next()) {
        const auto text = [this](const char* name) {
            return mx.fieldByName(QLatin1String(name)).asString();
        };
        TQuySepaCamtQivEARecord record;
        record.Datum = mx.fieldByName(QStringLiteral("Datum")).asDateTime();
        record.Betrag = mx.fieldByName(QStringLiteral("Einnahme")).asCurrency() -
                        mx.fieldByName(QStringLiteral("Ausgabe")).asCurrency();
        record.Bez = text("Bez");
        record.GegenIBAN = text("GegenIBAN");
        record.Referenz = text("TxID").trimmed().isEmpty() ? text("PrtryRef") : text("TxID");
        record.GegenInhaber = text("GegenInhaber");
        record.AddtlNtryInf = text("AddtlNtryInf");
        record.EigeneIBAN = text("EigeneIBAN");
        record.Waehrung = text("Waehrung");
        record.Status = text("Status");
        record.Datei = text("Datei");
        result = callback(record);
        if (!result)
            break;
    }
    return result;
}

TdmSepaCamt* dmSepaCamt()
{
    static QPointer<TdmSepaCamt> instance;
    return QuyModuleInstance(instance,
                             [] { return new TdmSepaCamt(QCoreApplication::instance()); });
}
