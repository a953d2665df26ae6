#pragma once

#include "framework/forms/mdi_child.h"

#include <QList>
#include <functional>

class QAction;
class QCheckBox;
class QGroupBox;
class QPushButton;
class QWidget;
class TJqGroupBar;
class TJqGroup;
class TJqGroupItem;
class TQuyKeyComboBox;
class Tam_rvQIVStatus;

// The start page: a group bar with the maintenance, management and statistics actions and,
// beside it, the status page with the balances of every account the user may see. The manage
// and statistics actions post their jump, so their window opens after the click has returned.
// In a demo database the page also installs demo data and lets another user's rights be tried.
class Tam_qivAnfang : public Td_MDIChild
{
    Q_OBJECT

public:
    explicit Tam_qivAnfang(QWidget* owner = nullptr);

    void Aktualisieren() override;
    void FontSizeChanged() override;

    // Runs the action whose position the item's identifier holds.
    void jqSelectGroupItem(TJqGroupItem* item);
    // Handlers of the demo box; they act only in a demo database and not while refreshing.
    void cb_BearbeiterChange();
    void cx_RechteverwaltungClick();

    Tam_rvQIVStatus* Status() const { return status_; }
    TJqGroupBar* jq() const { return jq_; }
    // True while the page refreshes; the demo handlers do nothing meanwhile.
    bool Aktualisierend = false;
    // May the user manage accounts and categories; always in this program variant.
    bool DarfVerwalten = true;

protected:
    void ZymFormCreate() override;

private:
    QAction* newAction(const QString& name, const QString& caption,
                       const std::function<void()>& execute);
    void addItems(TJqGroup* group, const QList<QAction*>& actions);
    void postJump(int type);
    void updateVisibility();

    QList<QAction*> ax_;
    TJqGroupBar* jq_;
    TJqGroup* gruppeWartung_ = nullptr;
    TJqGroup* gruppeTessaro_ = nullptr;
    QGroupBox* gb_Demodaten;
    TQuyKeyComboBox* cb_Bearbeiter;
    QCheckBox* cx_Rechteverwaltung;
    QWidget* pa_QIVStatus;
    Tam_rvQIVStatus* status_ = nullptr;

    QAction* ax_ZapQIV;
    QAction* ax_DruckvorlagenImportieren;
    QAction* ax_QIVFinanzkonten;
    QAction* ax_QIVKategorien;
    QAction* ax_QIVKostenstellen;
    QAction* ax_QIVProjekte;
    QAction* ax_QIVStatistik_01;
    QAction* ax_QIVStatistik_02;
    QAction* ax_QIVStatistik_03;
    QAction* ax_QIVStatistik_04;
    QAction* ax_Demodaten;
    QAction* ax_Refresh;
};

// The one start page, made on first use.
Tam_qivAnfang* am_qivAnfang();
