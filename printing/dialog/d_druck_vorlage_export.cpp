// The workbook export of the base print dialog: the template's first record loop as a table.

#include "base/message_boxes.h"
#include "base/text/string_charsets.h"
#include "base/ui/ui_file_dialogs.h"
#include "base/ui/ui_shell.h"
#include "database/datenbank.h"
#include "framework/controls/quy_key_combo_box.h"
#include "framework/report/report_canvas.h"
#include "printing/dialog/d_druck_vorlage.h"
#include "printing/templates/quy_txt_vorlage.h"
#include "printing/xlsx/quy_vorlage_to_cx_grid.h"

#include <QFile>
#include <memory>

// Writes the chosen template as an .xlsx workbook under a name the user confirms. The converter
// borrows the callbacks bindVorlage put on Vorlage, so records and variables resolve as in a
// print, although RP itself is never executed. PrepareVorlageFiles creates the temporary copies,
// and deleteVorlageFiles removes them on success and on error.
void Td_DruckVorlage::ax_ExportExecute()
{
    if (!CanPrint())
        return;
    QString fileName =
        Datenbank()->DatenPfad + QuyToSafeName(cb_Auswahl->Text()) + QStringLiteral(".xlsx");
    if (!QuySaveFileDialog(QStringLiteral("Exportieren der Liste nach ... "), fileName,
                           QStringLiteral("*.xlsx")))
        return;
    if (QFile::exists(fileName) && !QFile::remove(fileName)) {
        QuyFileNotOverwritableMsg(fileName);
        return;
    }
    auto converter = std::make_unique<TQuyVorlageToCxGrid>();
    bool written = false;
    try {
        Dateiname = cb_Auswahl->Key();
        PrepareVorlageFiles();
        BeforePrint(RP);
        RP->setTitle(QuyToSafeName(PDFDateiname));
        // PrepareVorlageFiles has already written this copy; it is written again because the
        // BeforePrint hook may have changed Pfad or Dateiname since.
        SaveInhaltToFile(Pfad, Dateiname, vorDatei_);
        converter->OnNextVorlage = Vorlage->OnNextVorlage;
        converter->OnNextBmp = Vorlage->OnNextBmp;
        converter->OnVariable = Vorlage->OnVariable;
        converter->OnNextRecord = Vorlage->OnNextRecord;
        BeforePrintRun();
        written = converter->Execute(vorDatei_, fileName, true, true);
        AfterPrint(RP);
        AfterPrintRun();
    } catch (...) {
        // The converter is destroyed before the files it was given are deleted.
        converter.reset();
        deleteVorlageFiles();
        throw;
    }
    converter.reset();
    deleteVorlageFiles();
    if (written)
        QuyStartFile(fileName, true);
}
