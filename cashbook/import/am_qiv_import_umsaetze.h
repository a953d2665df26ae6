#pragma once

#include "framework/forms/d_form_f2.h"

class QCheckBox;
class QLineEdit;
class TDateEdit;
class TDirectoryEdit;
class TFilenameEdit;
class TRadioGroup;

// The dialog "Umsätze importieren": bank turnovers of a CSV file or of a ZIP archive of camt.052
// reports into one account, from a date on, with a voucher text in which "%DATUM%" stands for
// the file's date. The folder, the from-date, the format and the two check boxes are kept for
// the next call; after the import the file may be renamed so that it is not proposed again.
class Tam_QIVImportUmsaetze : public Td_FormF2
{
    Q_OBJECT

public:
    explicit Tam_QIVImportUmsaetze(QWidget* owner = nullptr);

    // Shows the dialog for the account and imports the chosen file; true when an import
    // succeeded.
    bool Execute(int kontoId);

    // Applies the chosen format: mode, extension, file filter and file suggestion.
    void rg_FormatClick();

protected:
    bool ZymFormCloseQuery() override;

private:
    void PARBeforeLaden();
    void ed_CSVVerzeichnisChange();
    // Keeps an existing file of the mode's extension, else proposes the folder's last import
    // file.
    void suggestFile();
    QString fileFilter() const;

    TRadioGroup* rg_Format;
    TDirectoryEdit* ed_CSVVerzeichnis;
    TFilenameEdit* ed_CSVDateiname;
    TDateEdit* ed_Von;
    QLineEdit* ed_Beleg;
    QCheckBox* cx_Rename;
    QCheckBox* cx_UTF8;

    int kontoId_ = 0;
    int modus_ = 0;
    QString extension_ = QStringLiteral(".csv");
};

// The one import dialog, created on first use.
Tam_QIVImportUmsaetze* am_QIVImportUmsaetze();
