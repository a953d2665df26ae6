/*
 * Shows the cash-book entries that match a condition in a modal window of their own, with the
 * frame fr_EA doing the loading and display.
 */
#include "cashbook/entries/am_qiv_ea_anzeige.h"

#include "cashbook/entries/am_qiv_ea_frame.h"

#include <QVBoxLayout>

Tam_QivEAAnzeige::Tam_QivEAAnzeige(QWidget* owner) : TZymForm(owner)
{
    setObjectName(QStringLiteral("am_QivEAAnzeige"));
    // Show keeps the window as a local variable, so Qt must not delete it on closing; it is
    // destroyed when Show returns.
    setAttribute(Qt::WA_DeleteOnClose, false);
    resize(800, 500);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    fr_EA = new Tam_QivEAFrame(this); // places itself in the layout
    fr_EA->setObjectName(QStringLiteral("fr_EA"));
    EnsureCreated();
}

void Tam_QivEAAnzeige::Show(const QString& condition, const QString& title, TDateTime von,
                            TDateTime bis)
{
    Tam_QivEAAnzeige window;
    window.setWindowTitle(title);
    window.fr_EA->SetBedingung(condition, title, von, bis);
    window.ShowModal();
}
