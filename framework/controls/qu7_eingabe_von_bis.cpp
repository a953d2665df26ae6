/*
 * Asks for a period in a modal form with two date edits. Execute presets the edits, runs the form
 * and copies the dates back only when it ends with OK; the check sits in the close query, so a bad
 * period keeps the form open. Callers of the accessor share one form, which is why Execute sets
 * both dates anew each time.
 */
#include "framework/controls/qu7_eingabe_von_bis.h"

#include "base/dates/periods.h"
#include "base/instances.h"
#include "base/message_boxes.h"
#include "framework/controls/zym_date_edit.h"

#include <QCoreApplication>
#include <QCursor>
#include <QFormLayout>
#include <QPointer>

TQu7EingabeVonBis::TQu7EingabeVonBis(QWidget* owner) : Td_ButtonForm(owner)
{
    setObjectName(QStringLiteral("Qu7EingabeVonBis"));
    setWindowTitle(QStringLiteral("Zeitraum festlegen"));
    ed_Von = new TDateEdit(ClientArea());
    ed_Von->setObjectName(QStringLiteral("ed_Von"));
    ed_Bis = new TDateEdit(ClientArea());
    ed_Bis->setObjectName(QStringLiteral("ed_Bis"));
    auto* layout = new QFormLayout(ClientArea());
    layout->addRow(QStringLiteral("von"), ed_Von);
    layout->addRow(QStringLiteral("bis"), ed_Bis);
    resize(304, 106);
}

void TQu7EingabeVonBis::ZymFormAfterCreate()
{
    Td_ButtonForm::ZymFormAfterCreate();
    ed_Von->setFocus();
}

bool TQu7EingabeVonBis::CheckPeriod()
{
    const TDateTime von = ed_Von->GetDate();
    // A default TDateTime counts as no date. Testing it first gives a missing "von" its own
    // message instead of the one about an invalid period.
    if (von <= TDateTime()) {
        QuyInfoBox(QStringLiteral("Es muss ein Wert eingegeben werden."));
        ed_Von->setFocus();
        return false;
    }
    if (!QuyIsSetAndBefore(von, ed_Bis->GetDate())) {
        QuyInfoBox(QStringLiteral("Es muss ein gültiger Zeitraum eingegeben werden."));
        return false;
    }
    return true;
}

bool TQu7EingabeVonBis::ZymFormCloseQuery()
{
    // Only OK is checked, so the form can be left in other ways even with empty edits.
    return GetModalResult() != ModalResult::OK || CheckPeriod();
}

bool TQu7EingabeVonBis::Execute(TDateTime& von, TDateTime& bis)
{
    move(QCursor::pos());
    ed_Von->SetDate(von);
    ed_Bis->SetDate(bis);
    ed_Von->setFocus();
    // On this path the caller's dates stay as they were.
    if (ShowModal() != ModalResult::OK)
        return false;
    von = ed_Von->GetDate();
    bis = ed_Bis->GetDate();
    return true;
}

TQu7EingabeVonBis* qu7EingabeVonBis()
{
    // The QPointer turns null if the form is deleted elsewhere, so no dangling form is kept.
    static QPointer<TQu7EingabeVonBis> instance;
    return QuyModuleInstance(instance, [] {
        auto* form = new TQu7EingabeVonBis;
        form->EnsureCreated();
        return form;
    });
}
