/*
 * Builds a tool bar for a text edit around a TQuyEditTool that it owns. Clicks on the character
 * format, bullet and font buttons call BeforeFormat and then the tool; new, open, save and print
 * leave as signals for the owner. In return the tool's OnCursorChanged makes the panel copy the
 * tool's state into its buttons. The buttons are placed by hand, again on each show, resize or
 * change of the visible set. In the database variant BeforeFormat puts the record into edit state.
 */
#include "framework/richtext/edit_tool_panel.h"

#include "base/fb/abstract_data_set.h"
#include "base/ui/qt_edge.h"
#include "framework/richtext/db_rich_edit.h"
#include "framework/richtext/edit_tool.h"

#include <QFontDialog>
#include <QLabel>
#include <QMetaMethod>
#include <QTextEdit>
#include <QToolButton>

namespace {

// Replaces the font dialog for the whole process while it is set; an empty runner means the normal
// dialog.
QuyFontDialogRunner& fontRunner()
{
    static QuyFontDialogRunner runner;
    return runner;
}

bool askFont(QFont& font, QWidget* parent)
{
    // The runner changes the font in place and returns whether it was accepted, as the dialog
    // branch below does.
    if (fontRunner())
        return fontRunner()(font);
    bool ok = false;
    const QFont chosen = QFontDialog::getFont(&ok, font, parent);
    if (ok)
        font = chosen;
    return ok;
}

} // namespace

TQuyEditToolPanel::TQuyEditToolPanel(QWidget* parent)
    : QFrame(parent), tool_(new TQuyEditTool(this))
{
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    // The buttons start at y = 1 and are 25 high, so they end at 26 and leave room for the frame.
    setFixedHeight(28);
    sbNew = newButton("sbNew", QStringLiteral("Neu..."), QStringLiteral("N"), false);
    sbOpen = newButton("sbOpen", QStringLiteral("Öffnen..."), QStringLiteral("O"), false);
    sbSave = newButton("sbSave", QStringLiteral("Sichern"), QStringLiteral("S"), false);
    sbPrint = newButton("sbPrint", QStringLiteral("Drucken..."), QStringLiteral("P"), false);
    sbBold = newButton("sbBold", QStringLiteral("Fett"), QStringLiteral("F"), true);
    sbItalic = newButton("sbItalic", QStringLiteral("Kursiv"), QStringLiteral("K"), true);
    sbUnderline =
        newButton("sbUnderline", QStringLiteral("Unterstreichen"), QStringLiteral("U"), true);
    sbBullet = newButton("sbBullet", QStringLiteral("Aufzählung"), QStringLiteral("•"), true);
    sbLeft = newButton("sbLeft", QStringLiteral("Links"), QStringLiteral("<"), true);
    sbCenter = newButton("sbCenter", QStringLiteral("Zentriert"), QStringLiteral("="), true);
    sbRight = newButton("sbRight", QStringLiteral("Rechts"), QStringLiteral(">"), true);
    sbFont = newButton("sbFont", QStringLiteral("Schriftart..."), QStringLiteral("A"), false);
    sbClear = newButton("sbClear", QStringLiteral("Alles löschen"), QStringLiteral("X"), false);
    paFont = new QLabel(this);
    paFont->setObjectName(QStringLiteral("paFont"));
    paFont->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    QFont bold = sbBold->font();
    bold.setBold(true);
    sbBold->setFont(bold);

    connect(sbNew, &QToolButton::clicked, this, QuyGuard([this] { Q_EMIT OnNewClick(sbNew); }));
    connect(sbOpen, &QToolButton::clicked, this, QuyGuard([this] { Q_EMIT OnOpenClick(sbOpen); }));
    connect(sbPrint, &QToolButton::clicked, this,
            QuyGuard([this] { Q_EMIT OnPrintClick(sbPrint); }));
    connect(sbSave, &QToolButton::clicked, this, QuyGuard([this] { saveClicked(); }));
    // Wires a checkable button to a setter of the tool. Qt has already toggled the button when
    // clicked arrives, so isChecked() is the state the user wants. BeforeFormat has to come first,
    // since starting an edit can reload the text and would undo a format set before it.
    const auto format = [this](QToolButton* button, void (TQuyEditTool::*setter)(bool)) {
        connect(button, &QToolButton::clicked, this, QuyGuard([this, button, setter] {
                    BeforeFormat();
                    (tool_->*setter)(button->isChecked());
                }));
    };
    format(sbBold, &TQuyEditTool::SetBold);
    format(sbItalic, &TQuyEditTool::SetItalic);
    format(sbUnderline, &TQuyEditTool::SetUnderline);
    format(sbBullet, &TQuyEditTool::SetBullet);
    for (QToolButton* align : {sbLeft, sbCenter, sbRight})
        connect(align, &QToolButton::clicked, this,
                QuyGuard([this, align] { alignClicked(align); }));
    connect(sbFont, &QToolButton::clicked, this, QuyGuard([this] { fontClicked(); }));
    // Goes straight to the tool without BeforeFormat, because ClearAll starts the edit itself.
    connect(sbClear, &QToolButton::clicked, tool_, QuyGuard(tool_, &TQuyEditTool::ClearAll));
    connect(tool_, &TQuyEditTool::OnCursorChanged, this, QuyGuard([this] { CursorChanged(); }));
    ArrangeToolButtons();
}

