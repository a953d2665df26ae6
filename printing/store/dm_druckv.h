#pragma once

#include "base/fb/data_set.h"
#include "base/fb/query.h"
#include "base/fb/transaction.h"

#include <QObject>
#include <QString>
#include <QStringList>

class TQuyKeyComboBox;
class TQuyTacho;

// The print-template store's front end over VQ_DRUCKV: the path and template choices of the
// print dialogs, import of template folders and ZIP archives, export into a folder tree or a ZIP
// archive, release and read-only flags, and the variables the text parts use. Each import or
// export commits its own work.
// Without Q_OBJECT, so that the transaction can keep its name tr.
class TdmDruckV : public QObject
{
public:
    explicit TdmDruckV(fb::Database* database, QObject* owner = nullptr);
    ~TdmDruckV() override;

    fb::Transaction tr;
    fb::DataSet dt;
    fb::Query qu;
    TQuyTacho* Tacho;

    // The shipped templates of the template base folder; the count of ImportDir.
    int ImportStandard(bool showProtocol);
    // The template folder tree; 0 when the folder has no marker file.
    int ImportDir(const QString& folder, bool showProtocol);
    // A ZIP archive of a template tree (at its root or under "Druckvorlagen"); true when
    // something was imported.
    bool ImportZip(const QString& zipFile, bool showProtocol);
    // Writes every row as a file of the tree below the folder; false when refused, failed or
    // cancelled.
    bool ExportDir(const QString& folder, int reserved, bool finish);
    bool ExportZip(const QString& zipFile, bool report);
    // Releases all rows, or the rows of one path.
    void SetFreigegeben(const QString& path);
    void SetReadOnly(bool readOnly, const QString& path);

    void FillPfadComboBox(TQuyKeyComboBox* combo);
    // The released main and report templates of the path that the user may use.
    void FillVorlagenComboBox(TQuyKeyComboBox* combo, const QString& path);
    // The distinct variable names ("&NAME&") of the text parts, sorted; -1 without a list.
    int UsedVariables(QStringList* list, const QString& path);

    // The folder the export refuses (a build setting; empty: none); tests set it.
    static QString RefusedExportFolder;

private:
    bool exportRows(const QString& folder);
};

// The one instance, created on first use with the application as owner.
TdmDruckV* dmDruckV();
