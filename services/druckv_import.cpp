/*
 * Scans a template folder tree and stores matching files as rows in VQ_DRUCKV, inserting new rows
 * and overwriting those that are not locked. The folder import does the main work: it gathers the
 * paths, derives a row key from the kind, the upper-cased sub-folder and the upper-cased file
 * name, then writes the content. The two other entry points locate the shipped template folder,
 * change existing rows so that the import may write them, run the import and then set a flag on
 * the rows. The same query object is reused from one statement to the next, so results have to be
 * read before the next statement is set.
 */
#include "services/druckv_import.h"

#include "base/busy_cursor.h"
#include "base/command_line.h"
#include "base/dates/program_date.h"
#include "base/db/db_error_report.h"
#include "base/db/db_exec.h"
#include "base/db/db_params.h"
#include "base/db/db_read.h"
#include "base/db/sql_quotes.h"
#include "base/developer_flag.h"
#include "base/file_messages.h"
#include "base/file_utils.h"
#include "base/folder_utils.h"
#include "base/message_boxes.h"
#include "base/text/string_search.h"
#include "base/text/string_utils.h"
#include "database/datenbank.h"
#include "services/dm_ot.h"
#include "services/list_viewer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

const QString kMarker = QStringLiteral("rd_manu.dat");

const char* const kScannedFolders[] = {"Briefpapier",       "Qiv_Umsätze", "Qiv_Kategorien",
                                       "Qiv_Kostenstellen", "Qiv_BelegEA", "Qiv_Projektblatt"};

// Spreadsheets and PDFs are taken only with the listed name prefixes, the other types under any
// name. A new mask also needs its extension in kindOfExtension, otherwise the import loop drops
// the files it finds.
const char* const kMasks[] = {"*.vor",
                              "*.txt",
                              "*.bmp",
                              "*.jpg",
                              "*.VaxoFastReport",
                              "_Vaxo_*.xls",
                              "_Vaxo_*.pdf",
                              "Vaxo_Anmeldung_*.pdf",
                              "Vaxo_Kind_*.pdf",
                              "Vaxo_Vertrag_*.pdf",
                              "Vaxo_Zusatzvertrag_*.pdf",
                              "Vaxo_MonatlicheKostenProKind_*.pdf"};

// Maps an extension, dot included and in any letter case, to the one-letter ART of the row: ".JPG"
// gives 'J'. An unknown extension gives a null QChar, which the import loop takes as the sign to
// skip the file.
QChar kindOfExtension(const QString& extension)
{
    static const std::pair<const char*, char> kinds[] = {{".vor", 'V'}, {".vaxofastreport", 'F'},
                                                         {".txt", 'T'}, {".jpg", 'J'},
                                                         {".bmp", 'B'}, {".xls", 'X'},
                                                         {".pdf", 'P'}};
    const QString lower = extension.toLower();
    for (const auto& [ext, kind] : kinds)
        if (lower == QLatin1String(ext))
            return QLatin1Char(kind);
    return {};
}

// Decides which column receives the bytes: these kinds go to INHALT, the others to BITMAP.
bool isTextKind(QChar kind)
{
    return kind == u'V' || kind == u'F' || kind == u'T';
}

// A template called _TEST, whatever its case or surrounding spaces, may be overwritten even when
// its row is read-only. It stays out of the log, the count of imported files and the displayed
// list.
bool isTestName(const QString& baseName)
{
    return QuyUpperCase(QuyTrimSpaces(baseName)) == QStringLiteral("_TEST");
}