QToolButton* TQuyEditToolPanel::newButton(const char* name, const QString& hint,
                                          const QString& glyph, bool checkable)
{
    // As a direct child of the panel the button is found by SetFlat and deleted with the panel.
    auto* button = new QToolButton(this);
    button->setObjectName(QLatin1String(name));
    button->setToolTip(hint);
    button->setText(glyph);
    button->setCheckable(checkable);
    button->setAutoRaise(flat_);
    return button;
}

QTextEdit* TQuyEditToolPanel::RichEdit() const
{
    return tool_->RichEdit();
}

void TQuyEditToolPanel::SetRichEdit(QTextEdit* richEdit)
{
    tool_->SetRichEdit(richEdit);
}

bool TQuyEditToolPanel::REUpdating() const
{
    return tool_->Updating();
}

void TQuyEditToolPanel::SetVisibleButtons(TQuyEditToolButtonSet buttons)
{
    if (buttons == visible_)
        return;
    visible_ = buttons;
    ArrangeToolButtons();
    update();
}

void TQuyEditToolPanel::SetFlat(bool flat)
{
    if (flat == flat_)
        return;
    flat_ = flat;
    for (QToolButton* button : findChildren<QToolButton*>(Qt::FindDirectChildrenOnly))
        button->setAutoRaise(flat);
    update();
}

void TQuyEditToolPanel::ArrangeToolButtons()
{
    struct Slot
    {
        QWidget* control;
        TQuyEditToolBtn member;
        int gapAfter;
    };
    // The order of the rows is the order from left to right. The font label and the clear button
    // have no set member of their own and appear together with etFont.
    const Slot slots[] = {
        {sbNew, etNew, 0},
        {sbOpen, etOpen, 0},
        {sbSave, etSave, 0},
        {sbPrint, etPrint, 5},
        {sbBold, etBold, 0},
        {sbItalic, etItalic, 0},
        {sbUnderline, etUnderline, 5},
        {sbBullet, etBullet, 5},
        {sbLeft, etLeft, 0},
        {sbCenter, etCenter, 0},
        {sbRight, etRight, 5},
        {sbFont, etFont, 0},
        {paFont, etFont, 5},
        {sbClear, etFont, 0},
    };
    int left = 0;
    for (const Slot& slot : slots) {
        const int width = slot.control == paFont ? 150 : 25;
        if (visible_.testFlag(slot.member)) {
            slot.control->setGeometry(left, 1, width, 25);
            slot.control->show();
            // Each visible button takes 25 + 1 pixels. With the whole set shown, the first four
            // start at 0, 26, 52 and 78, and sbBold follows at 78 + 26 + 5 = 109.
            left += width + 1;
        } else {
            // A hidden control is parked at the right edge and takes no width in the row.
            slot.control->setGeometry(this->width() - width - 1, 1, width, 25);
            slot.control->hide();
        }
        // Added for hidden controls too: with the first four hidden, sbBold starts at 5.
        left += slot.gapAfter;
    }
}

