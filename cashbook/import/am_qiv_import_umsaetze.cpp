/*
 * Runs a modal dialog that collects format, file, start date and voucher text for one account and
 * hands them to the CSV or CAMT import of dmQIV(). The format sets the mode and the extension,
 * from which the file filter and the suggested file follow; a changed folder only renews the
 * suggestion. Execute stores the account, applies the format, shows the dialog, imports, and then
 * posts the data change and renames the file if that is ticked. The dialog is a single shared
 * instance, so account, mode and control contents carry over from one call to the next.
 */
#include "cashbook/import/am_qiv_import_umsaetze.h"

#include "base/busy_cursor.h"
#include "base/convert_error.h"
#include "base/dates/calendar.h"
#include "base/dates/date_format.h"
#include "base/dates/program_date.h"
#include "base/file_messages.h"
#include "base/file_utils.h"
#include "base/folder_utils.h"
#include "base/ui/qt_edge.h"
#include "cashbook/import/dm_qiv.h"
#include "database/datenbank.h"
#include "framework/controls/directory_edit.h"
#include "framework/controls/file_name_edit.h"
#include "framework/controls/radio_group.h"
#include "framework/controls/zym_date_edit.h"
#include "framework/forms/component_tag.h"
#include "framework/forms/form_instance.h"
#include "framework/forms/quy_parameter.h"
#include "framework/tools/tools_checks.h"
#include "services/resolvers/dm_get_qiv.h"

#include <QAction>
#include <QCheckBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The constructor passes the same value to PAR->SetTagInclusive, so a control is kept for the next
// call only if it carries this tag.
constexpr int kTagPersist = 99;
const QString kDateiWaehlen = QStringLiteral("Bitte Umsatzdatei auswählen");

// Puts the control into a titled group box and appends the box to the parent's layout, so the
// parent must have its layout before the first call. The box is named after the control without
// its three-character prefix: "ed_Von" gives "gb_Von".
template <class T>
T* inGroup(QWidget* parent, T* control, const char* name, const QString& caption, bool persist)
{
    auto* box = new QGroupBox(caption, parent);
    box->setObjectName(QStringLiteral("gb_") + QLatin1String(name).mid(3));
    auto* layout = new QVBoxLayout(box);
    control->setParent(box);
    control->setObjectName(QLatin1String(name));
    if (persist)
        QuySetTag(control, kTagPersist);
    layout->addWidget(control);
    parent->layout()->addWidget(box);
    return control;
}

// A text that cannot be converted counts as no date, so the close check can ask for the field
// instead of letting the exception out.
bool hasDate(const TDateEdit& edit)
{
    try {
        return edit.TextStored() && edit.GetDate().value() > 0;
    } catch (const QuyConvertError&) {
        return false;
    }
}

} // namespace

