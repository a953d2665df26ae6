#pragma once

#include "framework/forms/zym_form.h"

#include <QMetaObject>
#include <QPointer>

class QuyGrid;

namespace fb {
class AbstractDataSet;
}

// "Einstellungen bearbeiten": which input groups of a frame are visible and required, edited in
// the caller's memory table (fields Rolle_ID, Bearb_ID, Modul_ID, Groupbox, Caption, SICHTBAR,
// NOTWENDIG). Not modal: every change is told at once to the window that opened it (0x801B for
// "Sichtbar", 0x8024 for "Notwendig"), which applies it.
class Td4FrameEingabeEinstellungen : public TZymForm
{
    Q_OBJECT

public:
    explicit Td4FrameEingabeEinstellungen(QWidget* owner = nullptr);

    // Shows the rows of the table and tells the window about each change; true.
    bool Execute(QWidget* handle, fb::AbstractDataSet* memTable);

private:
    void fieldEdited(int fieldIndex);

    QuyGrid* gr;
    QPointer<QWidget> handle_;
    QPointer<fb::AbstractDataSet> table_;
    QMetaObject::Connection edited_;
};

Td4FrameEingabeEinstellungen* d4FrameEingabeEinstellungen();