// The sub-folders to scan as they are spelled on disk, matched without regard to case.
QStringList scannedFolders(const QString& folder, const QString& filter)
{
    const QStringList onDisk = QDir(folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    QStringList result;
    for (const char* wanted : kScannedFolders) {
        const QString name = QString::fromUtf8(wanted);
        // A blank filter lets all listed folders through. Otherwise it names a single folder, and
        // a name that matches none leaves the list empty, so the import returns 0.
        if (!filter.trimmed().isEmpty() && name.compare(filter.trimmed(), Qt::CaseInsensitive) != 0)
            continue;
        // The spelling on disk is kept because the paths to open are built from it; a
        // case-sensitive file system would not find the file under another spelling.
        for (const QString& entry : onDisk)
            if (entry.compare(name, Qt::CaseInsensitive) == 0)
                result << entry;
    }
    return result;
}

// The marker file in any letter case.
bool hasMarker(const QString& folder)
{
    for (const QString& name : QDir(folder).entryList(QDir::Files))
        if (name.compare(kMarker, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// Whether the import scans a sub-folder of this name.
bool isScannedFolder(const QString& subFolder)
{
    for (const char* name : kScannedFolders)
        if (QString::fromUtf8(name).compare(subFolder.trimmed(), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

QString sqlValue(const QString& text)
{
    return QuyQuotedSqlValue(text);
}

// The shipped template folder; empty when there is none.
QString standardFolder(fb::Query& query)
{
    // Paths keep their letter case: file names on Linux depend on it.
    QString folder = QuyCmdLineValue(QStringLiteral("/Reportpfad="));
    if (folder.isEmpty())
        folder = QuyExeDir() + QStringLiteral("Druckvorlagen/");
    // The command line wins over the folder beside the program. The DRUCKV_IMPORTPFAD parameter is
    // asked only when the folder chosen so far does not exist.
    if (!QuyDirExists(folder))
        dmOT()->GetPar(query, QStringLiteral("DRUCKV_IMPORTPFAD"), folder, folder);
    return QuyDirExists(folder) ? folder : QString();
}

// The destructor turns the hourglass off, so early returns and exceptions from the import end it
// as well.
struct BusyCursor
{
    BusyCursor() { QuyHourglassOn(); }
    ~BusyCursor() { QuyHourglassOff(); }
};

} // namespace

int template_import::ImportDruckvorlagenDir(fb::DataSet& dataSet, fb::Query& query,
                                            const QString& filter, bool showList,
                                            const QString& folder)
{
    QString base = folder;
    // The trailing slash matters twice: sub-folder names are appended directly, and base.size()
    // characters are later cut off the front of each path.
    if (!base.endsWith(u'/'))
        base += u'/';
    if (!hasMarker(base)) {
        QuyInfoBox(QStringLiteral("Das Verzeichnis \r") + base +
                   QStringLiteral("\rist kein Grundverzeichnis für Druckvorlagen.") +
                   QStringLiteral("\r\rBitte wählen Sie ein Verzeichnis aus, welches die Datei\r") +
                   kMarker + QStringLiteral(" enthält."));
        return 0;
    }
    QStringList files;
    for (const QString& sub : scannedFolders(base, filter))
        for (const char* mask : kMasks)
            DateienMitPfadToItems(base + sub + u'/', QString::fromUtf8(mask), files);
    if (files.isEmpty())
        return 0;

    // Rows without a READONLY value count as locked from here on. Running this before the loop
    // makes the plain comparison with "J" sufficient there.
    QuyExecSQL(query, QStringLiteral("UPDATE VQ_DRUCKV SET READONLY=\"J\" WHERE READONLY IS NULL"));
    // Determined once before the loop, because the first inserted row would otherwise end the
    // first import for the files after it.
    const bool firstImport = QuyCountTable(dataSet, QStringLiteral("VQ_DRUCKV")) == 0;
    TDatenbank& db = *Datenbank();
    int imported = 0;
    for (QString& entry : files) {
        const QFileInfo info(entry);
        // With base "/t/" and the file "/t/Briefpapier/a.txt", path() is "/t/Briefpapier", and
        // cutting three characters leaves "Briefpapier".
        QString relative = info.path().mid(base.size());
        while (relative.endsWith(u'/'))
            relative.chop(1);
        const QString fileName = info.fileName();
        const QString baseName = info.completeBaseName();
        const QChar kind = kindOfExtension(QLatin1Char('.') + info.suffix());
        if (kind.isNull()) {
            entry.clear();
            continue;
        }
        // The upper-cased forms are the lookup key, so a file whose name changed only in letter
        // case updates its old row. BEZDATEI and BEZPFAD keep the spelling on disk, cut to 60
        // characters.
        const QString pfad = QuyUpperNoQuotes(relative);
        const QString dateiname = QuyUpperNoQuotes(fileName);
        // One line serves the log, the error report and the displayed list, for example
        // "Briefpapier;a.txt;T;".
        const QString protocol = relative + u';' + fileName + u';' + kind + u';';
        try {
            QuySetSQL(query, QStringLiteral("SELECT * FROM VQ_DRUCKV WHERE ART = :ART AND PFAD = "
                                            ":PFAD AND DATEINAME = :DATEINAME"));
            QuySetParamStr(query, QStringLiteral("ART"), QString(kind));
            query.param(QStringLiteral("PFAD")).setAsString(pfad);
            QuySetParamStr(query, QStringLiteral("DATEINAME"), dateiname);
            QuyExecQuery(query);
            const bool exists = !query.eof();
            const int id = exists ? query.fieldByName(QStringLiteral("ID")).asInteger() : 0;
            const bool readOnly =
                exists && query.fieldByName(QStringLiteral("READONLY")).asString() == u"J";
            query.close();
            // A read-only row is left alone unless the table was empty at the start, Demodaten is
            // set or the file is a _TEST template. New rows are stored with READONLY "J", so a
            // second normal import skips them until something sets the flag to "N".
            if (readOnly && !firstImport && !db.Demodaten && !isTestName(baseName)) {
                entry.clear();
                continue;
            }
            // An unreadable file throws inside the try block, so it is reported with its protocol
            // line and ends the import just as a database error does.
            QFile file(entry);
            if (!file.open(QIODevice::ReadOnly))
                throw std::runtime_error(
                    (QStringLiteral("Datei nicht lesbar: ") + entry).toStdString());
            const QByteArray bytes = file.readAll();
            // The update leaves out FREIGEGEBEN and READONLY, so the release and lock state of a
            // row survive a refresh of its content.
            if (exists) {
                QuySetSQL(query,
                          QStringLiteral("UPDATE VQ_DRUCKV SET  ART = :ART, PFAD = :PFAD, "
                                         "DATEINAME = :DATEINAME, INHALT = :INHALT, BEZDATEI = "
                                         ":BEZDATEI, BEZPFAD = :BEZPFAD,  BITMAP = :BITMAP  "
                                         "WHERE ID = :ID"));
            } else {
                QuySetSQL(query,
                          QStringLiteral(
                              "INSERT INTO VQ_DRUCKV ( ID,ART,PFAD,DATEINAME,FREIGEGEBEN,INHALT,"
                              "BEZDATEI,BEZPFAD,BITMAP,READONLY) VALUES  (:ID,:ART,:PFAD,"
                              ":DATEINAME,:FREIGEGEBEN,:INHALT,:BEZDATEI,:BEZPFAD,:BITMAP,"
                              ":READONLY)"));
                QuySetParamStr(query, QStringLiteral("FREIGEGEBEN"),
                               firstImport || QuyIsMeinComputer() ? QStringLiteral("J")
                                                                  : QStringLiteral("N"));
                QuySetParamStr(query, QStringLiteral("READONLY"), QStringLiteral("J"));
            }
            // A new ID is drawn only for an insert; an update keeps the ID found by the lookup.
            QuySetParamInt(query, QStringLiteral("ID"),
                           exists ? id : db.NextId(QStringLiteral("VQ_DRUCKV"), 0));
            QuySetParamStr(query, QStringLiteral("ART"), QString(kind));
            query.param(QStringLiteral("PFAD")).setAsString(pfad);
            QuySetParamStr(query, QStringLiteral("DATEINAME"), dateiname);
            QuySetParamStr(query, QStringLiteral("BEZDATEI"), baseName.left(60));
            query.param(QStringLiteral("BEZPFAD")).setAsString(relative.left(60));
            // Both content columns are cleared first, so after an update no old bytes remain in
            // the column that this kind does not use.
            query.param(QStringLiteral("INHALT")).clear();
            query.param(QStringLiteral("BITMAP")).clear();
            query.param(isTextKind(kind) ? QStringLiteral("INHALT") : QStringLiteral("BITMAP"))
                .setAsBytes(bytes);
            QuyExecQuery(query);
            if (isTestName(baseName)) {
                entry.clear();
                continue;
            }
            db.WriteLogbuch(query, 4, 0, protocol, QuyNow());
        } catch (const std::exception& error) {
            // Rethrowing abandons the remaining files and leaves it to the caller to decide what
            // becomes of the rows written so far.
            QuyShowDbError(error, protocol);
            throw;
        }
        ++imported;
        entry = protocol;
    }
    if (imported > 0)
        db.WriteLogbuch(query, 4, 0,
                        QString::number(imported) + QStringLiteral(" Druckvorlagen importiert."),
                        QuyNow());
    if (showList) {
        // Removing the cleared entries also changes the return value: of five files with two
        // skipped, the result is 3 with showList and 5 without it.
        files.removeAll(QString());
        ShowListLines(files, QStringLiteral("Importierte Druckvorlagen"));
    }
    return int(files.size());
}

// Replaces the templates of a sub-folder whose names start with "_". Deleting their rows first
// gets past the read-only check, since the import then finds no row and inserts the file anew.
// Other files in the folder follow the normal import rules.
int template_import::ImportStandardDruckvorlagen(fb::DataSet& dataSet, fb::Query& query,
                                                 const QString& subFolder)
{
    BusyCursor busy;
    const QString folder = standardFolder(query);
    if (folder.isEmpty())
        return 0;
    const QString pfad = QuyUpperNoQuotes(subFolder);
    const QString condition = QStringLiteral(" WHERE PFAD=") + sqlValue(pfad) +
                              QStringLiteral(" AND DATEINAME STARTING WITH \"_\"");
    // Only a folder that the import scans gets its rows back; others keep theirs.
    if (isScannedFolder(subFolder))
        QuyExecSQL(query, QStringLiteral("DELETE FROM VQ_DRUCKV") + condition);
    const int result = ImportDruckvorlagenDir(dataSet, query, subFolder, false, folder);
    // Has to follow the import, because freshly inserted rows normally carry FREIGEGEBEN "N".
    QuyExecSQL(query, QStringLiteral("UPDATE VQ_DRUCKV SET FREIGEGEBEN=\"J\"") + condition);
    return result;
}

// Unlocks the row of one file but then imports the whole sub-folder, so new files and other
// unlocked rows there are written too. The result counts the files of the sub-folder, not just
// this one.
int template_import::ReimportDruckvorlage(fb::DataSet& dataSet, fb::Query& query,
                                          const QString& fileName, const QString& subFolder)
{
    BusyCursor busy;
    const QString folder = standardFolder(query);
    if (folder.isEmpty())
        return 0;
    const QString unlock = QStringLiteral("UPDATE VQ_DRUCKV SET   READONLY = \"N\" WHERE PFAD=") +
                           sqlValue(QuyUpperNoQuotes(subFolder)) +
                           QStringLiteral(" AND DATEINAME=") + sqlValue(QuyUpperNoQuotes(fileName));
    QuyExecSQL(query, unlock);
    const int result = ImportDruckvorlagenDir(dataSet, query, subFolder, false, folder);
    // Needed a second time for a template that had no row before: the first update touched
    // nothing, and the import inserted the row with READONLY "J".
    QuyExecSQL(query, unlock);
    return result;
}