Tam_QIVImportUmsaetze::Tam_QIVImportUmsaetze(QWidget* owner) : Td_FormF2(owner)
{
    setObjectName(QStringLiteral("am_QIVImportUmsaetze"));
    setWindowTitle(QStringLiteral("Umsätze importieren"));
    auto* layout = new QVBoxLayout(ClientArea());

    rg_Format = new TRadioGroup(ClientArea());
    rg_Format->setObjectName(QStringLiteral("rg_Format"));
    rg_Format->SetCaption(QStringLiteral("Format"));
    rg_Format->SetItems({QStringLiteral("Sparkasse Chemnitz Online Banking csv-Datei"),
                         QStringLiteral("Sparkasse Chemnitz Online Banking camt-Datei (Sepa)")});
    // The index is set before OnClick is assigned, so this first choice cannot reach
    // rg_FormatClick while the file and folder edits do not exist yet.
    rg_Format->SetItemIndex(1);
    QuySetTag(rg_Format, kTagPersist);
    rg_Format->OnClick = [this](TRadioGroup*) { rg_FormatClick(); };
    layout->addWidget(rg_Format);

    ed_CSVVerzeichnis = inGroup(ClientArea(), new TDirectoryEdit, "ed_CSVVerzeichnis",
                                QStringLiteral("Verzeichnisse für Import-Dateien"), true);
    ed_CSVDateiname = inGroup(ClientArea(), new TFilenameEdit, "ed_CSVDateiname",
                              QStringLiteral("Import-Datei auswählen"), false);
    ed_Von = inGroup(ClientArea(), new TDateEdit, "ed_Von", QStringLiteral("Nur Umsätze ab Datum"),
                     true);
    ed_Beleg = inGroup(ClientArea(), new QLineEdit, "ed_Beleg", QStringLiteral("Beleg"), false);
    cx_Rename = new QCheckBox(
        QStringLiteral("Import-Datei nach dem importieren zur Archivierung  umbenennen"),
        ClientArea());
    cx_Rename->setObjectName(QStringLiteral("cx_Rename"));
    QuySetTag(cx_Rename, kTagPersist);
    layout->addWidget(cx_Rename);
    cx_UTF8 = new QCheckBox(QStringLiteral("Import-Datei ist UTF8 kodiert"), ClientArea());
    cx_UTF8->setObjectName(QStringLiteral("cx_UTF8"));
    QuySetTag(cx_UTF8, kTagPersist);
    layout->addWidget(cx_UTF8);
    layout->addStretch(1);
    connect(ed_CSVVerzeichnis, &QLineEdit::textChanged, this,
            QuyGuard([this] { ed_CSVVerzeichnisChange(); }));

    ax_OK->setText(QStringLiteral("Importieren"));
    bb_OK->setText(QStringLiteral("Importieren"));
    // Only the tagged choices are kept, not where the dialog stood.
    PAR->SetTagInclusive(kTagPersist);
    PAR->SetFormPosSizeSave(false);
    connect(PAR, &TQuyParameter::beforeLaden, this, QuyGuard([this] { PARBeforeLaden(); }));
    EnsureCreated();
}

// Runs on beforeLaden, so a kept value can still replace what is set here. File name and voucher
// text carry no tag and therefore start afresh; the from-date starts at 1 January of the current
// year.
void Tam_QIVImportUmsaetze::PARBeforeLaden()
{
    ed_CSVDateiname->clear();
    ed_Von->SetDate(QuyEncodeDateChecked(1, 1, QuyYearOf(QuyToday())));
    ed_Beleg->setText(QStringLiteral("Umsätze vom %DATUM%"));
    rg_Format->SetItemIndex(0);
}

// Every index other than 1 counts as CSV, also when nothing is selected. The extension must be set
// before fileFilter() and suggestFile() run, because both read it.
void Tam_QIVImportUmsaetze::rg_FormatClick()
{
    modus_ = rg_Format->ItemIndex() == 1 ? 1 : 0;
    extension_ = modus_ == 1 ? QStringLiteral(".zip") : QStringLiteral(".csv");
    ed_CSVDateiname->SetFilter(fileFilter());
    ed_CSVDateiname->SetDefaultExt(extension_);
    suggestFile();
}

// Builds pairs of caption and pattern separated by bars. For an account "123" in CSV mode the
// patterns are "umsaetze_123_*.csv", "umsaetze*.csv" and "*.csv", from narrow to wide.
QString Tam_QIVImportUmsaetze::fileFilter() const
{
    const QString konto = kontoId_ != 0 ? dmGetQIV()->GetBankKonto(kontoId_) : QString();
    const QString ext = extension_.mid(1);
    return QStringLiteral("Umsaetze für ") + konto + QStringLiteral("|umsaetze_") + konto +
           QStringLiteral("_*.") + ext + QStringLiteral("|Umsaetze|umsaetze*.") + ext +
           (modus_ == 1 ? QStringLiteral("|Zip-Dateien (*.zip)|*.zip|")
                        : QStringLiteral("|CSV-Dateien (*.csv)|*.csv|"));
}

