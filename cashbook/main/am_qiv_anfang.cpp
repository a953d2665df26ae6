/*
 * Builds the start page: the constructor makes the actions, the demo box and an empty status
 * panel, and ZymFormCreate later fills the group bar and puts the status view into the panel. Each
 * action is registered in a list, and a group bar item carries its action's list position as text,
 * so a click travels from item to position to trigger. Account and statistics actions post a jump
 * number through the database object instead of opening a window themselves. Refreshing and both
 * demo handlers end in updateVisibility, which carries the current user and rights into the
 * controls and has the status view rebuilt.
 */
#include "cashbook/main/am_qiv_anfang.h"

#include "base/message_boxes.h"
#include "base/message_sink.h"
#include "base/ui/qt_edge.h"
#include "cashbook/import/dm_qiv.h"
#include "cashbook/main/jump_targets.h"
#include "cashbook/main/rv_qiv_status.h"
#include "database/datenbank.h"
#include "demo/am_demo2.h"
#include "framework/controls/jq_group_bar.h"
#include "framework/controls/quy_key_combo_box.h"
#include "framework/controls/quy_key_combo_target.h"
#include "framework/forms/form_instance.h"
#include "services/cache/dm_fast.h"
#include "services/dm_par.h"
#include "services/dm_recht.h"
#include "services/record_services.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

// The button only forwards its click to the action, so the work stays in the action's handler. The
// caption is copied once here: a later change of the action's text or enabled state does not reach
// the button.
QPushButton* actionButton(QAction* action, const QString& name, QWidget* parent)
{
    auto* button = new QPushButton(action->text(), parent);
    button->setObjectName(name);
    QObject::connect(button, &QPushButton::clicked, action, &QAction::trigger);
    return button;
}

} // namespace

Tam_qivAnfang::Tam_qivAnfang(QWidget* owner) : Td_MDIChild(owner)
{
    setObjectName(QStringLiteral("am_qivAnfang"));
    setWindowTitle(QStringLiteral("Anfang"));
    // The page is refreshed only when DeleteAll reports success, so a refused or failed run leaves
    // the display as it was.
    ax_ZapQIV = newAction(QStringLiteral("ax_ZapQIV"), QStringLiteral("Tessaro leeren"), [this] {
        if (DarfVerwalten && dmQIV()->DeleteAll())
            Aktualisieren();
    });
    // Nothing on the page changes through the import, so the beep is the sign that the call has
    // returned.
    ax_DruckvorlagenImportieren = newAction(QStringLiteral("ax_DruckvorlagenImportieren"),
                                            QStringLiteral("Druckvorlagen importieren"), [] {
                                                DruckVImportStandard(0);
                                                messageSink().beep();
                                            });
    ax_QIVFinanzkonten =
        newAction(QStringLiteral("ax_QIVFinanzkonten"), QStringLiteral("Finanzkonten verwalten"),
                  [this] { postJump(jump::Finanzkonten); });
    ax_QIVKategorien =
        newAction(QStringLiteral("ax_QIVKategorien"), QStringLiteral("Kategorien verwalten"),
                  [this] { postJump(jump::Kategorien); });
    ax_QIVKostenstellen =
        newAction(QStringLiteral("ax_QIVKostenstellen"), QStringLiteral("Kostenstellen verwalten"),
                  [this] { postJump(jump::Kostenstellen); });
    ax_QIVProjekte =
        newAction(QStringLiteral("ax_QIVProjekte"), QStringLiteral("Projekte verwalten"),
                  [this] { postJump(jump::Projekte); });
    // The statistics actions post their jump directly and not through postJump, so they do not
    // depend on DarfVerwalten.
    ax_QIVStatistik_01 =
        newAction(QStringLiteral("ax_QIVStatistik_01"), QStringLiteral("Statistik"),
                  [] { Datenbank()->PostJump(jump::Statistik1, 0); });
    ax_QIVStatistik_02 =
        newAction(QStringLiteral("ax_QIVStatistik_02"), QStringLiteral("Meine Statistik"),
                  [] { Datenbank()->PostJump(jump::Statistik2, 0); });
    ax_QIVStatistik_03 = newAction(QStringLiteral("ax_QIVStatistik_03"),
                                   QStringLiteral("Vergleich von zwei Zeiträumen"),
                                   [] { Datenbank()->PostJump(jump::Statistik3, 0); });
    ax_QIVStatistik_04 = newAction(QStringLiteral("ax_QIVStatistik_04"),
                                   QStringLiteral("Statistik gruppierte Zeiträume"),
                                   [] { Datenbank()->PostJump(jump::Statistik4, 0); });
    ax_Demodaten = newAction(QStringLiteral("ax_Demodaten"), QStringLiteral("Demodaten"), [this] {
        if (am_Demo2()->Execute())
            Aktualisieren();
    });
    ax_Refresh = newAction(QStringLiteral("ax_Refresh"), QStringLiteral("Refresh"),
                           [this] { Aktualisieren(); });

    // The start page is where the program starts; it has no way back.
    ax_Zurueck->setVisible(false);
    tb->setVisible(false);

    jq_ = new TJqGroupBar(ClientArea());
    jq_->setObjectName(QStringLiteral("jq"));
    jq_->setFixedWidth(230);
    // The bar hands over just the clicked item; jqSelectGroupItem finds the action again through
    // the item's identifier.
    jq_->OnSelectGroupItem = [this](TJqGroupItem* item) { jqSelectGroupItem(item); };

    gb_Demodaten = new QGroupBox(QStringLiteral("Demodaten"), ClientArea());
    gb_Demodaten->setObjectName(QStringLiteral("gb_Demodaten"));
    auto* gb_Rechte =
        new QGroupBox(QStringLiteral("Test der Rechteverwaltung für Bearbeiter"), gb_Demodaten);
    gb_Rechte->setObjectName(QStringLiteral("gb_Rechte"));
    cb_Bearbeiter = new TQuyKeyComboBox(gb_Rechte);
    cb_Bearbeiter->setObjectName(QStringLiteral("cb_Bearbeiter"));
    connect(cb_Bearbeiter, &TQuyKeyComboBox::changed, this,
            QuyGuard([this] { cb_BearbeiterChange(); }));
    // The clicked signal is emitted for the user's click but not by setChecked, so
    // updateVisibility can set the box without running this handler.
    cx_Rechteverwaltung = new QCheckBox(QStringLiteral("mit Rechteverwaltung"), gb_Rechte);
    cx_Rechteverwaltung->setObjectName(QStringLiteral("cx_Rechteverwaltung"));
    connect(cx_Rechteverwaltung, &QCheckBox::clicked, this,
            QuyGuard([this] { cx_RechteverwaltungClick(); }));
    auto* rechteLayout = new QHBoxLayout(gb_Rechte);
    rechteLayout->addWidget(cb_Bearbeiter, 1);
    rechteLayout->addWidget(cx_Rechteverwaltung);
    auto* demoLayout = new QHBoxLayout(gb_Demodaten);
    demoLayout->addWidget(actionButton(ax_Demodaten, QStringLiteral("bt_Demodaten"), gb_Demodaten));
    demoLayout->addWidget(gb_Rechte, 1);

    // The panel stays empty until ZymFormCreate adds the status view to this layout.
    pa_QIVStatus = new QWidget(ClientArea());
    pa_QIVStatus->setObjectName(QStringLiteral("pa_QIVStatus"));
    auto* statusLayout = new QVBoxLayout(pa_QIVStatus);
    statusLayout->setContentsMargins(0, 0, 0, 0);

    // The demo box has factor 1 and takes the free width while it shows. When it is hidden outside
    // a demo database, the stretch takes its place and keeps the Refresh button at the right edge.
    auto* top = new QHBoxLayout;
    top->addWidget(gb_Demodaten, 1);
    top->addStretch();
    top->addWidget(actionButton(ax_Refresh, QStringLiteral("bt_Refresh"), ClientArea()), 0,
                   Qt::AlignTop);
    auto* right = new QVBoxLayout;
    right->addLayout(top);
    right->addWidget(pa_QIVStatus, 1);
    auto* layout = new QHBoxLayout(ClientArea());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(jq_);
    layout->addLayout(right, 1);
}

