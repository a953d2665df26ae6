/*
 * Asks different questions through one shared modal dialog with a key combo box. Each Select
 * method refills the list, runs the dialog and turns the chosen key into its result. Apart from
 * that, the form carries a few settings texts from loading its parameters to saving them.
 */
#include "framework/forms/am_eingabe_key_combo_box.h"

#include "base/constant_tables.h"
#include "base/instances.h"
#include "base/text/number_format.h"
#include "base/ui/qt_edge.h"
#include "framework/controls/quy_key_combo_box.h"
#include "framework/forms/quy_parameter.h"

#include <QAction>
#include <QEvent>
#include <QPointer>
#include <QScopeGuard>

namespace {

constexpr int LetztePdfVorlagenCount = 7;

QString letztePdfVorlageKey(int index)
{
    return QStringLiteral("Letzte_PDF_Vorlage_") + QuyIntToStr2(index);
}

} // namespace

Tam_EingabeKeyComboBox::Tam_EingabeKeyComboBox(QWidget* owner) : Td_FormF2(owner)
{
    setObjectName(QStringLiteral("am_EingabeKeyComboBox"));
    ax_OK->setText(QStringLiteral("Auswählen"));
    cb = new TQuyKeyComboBox(ClientArea());
    cb->setObjectName(QStringLiteral("cb"));
    cb->setGeometry(12, 24, 433, cb->sizeHint().height());
    cb->SetQuyPAR_Save_Keys(false);
    resize(458, 88);

    // The list is emptied first, so loading twice does not double the entries. The indexes run
    // from 0 to 6.
    connect(PAR, &TQuyParameter::laden, this, QuyGuard([this](TQuyParameter* par) {
                letztePdfVorlagen_.clear();
                for (int i = 0; i < LetztePdfVorlagenCount; ++i)
                    letztePdfVorlagen_.append(par->ReadString(letztePdfVorlageKey(i), QString()));
            }));
    // Goes by the size of the list, not by the constant: before a load has filled it, nothing is
    // written over the stored texts.
    connect(PAR, &TQuyParameter::speichern, this, QuyGuard([this](TQuyParameter* par) {
                for (int i = 0; i < letztePdfVorlagen_.size(); ++i)
                    par->WriteString(letztePdfVorlageKey(i), letztePdfVorlagen_.at(i));
            }));
}

bool Tam_EingabeKeyComboBox::SelectBundesland(int& bundesland)
{
    setWindowTitle(QStringLiteral("Bitte wählen Sie Ihre Region aus:"));
    cb->Clear();
    for (const TRegionalisierung_Record& region : Regionalisierungen())
        cb->AddKey(region.code, region.name);

    ax_Cancel->setVisible(false);
    // SelectSuchArt uses the same dialog and can be cancelled, so the guard brings the button back
    // on each way out, an exception included.
    const auto showCancel = qScopeGuard([this] { ax_Cancel->setVisible(true); });
    bool confirmed = false;
    do {
        confirmed = ShowModal() == ModalResult::OK;
        // A confirmed choice that yields id 0 opens the dialog again; closing the window gives 0
        // and ends the loop.
        bundesland = confirmed ? RegionalisierungIdByCode(cb->Key(), 0) : 0;
    } while (confirmed && bundesland == 0);
    return confirmed;
}

bool Tam_EingabeKeyComboBox::SelectSuchArt(int& suchArt)
{
    setWindowTitle(QStringLiteral("Bitte wählen Sie die Art der Suche aus:"));
    cb->Clear();
    cb->AddKeyInt(0, QStringLiteral("Das Feld enthält den Suchstring (CONTAING)"));
    cb->AddKeyInt(1, QStringLiteral("Das Feld beginnt mit dem Suchstring (STARTING WITH)"));
    // The caller's mode is preselected and stays as it was when the dialog is cancelled.
    cb->SetKeyAsInteger(suchArt);
    if (ShowModal() != ModalResult::OK)
        return false;
    suchArt = cb->KeyAsInteger();
    return true;
}

bool Tam_EingabeKeyComboBox::event(QEvent* event)
try {
    if (event->type() == QEvent::WindowActivate)
        cb->setFocus();
    return Td_FormF2::event(event);
} catch (...) {
    QuyShowCaught();
    return true;
}

void Tam_EingabeKeyComboBox::resizeEvent(QResizeEvent* event)
try {
    Td_FormF2::resizeEvent(event);
    // The combo box sits in no layout, so it is sized by hand with its left offset repeated on the
    // right: a width of 458 and x = 12 give 458 - 24 = 434.
    cb->resize(width() - 2 * cb->x(), cb->height());
} catch (...) {
    QuyShowCaught();
}

Tam_EingabeKeyComboBox* am_EingabeKeyComboBox()
{
    static QPointer<Tam_EingabeKeyComboBox> instance;
    return QuyModuleInstance(instance, [] {
        auto* form = new Tam_EingabeKeyComboBox;
        form->EnsureCreated();
        return form;
    });
}