void Tam_QIVImportUmsaetze::ed_CSVVerzeichnisChange()
{
    suggestFile();
}

void Tam_QIVImportUmsaetze::suggestFile()
{
    const QString current = ed_CSVDateiname->FileName();
    // An existing file of the other format is not kept: after a switch to CAMT a chosen ".csv"
    // fails the extension test and gives way to a ".zip" suggestion or an empty edit.
    if (!current.isEmpty() && QFileInfo::exists(current) &&
        current.endsWith(extension_, Qt::CaseInsensitive))
        return;
    const QString folder = ed_CSVVerzeichnis->text().trimmed();
    ed_CSVDateiname->SetInitialDir(folder);
    const QString last =
        folder.isEmpty()
            ? QString()
            : QuyLastFileName(folder, QStringLiteral("umsaetze_*") + extension_, false);
    // The prompt is shown over an empty edit, so that the close check still misses the file.
    ed_CSVDateiname->setPlaceholderText(kDateiWaehlen);
    if (last.isEmpty())
        ed_CSVDateiname->clear();
    else
        ed_CSVDateiname->SetFileName(last);
}

// Checks the input only when the dialog closes with OK, so cancelling works with empty fields. It
// stops at the first fault, so the user gets one message at a time.
bool Tam_QIVImportUmsaetze::ZymFormCloseQuery()
{
    if (GetModalResult() != ModalResult::OK)
        return true;
    if (ed_CSVDateiname->FileName().isEmpty()) {
        ShowFieldRequired(QStringLiteral("Import-Datei auswählen"), ed_CSVDateiname);
        return false;
    }
    if (!hasDate(*ed_Von)) {
        ShowFieldRequired(QStringLiteral("Nur Umsätze ab Datum"), ed_Von);
        return false;
    }
    if (CheckEditFilled(QStringLiteral("Beleg"), ed_Beleg))
        return false;
    return true;
}

bool Tam_QIVImportUmsaetze::Execute(int kontoId)
{
    // The account must be stored before rg_FormatClick(), since fileFilter() writes it into the
    // first pattern.
    kontoId_ = kontoId;
    rg_FormatClick();
    const TDateTime letzte = dmGetQIV()->GetLetztesBuchungsdatum(kontoId);
    // Proposes the day after the last booking: a last entry of 14 March gives 15 March. Without
    // one the date in the edit stays.
    if (letzte.value() > 0)
        ed_Von->SetDate(letzte.datePart() + 1);
    if (ShowModal() != ModalResult::OK)
        return false;
    const QString datei = ed_CSVDateiname->FileName();
    QString beleg = ed_Beleg->text();
    beleg.replace(QStringLiteral("%DATUM%"), QuyDateToStr(QuyFileDateTime(datei)));
    bool ok = false;
    {
        // The inner block ends the hourglass as soon as the import returns, also when it throws.
        QuyHourglass busy;
        ok = modus_ == 1 ? dmQIV()->ImportCAMT(kontoId, beleg, cx_UTF8->isChecked(),
                                               ed_Von->GetDate(), datei)
                         : dmQIV()->ImportCSV(kontoId, beleg, cx_UTF8->isChecked(),
                                              ed_Von->GetDate(), datei);
    }
    // After a failed import no data change is posted and the file keeps its name, so it can be
    // chosen again.
    if (!ok)
        return false;
    Datenbank()->PostDataChanged(0);
    // The new name no longer begins with "umsaetze_", so the pattern in suggestFile() passes over
    // it.
    if (cx_Rename->isChecked())
        QuyRenameWithPrefix(datei, QStringLiteral("ausgewertete_"), true);
    return true;
}

namespace {
TQuyInstance<Tam_QIVImportUmsaetze> instance;
}

Tam_QIVImportUmsaetze* am_QIVImportUmsaetze()
{
    return instance.Get();
}