void TQuyEditToolPanel::CursorChanged()
{
    // setChecked() does not emit clicked, so copying the state into the buttons does not call the
    // setters again.
    sbBullet->setChecked(tool_->Bullet());
    sbItalic->setChecked(tool_->Italic());
    sbBold->setChecked(tool_->Bold());
    sbUnderline->setChecked(tool_->Underline());
    sbLeft->setChecked(tool_->AlignLeft());
    sbCenter->setChecked(tool_->AlignCenter());
    sbRight->setChecked(tool_->AlignRight());
    // Shows family and size, for example "Arial 10".
    paFont->setText(tool_->Font().family() + QLatin1Char(' ') +
                    QString::number(tool_->Font().pointSize()));
    // Saving is offered only while the document holds changes; without an edit the button is
    // disabled.
    sbSave->setEnabled(RichEdit() && RichEdit()->document()->isModified());
    url_ = tool_->URL();
}

void TQuyEditToolPanel::alignClicked(QToolButton* button)
{
    // One radio group that may be released again.
    for (QToolButton* other : {sbLeft, sbCenter, sbRight}) {
        // The clicked button keeps the state Qt has just given it; only its neighbours are
        // released. A second click on a pressed button therefore leaves all three up.
        if (other != button)
            other->setChecked(false);
    }
    if (button == sbLeft)
        tool_->SetAlignLeft(button->isChecked());
    else if (button == sbCenter)
        tool_->SetAlignCenter(button->isChecked());
    else
        tool_->SetAlignRight(button->isChecked());
}

void TQuyEditToolPanel::saveClicked()
{
    // With no listener nothing would be saved, so the document must stay marked as modified and
    // the button enabled.
    if (!isSignalConnected(QMetaMethod::fromSignal(&TQuyEditToolPanel::OnSaveClick)))
        return;
    // Emitted before the flag is reset, so a directly connected listener still finds the document
    // modified.
    Q_EMIT OnSaveClick(sbSave);
    if (RichEdit())
        RichEdit()->document()->setModified(false);
    sbSave->setEnabled(false);
}

void TQuyEditToolPanel::fontClicked()
{
    BeforeFormat();
    // A copy, so cancelling the dialog leaves the tool's font as it was.
    QFont font = tool_->Font();
    if (askFont(font, this))
        tool_->SetFont(font);
}

void TQuyEditToolPanel::showEvent(QShowEvent* event)
try {
    QFrame::showEvent(event);
    ArrangeToolButtons();
} catch (...) {
    // Exceptions are shown here because they must not pass through Qt's event handling.
    QuyShowCaught();
}

void TQuyEditToolPanel::resizeEvent(QResizeEvent* event)
try {
    QFrame::resizeEvent(event);
    // Only the parking place of hidden controls depends on the width; visible ones keep their
    // position.
    ArrangeToolButtons();
} catch (...) {
    QuyShowCaught();
}

void TQuyDBEditToolPanel::BeforeFormat()
{
    auto* edit = qobject_cast<TDBRichEdit*>(RichEdit());
    fb::AbstractDataSet* dataSet = edit ? edit->DataSource() : nullptr;
    // There is nothing to prepare while the tool is reading, for an edit without an open data set,
    // or when the record is already being edited.
    if (Tool()->Updating() || !dataSet || !dataSet->active() || dataSet->editing())
        return;
    // Starting the edit can make the field load its text again, which resets the cursor. Plain
    // numbers survive that, so the format that follows reaches the same selection.
    const int anchor = edit->textCursor().anchor();
    const int position = edit->textCursor().position();
    dataSet->edit();
    QTextCursor selection(edit->document());
    // Setting the anchor first and then moving with KeepAnchor preserves the direction: a
    // selection dragged from 12 back to 5 again has its anchor at 12 and its caret at 5.
    selection.setPosition(anchor);
    selection.setPosition(position, QTextCursor::KeepAnchor);
    edit->setTextCursor(selection);
}

void QuySetFontDialogRunner(QuyFontDialogRunner runner)
{
    // Passing an empty runner brings the normal font dialog back.
    fontRunner() = std::move(runner);
}
