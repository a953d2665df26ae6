/*
 * Prompts for a password in a shared modal dialog and returns the typed text. The edit is emptied
 * before and after each run, since the form lives on between calls.
 */
#include "framework/forms/am_passwort.h"

#include "base/instances.h"
#include "base/ui/qt_edge.h"
#include "framework/forms/quy_parameter.h"

#include <QAction>
#include <QEvent>
#include <QLineEdit>
#include <QPointer>
#include <QVBoxLayout>

Tam_Passwort::Tam_Passwort(QWidget* owner) : Td_FormF2(owner)
{
    setWindowTitle(QStringLiteral("Passwort"));
    ax_OK->setText(QStringLiteral("Anmelden"));
    PAR->SetFormPosSizeSave(false);
    ed = new QLineEdit(ClientArea());
    ed->setObjectName(QStringLiteral("ed"));
    ed->setEchoMode(QLineEdit::Password);
    auto* layout = new QVBoxLayout(ClientArea());
    layout->addWidget(ed);
    resize(300, 90);
}

QString Tam_Passwort::Execute(const QString& prompt)
{
    ed->clear();
    setWindowTitle(prompt);
    // Cancelling and confirming an empty edit both give an empty text, so a caller that tests for
    // emptiness treats them alike. The text is copied before the edit is cleared.
    const QString text = ShowModal() == ModalResult::OK ? ed->text() : QString();
    ed->clear();
    return text;
}

bool Tam_Passwort::event(QEvent* event)
try {
    // The reused window puts the cursor in the edit each time it becomes active.
    if (event->type() == QEvent::WindowActivate)
        ed->setFocus();
    return Td_FormF2::event(event);
} catch (...) {
    QuyShowCaught();
    return true;
}

Tam_Passwort* am_Passwort()
{
    static QPointer<Tam_Passwort> instance;
    return QuyModuleInstance(instance, [] {
        auto* form = new Tam_Passwort;
        form->EnsureCreated();
        return form;
    });
}