// Makes an action owned by the page, connects it through QuyGuard and appends it to ax_. The
// append matters: addItems looks the action up there, and one that is absent could not be started
// from the group bar.
QAction* Tam_qivAnfang::newAction(const QString& name, const QString& caption,
                                  const std::function<void()>& execute)
{
    auto* action = new QAction(caption, this);
    action->setObjectName(name);
    connect(action, &QAction::triggered, this, QuyGuard(execute));
    ax_.append(action);
    return action;
}

// Must run before the first Aktualisieren, because updateVisibility uses the groups and the status
// view made here without testing them for null.
void Tam_qivAnfang::ZymFormCreate()
{
    Td_MDIChild::ZymFormCreate();
    jq_->ClearGroups();
    // The caption font keeps its other attributes, such as its weight, and takes only family and
    // size from the page; the items take the page's font whole.
    QFont font = jq_->GroupCaptionFont();
    font.setFamily(this->font().family());
    font.setPointSizeF(this->font().pointSizeF());
    jq_->SetGroupCaptionFont(font);
    jq_->SetGroupItemFont(this->font());

    gruppeWartung_ = jq_->AddGroup();
    gruppeWartung_->SetCaption(QStringLiteral("Wartung"));
    gruppeTessaro_ = jq_->AddGroup();
    gruppeTessaro_->SetCaption(QStringLiteral("Tessaro"));
    gruppeTessaro_->SetOpened(true);
    TJqGroup* statistik = jq_->AddGroup();
    statistik->SetCaption(QStringLiteral("Statistik"));
    statistik->SetOpened(true);

    status_ = new Tam_rvQIVStatus(pa_QIVStatus);
    pa_QIVStatus->layout()->addWidget(status_);

    addItems(gruppeWartung_, {ax_ZapQIV, ax_DruckvorlagenImportieren});
    addItems(gruppeTessaro_,
             {ax_QIVFinanzkonten, ax_QIVKategorien, ax_QIVKostenstellen, ax_QIVProjekte});
    addItems(statistik,
             {ax_QIVStatistik_01, ax_QIVStatistik_02, ax_QIVStatistik_03, ax_QIVStatistik_04});
}

