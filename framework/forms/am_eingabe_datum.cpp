/*
 * Runs a modal prompt for one date on a dialog that am_EingabeDatum hands out. Execute puts the
 * caller's date into the edit and writes it back only on OK; in between, the close query decides
 * whether the window may close.
 */
#include "framework/forms/am_eingabe_datum.h"

#include "framework/controls/zym_cx_date_edit.h"
#include "framework/fontsize/width_fitters.h"
#include "framework/forms/form_instance.h"

#include <QVBoxLayout>

Tam_EingabeDatum::Tam_EingabeDatum(QWidget* owner) : Td_FormF2(owner)
{
    setWindowTitle(QStringLiteral("Datum eingeben"));
    setWindowFlags(windowFlags() & ~(Qt::WindowMinMaxButtonsHint | Qt::WindowSystemMenuHint));
    auto* layout = new QVBoxLayout(ClientArea());
    ed_Datum = new TZymcxDateEdit(ClientArea());
    ed_Datum->setObjectName(QStringLiteral("ed_Datum"));
    layout->addWidget(ed_Datum);
    layout->addStretch(1);
    resize(220, 90);
}

bool Tam_EingabeDatum::Execute(const QString& caption, TDateTime& date)
{
    setWindowTitle(caption);
    ed_Datum->SetDate(date);
    ed_Datum->setFocus();
    if (ShowModal() != ModalResult::OK)
        return false;
    date = ed_Datum->Date();
    return true;
}

void Tam_EingabeDatum::FontSizeChanged()
{
    QuyFitDateEditWidth(ed_Datum);
}

bool Tam_EingabeDatum::ZymFormCloseQuery()
{
    if (GetModalResult() == ModalResult::Cancel)
        return true;
    // Runs before the date is read, so that the test below sees the validated entry.
    ed_Datum->ValidateEdit();
    // A value of 0 or less counts as empty and keeps the dialog open; cancelling skips this test.
    if (ed_Datum->Date().value() > 0)
        return true;
    ed_Datum->setFocus();
    return false;
}

Tam_EingabeDatum* am_EingabeDatum()
{
    static TQuyInstance<Tam_EingabeDatum> instance;
    return instance.Get();
}
