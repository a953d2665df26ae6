/*
 * Builds the main window of the cash book and connects its actions and menus with the windows and
 * modules they open. The constructor wires everything, ZymFormAfterCreate then brings up the start
 * page, and Aktualisieren later refreshes that page, the title and the state of the actions.
 * Sprung opens windows by number, so that callers need not know their classes. DatenGeaendert
 * links the running program with its end: the data-changed message sets it, and closing from the
 * start page reads it to decide about a backup.
 */
#include "cashbook/main/am_main.h"

#include "base/command_line.h"
#include "base/developer_flag.h"
#include "base/errors.h"
#include "base/ini_file.h"
#include "base/message_boxes.h"
#include "base/message_sink.h"
#include "base/ui/qt_edge.h"
#include "cashbook/banks/am_blz.h"
#include "cashbook/codes/am_qiv_kategorie_browser.h"
#include "cashbook/codes/am_qiv_kostenstellen_browser.h"
#include "cashbook/entries/am_qiv_kasse_browser.h"
#include "cashbook/entries/am_qiv_kassenbuch_2012.h"
#include "cashbook/main/am_qiv_anfang.h"
#include "cashbook/main/jump_targets.h"
#include "cashbook/projects/am_qiv_projekt_browser.h"
#include "cashbook/settings/am_par_global_qiv.h"
#include "cashbook/statistics/am_qiv_statistik_01.h"
#include "cashbook/statistics/am_qiv_statistik_02.h"
#include "cashbook/statistics/am_qiv_statistik_03.h"
#include "cashbook/statistics/am_qiv_statistik_04.h"
#include "cashbook/status/op_prog_status_deluxe.h"
#include "cashbook/users/am_bearbeiter_2012.h"
#include "database/datenbank.h"
#include "database/startup_hooks.h"
#include "framework/forms/am_splash.h"
#include "framework/forms/mdi_child.h"
#include "framework/forms/quy_parameter.h"
#include "framework/forms/window_message.h"
#include "printing/manage/am_druck_vorlagen.h"
#include "services/dm_par.h"
#include "services/dm_recht.h"

#include <QAction>
#include <QCoreApplication>
#include <QFile>
#include <QMenu>
#include <QMenuBar>

namespace {

constexpr int RechtBearbeiter = 100;
constexpr int RechtBLZ = 102;
constexpr int RechtBackup = 901;
constexpr int RechtRestore = 902;

bool checkRecht(int right)
{
    return dmRecht()->CheckRecht(right, false);
}

} // namespace

// Backup and restore are reached only through these static hooks, which can be filled before a
// window exists. RestoreHook answers true when the program has to end afterwards.
QuyHook<void()> Tam_Main::BackupHook{QStringLiteral("Tam_Main::BackupHook")};
QuyHook<bool()> Tam_Main::RestoreHook{QStringLiteral("Tam_Main::RestoreHook")};

