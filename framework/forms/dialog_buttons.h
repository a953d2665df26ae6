#pragma once

class QAction;
class QPushButton;
class QWidget;
class TZymForm;

// Builds the button panel of the dialog bases: pa_button at the bottom, 30 pixels high, with
// pa_ButtonRight (168 pixels) holding bb_OK and bb_Cancel bound to ax_OK ("Speichern", F2) and
// ax_Cancel ("Abbruch"); returns the client area above it.
struct QuyDialogButtons
{
    QWidget* client;
    QWidget* panel;
    QWidget* rightPanel;
    QPushButton* ok;
    QPushButton* cancel;
    QAction* okAction;
    QAction* cancelAction;
};
QuyDialogButtons QuyBuildDialogButtons(TZymForm* form);
