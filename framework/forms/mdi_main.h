#pragma once

#include "framework/forms/zym_form.h"

#include <QList>
#include <QPointer>
#include <functional>
#include <memory>

class QAction;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QMenuBar;
class QStatusBar;
class TQuyParameter;
class TQuyWindowMessage;

// The private window messages the main window and its children exchange.
inline constexpr int QuyMsgAnfang = 0x800D;
inline constexpr int QuyMsgRefreshChilds = 0x800F;
inline constexpr int QuyMsgSprung = 0x8010;
inline constexpr int QuyMsgRefresh = 0x8012;
inline constexpr int QuyMsgAnfangStatistik = 0x8014;
inline constexpr int QuyMsgHelp = 0x8015;
inline constexpr int QuyMsgCloseAnfang = 0x8019;
inline constexpr int QuyMsgFontSizeChanged = 0x8023;

// One entry of the main window's child registry. The form is guarded: once the window is gone
// the entry holds nullptr and is never used again.
struct TQuyChildsObj
{
    QString FormName;
    QPointer<TZymForm> Form;
    // Frees the window's global instance.
    std::function<void()> Release;
};

// Base of the program's main window: the MDI frame with menu, status bar and the actions
// "Beenden", "Hilfe" (F1), "Refresh der Anzeige" (F5) and "Schriftgröße ändern", the registry of
// the children it shows, the start page, and the receiving end of the private window messages.
class Td_MDIMain : public TZymForm
{
    Q_OBJECT

public:
    explicit Td_MDIMain(QWidget* owner = nullptr);
    ~Td_MDIMain() override;

    // Shown before its after-create has loaded its settings, the frame appears only then, in
    // the place and size they give it, instead of being drawn at its designed size first.
    void setVisible(bool visible) override;

    // Jumps to a target; type 1 goes back to the start page.
    virtual void Sprung(int typ, int index);
    // Refreshes the program's view; nothing in the base.
    virtual void Aktualisieren(int flag) {}

    // Registers the start page (nullptr clears it) and shows it in the frame.
    void SetAnfang(TZymForm* form);
    TZymForm* Anfang() const { return anfang_; }
    // Shows the form maximised as a child and registers it once per form name.
    void ShowChild(TZymForm* form, std::function<void()> release);
    // Closes every registered child and every other child except the start page.
    void CloseChilds();
    // Asks every registered child to reload, then brings the active child to the front.
    void RefreshChilds();
    // The developer machine's window count in the status line.
    void ShowStatus();
    // Sets the program's font size: the main window, the status line and every child by its
    // kind, then one font-size message to the main window itself. Nothing while sizing is on and
    // the size is unchanged.
    void SetFontSize(int size);
    int FontSize() const { return fontSize_; }
    int DefaultFontSize() const { return defaultFontSize_; }

    const QList<std::shared_ptr<TQuyChildsObj>>& Childs() const { return sl_Childs; }
    QMdiArea* MdiArea() const { return mdiArea_; }
    // The form of the active child window; nullptr when there is none.
    TZymForm* ActiveChild() const;
    // The forms of every child window of the frame.
    QList<TZymForm*> ChildForms() const;

    // The action list in its fixed order; a type-15 jump runs the action at its index.
    QList<QAction*> ax;
    TQuyParameter* PAR;

protected:
    QStatusBar* sb;
    QMenuBar* mm;
    QMenu* mm_Datei;
    QMenu* mm_Hilfe;
    QAction* mm_FontSize;
    QAction* ax_Ende;
    QAction* ax_Hilfe;
    QAction* ax_RefreshChilds;
    QAction* ax_FontSize;

    void ZymFormCreate() override;
    void ZymFormAfterCreate() override;
    bool ZymFormCloseQuery() override;
    bool event(QEvent* event) override;

    // Handles one private message; false when the message is not the window's.
    virtual bool WindowMessage(const TQuyWindowMessage& message);

    // "Schriftgröße ändern": the chosen size switches sizing on; "Standard" goes back to the
    // designed size and switches it off.
    void ax_FontSizeExecute();

    virtual void PARBeforeLaden();
    virtual void PARLaden();
    virtual void PARSpeichern();

    // Appends a named action to the action list and to the window, so its short cut works.
    QAction* AddAction(const QString& name, const QString& caption);

private:
    QMdiSubWindow* subWindowOf(const TZymForm* form) const;
    // Refreshes the start page when it is a child of the framework's child base.
    void refreshAnfang();
    void showAnfang();

    QMdiArea* mdiArea_;
    QPointer<TZymForm> anfang_;
    QList<std::shared_ptr<TQuyChildsObj>> sl_Childs;
    int fontSize_ = 0;
    int defaultFontSize_ = 0;
    bool settingsLoaded_ = false;
    bool showPending_ = false;
};