Tam_Main::Tam_Main(QWidget* owner) : Td_MDIMain(owner)
{
    setObjectName(QStringLiteral("am_Main"));

    ax_Bearbeiter = AddAction(QStringLiteral("ax_Bearbeiter"), QStringLiteral("Bearbeiter"));
    ax_ZapQIV = AddAction(QStringLiteral("ax_ZapQIV"), QStringLiteral("Tessaro leeren"));
    ax_ZapQIV->setProperty("category", QStringLiteral("Wartung"));
    ax_Info = AddAction(QStringLiteral("ax_Info"), QStringLiteral("Programmstatus"));
    ax_Info->setShortcut(QKeySequence(Qt::ALT | Qt::Key_F1));
    ax_Admin = AddAction(QStringLiteral("ax_Admin"), QStringLiteral("Administrator"));
    ax_Admin->setCheckable(true);
    ax_BLZ = AddAction(QStringLiteral("ax_BLZ"), QStringLiteral("Bankleitzahlen"));
    ax_Backup = AddAction(QStringLiteral("ax_Backup"), QStringLiteral("Sichern der Datenbank"));
    ax_Restore =
        AddAction(QStringLiteral("ax_Restore"), QStringLiteral("Rücksichern der Datenbank"));
    ax_DelIniFile = AddAction(QStringLiteral("ax_DelIniFile"), QStringLiteral("Löschen Inifile"));
    ax_Druckvorlagen =
        AddAction(QStringLiteral("ax_Druckvorlagen"), QStringLiteral("Druckvorlagen"));
    ax_ParGlobalQiv =
        AddAction(QStringLiteral("ax_ParGlobalQiv"), QStringLiteral("Einstellungen Qiv"));

    connect(ax_ParGlobalQiv, &QAction::triggered, this,
            QuyGuard([] { am_ParGlobal_Qiv()->Bearbeiten(); }));
    connect(ax_Bearbeiter, &QAction::triggered, this,
            QuyGuard([this] { QuyShowBearbeiter(this); }));
    connect(ax_BLZ, &QAction::triggered, this, QuyGuard([this] { QuyShowBLZ(this); }));
    connect(ax_Druckvorlagen, &QAction::triggered, this,
            QuyGuard([this] { ShowDruckVorlagen(*this); }));
    connect(ax_Backup, &QAction::triggered, this, QuyGuard([this] {
                // The child windows are closed first, so that none is still working on the
                // database during the backup.
                CloseChilds();
                BackupHook();
            }));
    connect(ax_Restore, &QAction::triggered, this, QuyGuard([this] {
                // The child windows stay closed even when the restore is not carried out; the main
                // window then simply remains open.
                CloseChilds();
                // A restored database is not the one this run opened: the program ends.
                if (RestoreHook())
                    close();
            }));
    connect(ax_Admin, &QAction::triggered, this, QuyGuard([this] {
                // The action toggled its own check mark already; the mode decides it.
                dmRecht()->SetAdmin(!dmRecht()->Admin);
                // The 0 reloads the data through loadAll. The updateActions call at its end sets
                // the check mark to the mode really in force, also when SetAdmin left it
                // unchanged.
                Aktualisieren(0);
            }));
    connect(ax_Info, &QAction::triggered, this, QuyGuard([] { ShowProgrammstatus(); }));
    connect(ax_DelIniFile, &QAction::triggered, this, QuyGuard([this] {
                // The file goes first, because its path is asked from PAR; only then is the loaded
                // ini released.
                QFile::remove(PAR->GetDateiName());
                ReleaseProgramIni();
                messageSink().beep();
            }));

    mm_Optionen = new QMenu(QStringLiteral("Optionen"), mm);
    mm_Optionen->setObjectName(QStringLiteral("mm_Optionen"));
    // Inserted before the help menu's action, so Optionen stands directly to the left of help.
    mm->insertMenu(mm_Hilfe->menuAction(), mm_Optionen);
    mm_Optionen->addAction(ax_ParGlobalQiv);
    mm_Optionen->addAction(ax_Bearbeiter);
    mm_Optionen->addAction(ax_Druckvorlagen);
    mm_Datensicherung = mm_Optionen->addMenu(QStringLiteral("Datensicherung"));
    mm_Datensicherung->setObjectName(QStringLiteral("mm_Datensicherung"));
    mm_Datensicherung->addAction(ax_Backup);
    mm_Datensicherung->addAction(ax_Restore);
    mm_Optionen->addAction(ax_Admin);
    mm_Hilfe->addAction(ax_Info);
    mm_Hilfe->addSeparator();
    mm_Hilfe->addAction(ax_DelIniFile);
}

QString Tam_Main::Caption(const TDatenbank& datenbank)
{
    // Version "4.2" and build 17 show as "4.2.17" after the program name, followed by the text of
    // GetIBConfCaption.
    QString caption = datenbank.ProgName + u' ' + datenbank.ProgVersion + u'.' +
                      QString::number(datenbank.ProgBuild) + datenbank.GetIBConfCaption();
    if (datenbank.Demodaten)
        caption += QStringLiteral(" >>DEMODATENBANK<< ");
    return caption;
}

void Tam_Main::ZymFormAfterCreate()
{
    databaseHooks().closeSplash();
    FreeAmSplash();
    DatenGeaendert = false;
    Td_MDIMain::ZymFormAfterCreate();
    // Reset a second time, because messages handled during the base class's step may have set it.
    // Otherwise merely starting the program could ask for a backup at the end.
    DatenGeaendert = false;
    // The 1 skips loadAll and only fills the start page, the title and the actions.
    Aktualisieren(1);
    // Makes the page known as Anfang(), which ZymFormCloseQuery compares with the active window.
    SetAnfang(am_qivAnfang());
    // A timed start ends once the start page and its balances are shown.
    if (QuyHasCmdLineSwitch(QStringLiteral("/HALT")))
        QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
}

