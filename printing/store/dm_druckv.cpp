/*
 * Moves print templates between the rows of VQ_DRUCKV and files, and runs the queries behind the
 * template choices. ZIP work takes a detour through one temporary folder: ImportZip unpacks there
 * and hands the folder to ImportDir, while ExportZip lets ExportDir write there and packs the
 * result. The methods share the transaction tr, the query qu and the progress display Tacho, so
 * one must be finished with qu before another uses it. Folder imports commit or roll back as a
 * unit, whereas the flag updates commit and keep the transaction open.
 */
#include "printing/store/dm_druckv.h"

#include "base/busy_cursor.h"
#include "base/db/db_exec.h"
#include "base/db/db_params.h"
#include "base/db/db_read.h"
#include "base/file_messages.h"
#include "base/folder_utils.h"
#include "base/instances.h"
#include "base/message_boxes.h"
#include "base/text/codec_1252.h"
#include "base/text/string_numbers.h"
#include "base/text/string_utils.h"
#include "base/zip_writer.h"
#include "database/datenbank.h"
#include "framework/controls/quy_key_combo_box.h"
#include "framework/forms/quy_tacho.h"
#include "printing/store/quy_unzip.h"
#include "services/cache/dm_fast.h"
#include "services/dm_ot.h"
#include "services/dm_recht.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>

#ifndef VT_REFUSED_EXPORT_FOLDER
#define VT_REFUSED_EXPORT_FOLDER ""
#endif

QString TdmDruckV::RefusedExportFolder = QStringLiteral(VT_REFUSED_EXPORT_FOLDER);

