/*
 * Unpacks a bank's ZIP archive into a temporary folder, reads the XML reports in it and hands
 * their entries on one at a time. The memory table mx lies between the two halves: ReadZip has
 * ParseXML append a row per entry, and ForEachEntry later turns each row back into a record for
 * its callback. ReadZip therefore has to run first. The list of text columns drives the copying in
 * both directions, so a value written to mx comes back into the same member.
 */
#include "cashbook/import/dm_sepa_camt.h"

#include "base/errors.h"
#include "base/file_messages.h"
#include "base/file_utils.h"
#include "base/folder_utils.h"
#include "base/instances.h"
#include "base/message_boxes.h"
#include "printing/store/quy_unzip.h"

#include <QCoreApplication>
#include <QPointer>

namespace {

// The size matters for text fields; date and currency fields carry 0.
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

using Record = TQuySepaCamtQivEARecord;

// The text columns of mx and the values of an entry they hold.
const struct
{
    // Each name here must also stand in columns, since both loops look the field up by it. A new
    // text value needs a line in both lists.
    const char* column;
    QString Record::*value;
} textColumns[] = {
    {"Bez", &Record::Bez},
    {"AddtlNtryInf", &Record::AddtlNtryInf},
    {"GegenInhaber", &Record::GegenInhaber},
    {"GegenIBAN", &Record::GegenIBAN},
    {"GegenBIC", &Record::GegenBIC},
    {"GegenGlaeubigerID", &Record::GegenGlaeubigerID},
    {"GegenMandatsreferenz", &Record::GegenMandatsreferenz},
    {"TxID", &Record::TxID},
    {"PrtryRef", &Record::PrtryRef},
    {"EigeneIBAN", &Record::EigeneIBAN},
    {"Waehrung", &Record::Waehrung},
    {"Status", &Record::Status},
    {"Datei", &Record::Datei},
};

} // namespace

TdmSepaCamt::TdmSepaCamt(QObject* parent) : QObject(parent), mx(this)
{
    mx.setObjectName(QStringLiteral("mx"));
    // The fields are defined once, before ReadZip first opens the table.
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
        // Runs on every way out of ReadZip, exceptions included, so the unpacked bank data does
        // not stay on the disk.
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
    // Only the euro attribute is cut out; one such as Ccy="USD" stays and leads to the entry being
    // refused later.
    for (const QString& file : std::as_const(files)) {
        // Amounts in euro then fold into a plain value of their entry.
        QuyReplaceInTextFile(file, QStringLiteral(" Ccy=\"EUR\""), QString(), false);
        // The answer is not needed: an unreadable report has shown its box, and the remaining
        // files are still read.
        ParseXML(file);
    }
    return true;
}

bool TdmSepaCamt::ParseXML(const QString& xmlFile)
{
    std::vector<Record> records;
    try {
        // The file is read completely before the first row is appended, so a report that fails
        // leaves no partial entries in mx.
        records = QuyReadCamtFile(xmlFile);
    } catch (const QuyCamtError& error) {
        QuyInfoBox(error.message());
        return false;
    }
    for (const Record& record : records) {
        mx.append();
        mx.fieldByName(QStringLiteral("Datum")).setValue(record.Datum);
        // The signed amount goes into one of two columns and the other stays null: a credit of
        // 20.00 fills Einnahme with 20.00, a debit of -12.50 fills Ausgabe with 12.50.
        if (record.Gutschrift)
            mx.fieldByName(QStringLiteral("Einnahme")).setValue(record.Betrag);
        else
            mx.fieldByName(QStringLiteral("Ausgabe")).setValue(-record.Betrag);
        for (const auto& [column, value] : textColumns)
            mx.fieldByName(QLatin1String(column)).setValue(record.*value);
        mx.post();
    }
    // Sorted again after each file, so that the rows of all files read so far stand in one order.
    mx.SetSort(QStringLiteral("PrtryRef"), true, false);
    mx.first();
    return true;
}

bool TdmSepaCamt::ForEachEntry(const std::function<bool(const Record&)>& callback)
{
    bool result = true;
    for (mx.first(); !mx.eof(); mx.next()) {
        Record record;
        record.Datum = mx.fieldByName(QStringLiteral("Datum")).asDateTime();
        const Currency einnahme = mx.fieldByName(QStringLiteral("Einnahme")).asCurrency();
        // Restores the sign: an Ausgabe of 12.50 without Einnahme gives -12.50.
        record.Betrag = einnahme - mx.fieldByName(QStringLiteral("Ausgabe")).asCurrency();
        // Taken from the filled column and not from the sign, so a credit of 0 remains a credit.
        record.Gutschrift = !mx.fieldByName(QStringLiteral("Einnahme")).isNull();
        for (const auto& [column, value] : textColumns)
            record.*value = mx.fieldByName(QLatin1String(column)).asString();
        // ImportCAMTRecord finds duplicates by this value. Choosing it differently would make
        // entries imported earlier look new.
        record.Referenz = record.TxID.trimmed().isEmpty() ? record.PrtryRef : record.TxID;
        result = callback(record);
        if (!result)
            break;
    }
    return result;
}

TdmSepaCamt* dmSepaCamt()
{
    // QPointer turns null when the module is deleted, for instance with the application object
    // that owns it.
    static QPointer<TdmSepaCamt> instance;
    return QuyModuleInstance(instance,
                             [] { return new TdmSepaCamt(QCoreApplication::instance()); });
}