void Tam_Main::Aktualisieren(int flag)
{
    // 0 reloads the data first; other values only refresh what is shown.
    if (!flag) {
        databaseHooks().loadAll();
    }
    am_qivAnfang()->Aktualisieren();
    // Without a database object the title stays as it is.
    if (const TDatenbank* datenbank = Datenbank())
        setWindowTitle(Caption(*datenbank));
    updateActions();
}

void Tam_Main::updateActions()
{
    const bool admin = dmRecht()->Admin;
    // setChecked emits toggled but not triggered, so the handler of ax_Admin does not run again
    // and switch the mode back.
    ax_Admin->setChecked(admin);
    ax_ParGlobalQiv->setEnabled(admin);
    ax_Bearbeiter->setEnabled(checkRecht(RechtBearbeiter));
    ax_BLZ->setEnabled(checkRecht(RechtBLZ));
    ax_Backup->setEnabled(checkRecht(RechtBackup));
    ax_Restore->setEnabled(checkRecht(RechtRestore));
    // The submenu is greyed out only when neither of its two actions is allowed.
    mm_Datensicherung->setEnabled(ax_Backup->isEnabled() || ax_Restore->isEnabled());
    ax_DelIniFile->setVisible(QuyIsMeinComputer());
}

void Tam_Main::Sprung(int typ, int index)
{
    // The base class sees every jump first, also those handled below.
    Td_MDIMain::Sprung(typ, index);
    switch (typ) {
    // The base call above has already dealt with this target; it is listed so that it does not
    // reach the message for unknown targets.
    case 1:
        return;
    case jump::Finanzkonten:
        ShowChild(am_qivKasseBrowser(), ReleaseQivKasseBrowser);
        return;
    // Of the window targets only this one passes the index on; the others ignore it.
    case jump::Kassenbuch:
        return QuyShowKassenbuch(this, index);
    case jump::Kategorien:
        return QuyShowKategorien(this);
    case jump::Kostenstellen:
        return QuyShowKostenstellen(this);
    case jump::Projekte:
        return QuyShowProjekte(this);
    case jump::Statistik1:
        return QuyShowStatistik01(this);
    case jump::Statistik2:
        return QuyShowStatistik02(this);
    case jump::Statistik3:
        return QuyShowStatistik03(this);
    case jump::Statistik4:
        return QuyShowStatistik04(this);
    // Here the index picks an action from the list ax and triggers it as a menu click would. An
    // index outside the list does nothing and shows no message.
    case 15:
        if (index >= 0 && index < ax.size())
            ax.at(index)->trigger();
        return;
    default:
        QuyInfoBox(QStringLiteral("Das Sprungziel %1/%2 ist unbekannt.").arg(typ).arg(index));
    }
}

bool Tam_Main::WindowMessage(const TQuyWindowMessage& message)
{
    switch (message.message()) {
    case QuyMsgDataChanged:
        // Only notes the change; whether it leads to a backup is decided in checkBackupAtExit.
        DatenGeaendert = true;
        QCoreApplication::processEvents();
        return true;
    case QuyMsgAnfangStatistik:
        // Events still waiting are handled before the jump to the start page.
        QCoreApplication::processEvents();
        Sprung(1, 0);
        return true;
    default:
        return Td_MDIMain::WindowMessage(message);
    }
}

bool Tam_Main::ZymFormCloseQuery()
{
    // The base class may refuse the closing, and then no backup must be offered, since the program
    // goes on.
    if (!Td_MDIMain::ZymFormCloseQuery())
        return false;
    // The backup check belongs to leaving from the start page; with another window in front the
    // program closes without it.
    if (Anfang() && ActiveChild() == Anfang())
        checkBackupAtExit();
    return true;
}

void Tam_Main::checkBackupAtExit()
{
    // Derived errors are caught here, so ZymFormCloseQuery still answers true and a failed backup
    // does not keep the program open.
    try {
        // The wish is recorded before the question whether a backup is due, so that changes of
        // this session can count in the answer.
        if (DatenGeaendert)
            dmPAR()->SetDatensicherungGewuenscht();
        if (dmPAR()->IsDatensicherungFaellig())
            BackupHook();
    } catch (const QuyAbort&) {
        // A cancelled step ends quietly; the program still closes.
    } catch (const QuyException& error) {
        // Handlers are tried in order, so a QuyAbort has been taken by the quiet branch above and
        // does not raise this box.
        QuyInfoBox(QStringLiteral("Fehler beim Beenden des Programms\r") + error.message());
    } catch (const std::exception& error) {
        QuyInfoBox(QStringLiteral("Fehler beim Beenden des Programms\r") +
                   QString::fromUtf8(error.what()));
    }
}
