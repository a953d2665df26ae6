#pragma once

#include "framework/forms/zym_form.h"

class QAction;
class QToolBar;
class QToolButton;
class TJqCustomGroupBar;
class TQuyParameter;

// Base of the maximised child windows that are not grid browsers (the start page, the
// statistics): a tool bar with "Anfang", which posts BackMessage to the main window.
// Descendants lay out their content in ClientArea().
class Td_MDIChild : public TZymForm
{
    Q_OBJECT

public:
    explicit Td_MDIChild(QWidget* owner = nullptr);

    // Refreshes the window; true.
    virtual bool Anzeigen();
    virtual void Vorbereiten() {}
    virtual void Aktualisieren() {}
    // Runs after the window was adapted to a new font size.
    virtual void FontSizeChanged() {}
    // Reloads the window's data; run when another window changed what it shows.
    virtual void Refresh() {}
    // Adapts the window to the main window's font size, then runs FontSizeChanged.
    void ApplyFontSize();
    // The group bar's caption and item fonts at the size, while font sizing is on.
    void SetGroupBarFontSize(TJqCustomGroupBar* bar, int size);

    QWidget* ClientArea() const { return client_; }

    // The message "Anfang" posts: back to the start page unless a descendant sets another.
    int BackMessage;
    // Set from creation until a descendant has loaded; change events are ignored meanwhile.
    bool IsUpdating;
    // Set by a descendant whose content is current once it was refreshed after its creation:
    // the after-create then keeps that content instead of building it once more.
    bool RefreshedSinceCreate = false;

    TQuyParameter* PAR;

protected:
    QToolBar* tb;
    QToolButton* tb_Zurueck;
    QAction* ax_Zurueck;

    void ZymFormCreate() override;
    void ZymFormAfterCreate() override;
    bool ZymFormCloseQuery() override;
    virtual void ax_ZurueckExecute();
    // The main window's refresh message, sent when another window changed the data.
    bool event(QEvent* event) override;

private:
    QWidget* client_;
};
