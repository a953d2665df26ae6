/*
 * Sends a print preview as a mail attachment, either through a dialog and the program's own SMTP
 * sending or through the desktop's mail program. SendPreviewByMail chooses the way by a setting.
 * On the SMTP way Execute fills the dialog and shows it modally, ZymFormCloseQuery holds it open
 * until recipient and subject are filled, and Send passes the fields to TdmEmailSenden. The dialog
 * is one shared instance, so Execute has to set its fields anew for each preview.
 */
#include "printing/mail/druckvorschau_smtp.h"

#include "base/instances.h"
#include "base/ui/qt_edge.h"
#include "framework/forms/component_tag.h"
#include "framework/forms/quy_parameter.h"
#include "framework/report/zym_send_mail.h"
#include "framework/tools/tools_checks.h"
#include "printing/mail/dm_email_senden.h"
#include "services/cache/dm_fast.h"

#include <QAction>
#include <QApplication>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>

namespace {

// Each text serves both as the row label and as the field name given to the check on closing, so
// the two stay the same.
const QString kAdresse = QStringLiteral("E-Mail-Adresse");
const QString kBetreff = QStringLiteral("Betreff");

} // namespace

Tam_DruckvorschauSMTP::Tam_DruckvorschauSMTP(QWidget* owner) : Td_FormF2(owner)
{
    setObjectName(QStringLiteral("am_DruckvorschauSMTP"));
    ax_OK->setText(QStringLiteral("Senden"));
    // Ties PAR to the controls tagged 99. Of the fields created here only the recipient gets that
    // tag; subject and text come from the preview each time.
    PAR->SetTagInclusive(99);

    ed_SendTo = new QLineEdit(ClientArea());
    ed_SendTo->setObjectName(QStringLiteral("ed_SendTo"));
    QuySetTag(ed_SendTo, 99);
    ed_Subject = new QLineEdit(ClientArea());
    ed_Subject->setObjectName(QStringLiteral("ed_Subject"));
    ed_Body = new QPlainTextEdit(ClientArea());
    ed_Body->setObjectName(QStringLiteral("ed_Body"));
    ed_Body->setFont(QFont(QStringLiteral("Courier New")));
    la_From = new QLabel(ClientArea());
    la_From->setObjectName(QStringLiteral("la_From"));

    auto* layout = new QFormLayout(ClientArea());
    layout->addRow(kAdresse, ed_SendTo);
    layout->addRow(kBetreff, ed_Subject);
    layout->addRow(ed_Body);
    layout->addRow(la_From);
    resize(520, 380);
    // Return in the mail text starts a new line; only the send button sends.
    connect(this, &TZymForm::testReturn, this, QuyGuard([this](TZymForm*, bool& replaceReturn) {
                if (QApplication::focusWidget() == ed_Body)
                    replaceReturn = false;
            }));
}

bool Tam_DruckvorschauSMTP::Execute(const QString& address, const QString& subject,
                                    const QString& file, const QString& text)
{
    setWindowTitle(QStringLiteral("Druckvorschau senden an ..."));
    // A preview without an address leaves the field alone, which keeps the recipient offered from
    // last time.
    if (!address.trimmed().isEmpty())
        ed_SendTo->setText(address);
    ed_Subject->setText(subject);
    ed_Body->setPlainText(text);
    // Shows the same name and address that Send uses; the user cannot edit them here.
    la_From->setText(QStringLiteral("Absender : ") + dmFast()->GetAbsenderEmail() + u' ' +
                     dmFast()->GetAbsenderName());
    if (ShowModal() != ModalResult::OK)
        return false;
    return Send(file);
}

bool Tam_DruckvorschauSMTP::Send(const QString& file)
{
    // The editor separates its lines with a single line feed; the message builder later joins the
    // list with CR LF.
    const QStringList body = ed_Body->toPlainText().split(u'\n');
    return TdmEmailSenden::SendMail(ed_SendTo->text(), ed_Subject->text(), false, file, body,
                                    dmFast()->GetAbsenderName(), dmFast()->GetAbsenderEmail()) == 0;
}

bool Tam_DruckvorschauSMTP::ZymFormCloseQuery()
{
    // Cancel must pass before the checks, or a dialog with empty fields could not be left.
    if (GetModalResult() == ModalResult::Cancel)
        return true;
    // A true result of CheckEditFilled refuses the close. The subject is tested only once the
    // recipient has passed, so one field is dealt with at a time.
    return !CheckEditFilled(kAdresse, ed_SendTo) && !CheckEditFilled(kBetreff, ed_Subject);
}

Tam_DruckvorschauSMTP* am_DruckvorschauSMTP()
{
    // The QPointer turns null when the form is destroyed, so no dangling pointer stays behind.
    static QPointer<Tam_DruckvorschauSMTP> instance;
    return QuyModuleInstance(instance, [] {
        auto* form = new Tam_DruckvorschauSMTP;
        form->EnsureCreated();
        return form;
    });
}

bool SendPreviewByMail(const QString& name, const QString& address, const QString& subject,
                       const QString& file, const QString& text)
{
    // The recipient's name is used by the desktop mail program only; the dialog works with the
    // address alone.
    if (dmFast()->Par().DRUCKVORSCHAU_SMTP)
        return am_DruckvorschauSMTP()->Execute(address, subject, file, text);
    return ZymMAPISendMail(name, address, subject, {file}, text);
}