namespace {

// Serves twice: as the name of the temporary folder and as the top folder an archive may carry
// inside it. Changing it also changes which archives ImportZip recognises.
const QString kTempFolderName = QStringLiteral("Druckvorlagen");
const QString kMarker = QStringLiteral("rd_manu.dat");

// One path component from the database: no separator, no "." or "..", never empty.
QString safeComponent(QString text)
{
    // Separators are replaced before the dot test: "a/b" becomes "a_b" and "../x" becomes ".._x",
    // both single components. Only a text that is exactly empty, "." or ".." ends up as "_".
    text.replace(QLatin1Char('/'), QLatin1Char('_'));
    text.replace(QLatin1Char('\\'), QLatin1Char('_'));
    if (text.isEmpty() || text == u"." || text == u"..")
        return QStringLiteral("_");
    return text;
}

bool hasMarker(const QString& folder)
{
    // Compares the listed names instead of asking for the file directly, so "RD_MANU.DAT" is found
    // on a case-sensitive file system too.
    for (const QString& name : QDir(folder).entryList(QDir::Files))
        if (name.compare(kMarker, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// The program's temporary template folder, emptied.
QString freshTempFolder()
{
    // The folder is the same on every call, so a new import or export wipes what an earlier one
    // left there; two such runs must not overlap. QuyProgramTempDir has to end with a separator,
    // since the name is appended directly.
    const QString folder = QuyProgramTempDir() + kTempFolderName + QLatin1Char('/');
    QuyDeleteFolderTree(folder);
    QDir().mkpath(folder);
    return folder;
}

// The condition on PFAD when a path is given.
void wherePath(fb::Query& query, const QString& sql, const QString& path, const QString& tail)
{
    // Condition and parameter depend on the same test, so PFAD is bound exactly when the statement
    // contains it. The SQL passed in must not bring its own WHERE.
    QuySetSQL(query,
              sql + (path.isEmpty() ? QString() : QStringLiteral(" WHERE PFAD = :PFAD")) + tail);
    if (!path.isEmpty())
        QuySetParamStr(query, QStringLiteral("PFAD"), QuyUpperCase(path));
}

// The names between pairs of "&": the text between the first two "&", then that name removed
// with its "&" wherever it stands.
void collectVariables(QString text, QStringList& names)
{
    for (;;) {
        // With "Hallo &NAME&, &ORT& und &NAME&" the first round takes NAME and removes both
        // places, the second takes ORT, and the third finds no pair and returns. A single leftover
        // "&" ends the scan, as does the empty name in "&&".
        const qsizetype first = text.indexOf(QLatin1Char('&'));
        const qsizetype second = first < 0 ? -1 : text.indexOf(QLatin1Char('&'), first + 1);
        if (second < 0)
            return;
        const QString name = text.mid(first + 1, second - first - 1);
        if (name.isEmpty())
            return;
        // Removing the name is what moves the loop forward: the text shrinks with each round, and
        // a repeated name is reported once per text.
        text.remove(QLatin1Char('&') + name + QLatin1Char('&'));
        names.append(name);
    }
}

} // namespace

TdmDruckV* dmDruckV()
{
    // A QPointer turns null when the application object deletes its child, so no dangling pointer
    // to the module stays behind.
    static QPointer<TdmDruckV> instance;
    return QuyModuleInstance(instance, [] {
        return new TdmDruckV(&Datenbank()->dbMandant, QCoreApplication::instance());
    });
}

// dt and qu take the address of tr, so tr must stay declared before them; members are built in
// declaration order and destroyed in reverse. Tacho is a child of this object and is deleted with
// it.
TdmDruckV::TdmDruckV(fb::Database* database, QObject* owner)
    : QObject(owner), tr(database), dt(&tr), qu(&tr), Tacho(new TQuyTacho(this))
{
    setObjectName(QStringLiteral("dmDruckV"));
}

TdmDruckV::~TdmDruckV() = default;

int TdmDruckV::ImportStandard(bool showProtocol)
{
    QuySqlBusyOn();
    // Fetching the folder lies inside the try as well, so the cursor is also restored when that
    // call throws.
    try {
        const int count = ImportDir(dmFast()->GetDruckvorlagenPfad(), showProtocol);
        QuyHourglassOff();
        return count;
    } catch (...) {
        QuyHourglassOff();
        throw;
    }
}

int TdmDruckV::ImportDir(const QString& folder, bool showProtocol)
{
    try {
        // dt and qu work on tr, so the commit or rollback here decides over everything the import
        // wrote through them. An exception takes back the templates already stored in this run.
        const int count = dmOT()->ImportDruckvorlagenDir(dt, qu, QString(), showProtocol, folder);
        // A folder without its marker is refused before anything was read.
        if (tr.active())
            tr.commit();
        return count;
    } catch (...) {
        if (tr.active())
            tr.rollback();
        throw;
    }
}

bool TdmDruckV::ImportZip(const QString& zipFile, bool showProtocol)
{
    const QString temp = freshTempFolder();
    int count = 0;
    try {
        QuyUnzip(zipFile, temp, QString());
        QString base = temp;
        // An archive with "Druckvorlagen/Brief/a.txt" is imported from the inner folder, one with
        // "Brief/a.txt" from the temporary folder itself.
        if (QuyDirExists(temp + kTempFolderName + QLatin1Char('/')))
            base = temp + kTempFolderName + QLatin1Char('/');
        // ImportDir yields 0 for a folder without the marker, so an archive that lacks it gets an
        // empty one here. The temporary QFile closes at the end of the statement.
        if (!hasMarker(base))
            QFile(base + kMarker).open(QIODevice::WriteOnly);
        count = ImportDir(base, showProtocol);
    } catch (...) {
        QuyDeleteFolderTree(temp);
        throw;
    }
    QuyDeleteFolderTree(temp);
    return count > 0;
}

// The finish flag says who closes the progress display: with true it is closed here, also on an
// exception, while ExportZip passes false because it still shows the packing.
bool TdmDruckV::ExportDir(const QString& folder, int reserved, bool finish)
{
    Q_UNUSED(reserved);
    // exportRows appends the subfolder names directly, so the target must end with a slash.
    const QString target = folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
    // The empty setting has to be tested first, because startsWith is true for an empty prefix and
    // would refuse all targets.
    if (!RefusedExportFolder.isEmpty() &&
        target.startsWith(RefusedExportFolder, Qt::CaseInsensitive)) {
        QuyInfoBox(QStringLiteral("Auf diesen Pfad\r") + target +
                   QStringLiteral("\rdarf nicht exportiert werden."));
        return false;
    }
    if (!QuyDirExistsMsg(target, true))
        return false;
    bool done = false;
    try {
        done = exportRows(target);
    } catch (...) {
        if (finish)
            Tacho->Finish(false);
        throw;
    }
    if (finish)
        Tacho->Finish(false);
    return done;
}

bool TdmDruckV::exportRows(const QString& folder)
{
    const int count = QuyCountTable(dt, QStringLiteral("VQ_DRUCKV"));
    QuySetSQL(qu, QStringLiteral("SELECT ART, DATEINAME, BEZPFAD, BEZDATEI, INHALT, BITMAP FROM "
                                 "VQ_DRUCKV ORDER BY PFAD, ART"));
    QuyExecQuery(qu);
    Tacho->StartRun(QStringLiteral("Export der Druckvorlagen"), count, true);
    bool ok = true;
    // Cancelling is looked at between rows, so a file already begun is written to its end.
    for (; !qu.eof() && !Tacho->Cancelled(); qu.next()) {
        const QString subFolder =
            folder + safeComponent(qu.fieldByName(QStringLiteral("BEZPFAD")).asString()) +
            QLatin1Char('/');
        if (!QuyForceDir(subFolder, true)) {
            ok = false;
            break;
        }
        // The name comes from BEZDATEI but the extension from DATEINAME: "BRIEF.TXT" with BEZDATEI
        // "Brief" and BEZPFAD "Kunden" gives "Kunden/Brief.txt". A DATEINAME without a dot gives a
        // file without extension.
        const QString extension =
            QFileInfo(qu.fieldByName(QStringLiteral("DATEINAME")).asString()).suffix().toLower();
        const QString file = subFolder +
                             safeComponent(qu.fieldByName(QStringLiteral("BEZDATEI")).asString()) +
                             (extension.isEmpty() ? QString() : QLatin1Char('.') + extension);
        const QString art = qu.fieldByName(QStringLiteral("ART")).asString();
        // An empty ART gives a null character. Like a letter not listed below, it leaves column
        // empty, so the row writes no file but still advances the progress.
        const QChar kind = art.isEmpty() ? QChar() : art.at(0);
        QString column;
        if (kind == u'V' || kind == u'T' || kind == u'F')
            column = QStringLiteral("INHALT");
        else if (kind == u'B' || kind == u'J' || kind == u'P' || kind == u'X')
            column = QStringLiteral("BITMAP");
        if (!column.isEmpty()) {
            QFile out(file);
            if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
                out.write(qu.fieldByName(column).asBytes()) < 0) {
                QuyFileNotOverwritableMsg(file);
                ok = false;
                break;
            }
        }
        Tacho->Step();
    }
    const bool cancelled = Tacho->Cancelled();
    qu.close();
    // A cancel ends the loop with ok still true, so both values count. Files written before a
    // cancel or failure stay in the folder.
    return ok && !cancelled;
}

bool TdmDruckV::ExportZip(const QString& zipFile, bool report)
{
    const QString temp = freshTempFolder();
    bool exported = false;
    try {
        // A cancelled or failed export packs nothing, so no partial archive passes for a whole.
        if (ExportDir(temp, 0, false)) {
            // Tacho is still running here because ExportDir was told not to finish it.
            Tacho->SetCaption(QStringLiteral("Packen ") + QFileInfo(zipFile).fileName());
            ZipPackFolder(zipFile, temp);
            exported = QFileInfo::exists(zipFile);
        }
    } catch (...) {
        QuyDeleteFolderTree(temp);
        Tacho->Finish(false);
        throw;
    }
    QuyDeleteFolderTree(temp);
    Tacho->Finish(false);
    if (exported && report)
        QuyFileCreatedMsg(zipFile);
    return exported;
}

void TdmDruckV::SetFreigegeben(const QString& path)
{
    wherePath(qu, QStringLiteral("UPDATE VQ_DRUCKV SET FREIGEGEBEN = 'J'"), path, QString());
    QuyExecQuery(qu);
    // A retaining commit makes the change permanent but keeps the transaction going, unlike the
    // plain commit in ImportDir.
    tr.commitRetaining();
}

void TdmDruckV::SetReadOnly(bool readOnly, const QString& path)
{
    wherePath(qu, QStringLiteral("UPDATE VQ_DRUCKV SET READONLY = :READONLY"), path, QString());
    // Must follow wherePath, which sets the statement this parameter belongs to.
    QuySetParamStr(qu, QStringLiteral("READONLY"), QuyBoolToJN(readOnly));
    QuyExecQuery(qu);
    tr.commitRetaining();
}

void TdmDruckV::FillPfadComboBox(TQuyKeyComboBox* combo)
{
    // The selection is saved before Clear empties the list and restored once the new entries
    // exist.
    combo->SaveKey();
    QuySetSQL(qu, QStringLiteral("SELECT DISTINCT PFAD, BEZPFAD FROM VQ_DRUCKV ORDER BY BEZPFAD"));
    QuyExecQuery(qu);
    combo->Clear();
    // The empty key fits SetFreigegeben, SetReadOnly and UsedVariables, where an empty path means
    // all rows.
    combo->AddKey(QString(), QStringLiteral("Alle Pfade"));
    combo->setToolTip(QStringLiteral("Pfade der Druckvorlagen auswählen."));
    for (; !qu.eof(); qu.next())
        combo->AddKey(qu.fieldByName(QStringLiteral("PFAD")).asString(),
                      qu.fieldByName(QStringLiteral("BEZPFAD")).asString());
    qu.close();
    combo->RestoreSavedKey();
}

void TdmDruckV::FillVorlagenComboBox(TQuyKeyComboBox* combo, const QString& path)
{
    combo->SaveKey();
    // PFAD is always part of this condition, so an empty path does not stand for all paths here.
    QuySetSQL(qu, QStringLiteral("SELECT ID, DATEINAME, BEZDATEI FROM VQ_DRUCKV WHERE PFAD = "
                                 ":PFAD AND FREIGEGEBEN = 'J' AND ART IN ('V', 'F') ORDER BY "
                                 "BEZDATEI"));
    QuySetParamStr(qu, QStringLiteral("PFAD"), QuyUpperCase(path));
    QuyExecQuery(qu);
    combo->setToolTip(QStringLiteral("Druckvorlagen aus Verzeichnis: ") + path);
    combo->Clear();
    combo->AddKeyNZ(QString());
    for (; !qu.eof(); qu.next()) {
        // The right is checked by ID in the program, not in the SQL, so a released template
        // without it is left out silently.
        if (dmRecht()->HasDruckRecht(qu.fieldByName(QStringLiteral("ID")).asInteger()))
            combo->AddKey(qu.fieldByName(QStringLiteral("DATEINAME")).asString(),
                          qu.fieldByName(QStringLiteral("BEZDATEI")).asString());
    }
    qu.close();
    combo->RestoreSavedKey();
}

int TdmDruckV::UsedVariables(QStringList* list, const QString& path)
{
    if (!list)
        return -1;
    QString condition = QStringLiteral(" WHERE ART = 'T'");
    // Counts with the same condition as the reading query below, so the progress total matches the
    // rows read.
    QuySetSQL(qu, QStringLiteral("SELECT COUNT(*) FROM VQ_DRUCKV") + condition +
                      (path.isEmpty() ? QString() : QStringLiteral(" AND PFAD = :PFAD")));
    if (!path.isEmpty())
        QuySetParamStr(qu, QStringLiteral("PFAD"), QuyUpperCase(path));
    QuyExecQuery(qu);
    const int count = qu.eof() ? 0 : qu.field(0).asInteger();
    qu.close();
    QuySetSQL(qu, QStringLiteral("SELECT BEZDATEI, INHALT FROM VQ_DRUCKV") + condition +
                      (path.isEmpty() ? QString() : QStringLiteral(" AND PFAD = :PFAD")) +
                      QStringLiteral(" ORDER BY BEZDATEI"));
    if (!path.isEmpty())
        QuySetParamStr(qu, QStringLiteral("PFAD"), QuyUpperCase(path));
    QuyExecQuery(qu);
    // With the extra one the total stays above zero even when no row matches.
    Tacho->StartRun(QStringLiteral("Variablen"), count + 1, false);
    try {
        for (; !qu.eof(); qu.next()) {
            Tacho->StepCaption(qu.fieldByName(QStringLiteral("BEZDATEI")).asString());
            collectVariables(fromWindows1252(qu.fieldByName(QStringLiteral("INHALT")).asBytes()),
                             *list);
        }
    } catch (...) {
        qu.close();
        Tacho->Finish(false);
        throw;
    }
    qu.close();
    Tacho->Finish(false);
    // collectVariables drops repeats only within one text, so names shared by several texts are
    // merged here. Names the caller had in the list before are kept, sorted and counted too.
    list->removeDuplicates();
    list->sort();
    return int(list->size());
}