// Writes the position in ax_ as the identifier. With the constructor's order ax_ZapQIV gets "0"
// and ax_QIVStatistik_01 gets "6". The position is looked up at run time, so actions may be
// reordered in the constructor without touching this code.
void Tam_qivAnfang::addItems(TJqGroup* group, const QList<QAction*>& actions)
{
    for (QAction* action : actions) {
        TJqGroupItem* item = group->AddItem();
        item->SetCaption(action->text());
        item->Identifier = QString::number(ax_.indexOf(action));
    }
}

// An identifier that is no number becomes -1 and fails the range test just like a position outside
// the list, so both end in the message instead of an invalid list access.
void Tam_qivAnfang::jqSelectGroupItem(TJqGroupItem* item)
{
    bool ok = false;
    int index = item->Identifier.toInt(&ok);
    if (!ok)
        index = -1;
    if (index >= 0 && index < ax_.size())
        ax_.at(index)->trigger();
    else
        QuyNotSupportedMsg();
}

// The right is tested at the moment of the click. The jump number is narrowed to eight bits, so a
// new target must stay within 0 to 255; those posted here are 20 and 22 to 24.
void Tam_qivAnfang::postJump(int type)
{
    if (DarfVerwalten)
        Datenbank()->PostJump(quint8(type), 0);
}

// The flag is up while the combo box is filled and the current user selected, so a change signal
// raised by that is not taken for the user's choice and cannot switch the user.
void Tam_qivAnfang::Aktualisieren()
{
    Td_MDIChild::Aktualisieren();
    Aktualisierend = true;
    TQuyKeyComboTarget target(*cb_Bearbeiter);
    dmFast()->FillBearbeiterComboBox(&target, false);
    cb_Bearbeiter->SelectKeyInt(Datenbank()->BearbeiterID);
    ax_DruckvorlagenImportieren->setToolTip(
        dmPAR()->GetStr(QStringLiteral("DRUCKV_IMPORTPFAD"), QString()));
    updateVisibility();
    Aktualisierend = false;
    // The main window refreshes the page right after making it; the font size that the
    // after-create applies then only changes the view's font, which lays the page out anew.
    RefreshedSinceCreate = true;
}

// Brings the controls in line with database and rights. SetBearbeiter comes last and is more than
// a display change: it rebuilds the whole status view, so user, rights and AktKita must be up to
// date before this is called.
void Tam_qivAnfang::updateVisibility()
{
    gb_Demodaten->setVisible(Datenbank()->Demodaten);
    gruppeWartung_->SetVisible(true);
    cx_Rechteverwaltung->setChecked(dmRecht()->MitRechteverwaltung);
    DarfVerwalten = true;
    ax_QIVFinanzkonten->setEnabled(DarfVerwalten);
    ax_QIVKategorien->setEnabled(DarfVerwalten);
    ax_ZapQIV->setEnabled(DarfVerwalten);
    gruppeTessaro_->SetVisible(DarfVerwalten);
    status_->SetBearbeiter(Datenbank()->BearbeiterID);
}

void Tam_qivAnfang::cb_BearbeiterChange()
{
    // Switching the user asks for no password: only a demo database allows it.
    if (Aktualisierend || !Datenbank()->Demodaten)
        return;
    // The order counts: first the new user, then the rights, then the default Kita asked from the
    // reloaded rights module. Only then does updateVisibility rebuild the status view, which reads
    // all three.
    Datenbank()->SetBearbeiterID(cb_Bearbeiter->KeyAsInteger());
    dmRecht()->LoadRechte();
    Datenbank()->SetAktKita(dmRecht()->GetStandardKitaID());
    updateVisibility();
}

void Tam_qivAnfang::cx_RechteverwaltungClick()
{
    if (Aktualisierend || !Datenbank()->Demodaten)
        return;
    // The setting is stored before the rights are loaded again. Afterwards updateVisibility sets
    // the check box from MitRechteverwaltung, so it shows what the rights module holds and not
    // merely what was clicked.
    dmPAR()->SetBool(QStringLiteral("MITRECHTEVERWALTUNG"), cx_Rechteverwaltung->isChecked());
    dmRecht()->LoadRechte();
    updateVisibility();
}

// Only the point sizes are replaced here, so family and weight set in ZymFormCreate survive a
// change of size.
void Tam_qivAnfang::FontSizeChanged()
{
    Td_MDIChild::FontSizeChanged();
    QFont captionFont = jq_->GroupCaptionFont();
    captionFont.setPointSizeF(font().pointSizeF());
    jq_->SetGroupCaptionFont(captionFont);
    QFont itemFont = jq_->GroupItemFont();
    itemFont.setPointSizeF(font().pointSizeF());
    jq_->SetGroupItemFont(itemFont);
}

Tam_qivAnfang* am_qivAnfang()
{
    static TQuyInstance<Tam_qivAnfang> instance;
    return instance.Get();
}
