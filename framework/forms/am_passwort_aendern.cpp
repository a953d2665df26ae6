/*
 * Lets the user set a password and hands the caller only its hash. Execute stores the old hash and
 * runs the dialog; the close query compares the entries with it and keeps the new hash in a
 * member, from which Execute passes it on. A refused entry leaves the dialog open with the focus
 * on the edit concerned.
 */
#include "framework/forms/am_passwort_aendern.h"

#include "base/instances.h"
#include "base/message_boxes.h"
#include "base/password_hash.h"
#include "base/ui/qt_edge.h"
#include "framework/forms/quy_parameter.h"

#include <QEvent>
#include <QGroupBox>
#include <QLineEdit>
#include <QPointer>
#include <QVBoxLayout>

namespace {

// Builds one titled group with a masked edit, returns the edit and hands the group out through
// box. The parent must already have a layout, because the group is appended to it.
QLineEdit* passwordBox(QWidget* parent, QGroupBox*& box, const QString& boxName,
                       const QString& title, const QString& editName)
{
    box = new QGroupBox(title, parent);
    box->setObjectName(boxName);
    auto* edit = new QLineEdit(box);
    edit->setObjectName(editName);
    edit->setEchoMode(QLineEdit::Password);
    auto* layout = new QVBoxLayout(box);
    layout->addWidget(edit);
    parent->layout()->addWidget(box);
    return edit;
}

} // namespace

Tam_PasswortAendern::Tam_PasswortAendern(QWidget* owner) : Td_FormF2(owner)
{
    setObjectName(QStringLiteral("am_PasswortAendern"));
    setWindowTitle(QStringLiteral("Passwort ändern"));
    PAR->SetFormPosSizeSave(false);
    // The layout installs itself on the client area, which then owns it; passwordBox relies on
    // finding it there.
    new QVBoxLayout(ClientArea());
    ed_alt = passwordBox(ClientArea(), gb_Alt, QStringLiteral("gb_Alt"),
                         QStringLiteral("altes Passwort"), QStringLiteral("ed_alt"));
    ed_Neu = passwordBox(ClientArea(), gb_Neu, QStringLiteral("gb_Neu"),
                         QStringLiteral("neues Passwort"), QStringLiteral("ed_Neu"));
    ed_Neu2 = passwordBox(ClientArea(), gb_Neu2, QStringLiteral("gb_Neu2"),
                          QStringLiteral("neues Passwort wiederholen"), QStringLiteral("ed_Neu2"));
    resize(300, 230);
}

bool Tam_PasswortAendern::Execute(qint32 storedHash, qint32& newHash)
{
    storedHash_ = storedHash;
    const bool create = storedHash == HashString(QString());
    gb_Alt->setVisible(!create);
    setWindowTitle(create ? QStringLiteral("Passwort anlegen") : QStringLiteral("Passwort ändern"));
    // When a password is created, the hidden old edit must be empty: its hash then equals the
    // stored one, and the close query passes it without a special case.
    for (QLineEdit* edit : {ed_alt, ed_Neu, ed_Neu2})
        edit->clear();
    const bool ok = ShowModal() == ModalResult::OK;
    // The close query filled newHash_ while the dialog ran; on cancel the caller's value stays
    // untouched.
    if (ok)
        newHash = newHash_;
    // The typed passwords do not outlive the dialog.
    for (QLineEdit* edit : {ed_alt, ed_Neu, ed_Neu2})
        edit->clear();
    return ok;
}

bool Tam_PasswortAendern::ZymFormCloseQuery()
{
    // Cancelling has to work with wrong or missing entries, so it comes before the checks.
    if (GetModalResult() == ModalResult::Cancel)
        return true;
    if (HashString(ed_alt->text()) != storedHash_) {
        QuyInfoBox(QStringLiteral("Das alte Passwort ist falsch."));
        ed_alt->setFocus();
        return false;
    }
    if (ed_Neu->text().isEmpty()) {
        QuyInfoBox(QStringLiteral("Das neue Passwort darf nicht leer sein."));
        ed_Neu->setFocus();
        return false;
    }
    // Kept for Execute. The repetition is compared by hash as well, and a mismatch keeps the
    // dialog open, so this value is not handed out then.
    newHash_ = HashString(ed_Neu->text());
    if (HashString(ed_Neu2->text()) != newHash_) {
        QuyInfoBox(
            QStringLiteral("Das neue Passwort stimmt nicht mit seiner Wiederholung überein."));
        ed_Neu->setFocus();
        return false;
    }
    return true;
}

bool Tam_PasswortAendern::event(QEvent* event)
try {
    // With the old password's group hidden, the new password is the first edit that can take the
    // focus.
    if (event->type() == QEvent::WindowActivate)
        (gb_Alt->isVisible() ? ed_alt : ed_Neu)->setFocus();
    return Td_FormF2::event(event);
} catch (...) {
    QuyShowCaught();
    return true;
}

Tam_PasswortAendern* am_PasswortAendern()
{
    static QPointer<Tam_PasswortAendern> instance;
    return QuyModuleInstance(instance, [] {
        auto* form = new Tam_PasswortAendern;
        form->EnsureCreated();
        return form;
    });
}
