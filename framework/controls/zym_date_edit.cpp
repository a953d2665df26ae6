/*
 * Keeps a date as masked text and lets the user type it or pick it in a popup calendar or a
 * dialog. There is no stored date: GetDate reads the text anew each time, and SetDate writes it
 * back in full. Typed text is completed on leaving the field, while calendar choices go through
 * acceptDate before SetDate. The popup is created on first use and then kept; its "open" property,
 * together with its visibility, steers the closing and the read-only state of the text.
 */
#include "framework/controls/zym_date_edit.h"

#include "base/convert_error.h"
#include "base/dates/date_format.h"
#include "base/text/string_search.h"
#include "base/ui/qt_edge.h"
#include "base/ui/quy_application.h"
#include "framework/controls/date_completion.h"
#include "framework/controls/edit_dialogs.h"
#include "framework/controls/popup_calendar.h"

#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QKeyEvent>
#include <QScreen>
#include <QStyle>

TDateEdit::TDateEdit(QWidget* parent)
    : QLineEdit(parent), dialogTitle_(QStringLiteral("Datum wählen")),
      clickKey_(QKeyCombination(Qt::AltModifier, Qt::Key_Down))
{
    QAction* button =
        addAction(style()->standardIcon(QStyle::SP_ArrowDown), QLineEdit::TrailingPosition);
    button->setObjectName(QStringLiteral("bb_Button"));
    connect(button, &QAction::triggered, this, QuyGuard([this] { ButtonClick(); }));
    resize(88, sizeHint().height());
    // The separator is taken once, at construction; with a dot the mask becomes 00.00.0000;_ where
    // each 0 accepts a digit but does not require one.
    const QString sep = formatSettings().dateSeparator;
    setInputMask(QStringLiteral("00") + sep + QStringLiteral("00") + sep +
                 QStringLiteral("0000;_"));
}

TDateTime TDateEdit::Today()
{
    return TDateTime::currentDateTime().datePart();
}

bool TDateEdit::TextStored() const
{
    const QString blanks =
        QStringLiteral(" _") + formatSettings().dateSeparator + QChar() + blanksChar_;
    // An untouched mask reads as two separators and leaves nothing after the removal, whereas a
    // single typed digit is enough to count as stored.
    return !RemoveChars(blanks, text()).isEmpty();
}

TDateTime TDateEdit::GetDate() const
{
    const TDateTime defaultDate = defaultToday_ ? Today() : TDateTime();
    if (!TextStored())
        return defaultDate;
    return StrToDateCompleted(zeitFenster_, text(), true, defaultDate, Today());
}

void TDateEdit::SetDate(TDateTime date)
{
    if (date.value() > 0)
        setText(QuyFormatDateTime(QStringLiteral("dd.mm.yyyy"), date));
    else if (defaultToday_)
        setText(QuyFormatDateTime(QStringLiteral("dd.mm.yyyy"), Today()));
    else
        clear();
}

void TDateEdit::CheckValidDate()
{
    if (!TextStored())
        return;
    // The mask keeps the separators of places not typed yet; they are no part of the date.
    QString typed = text();
    // With a dot as separator, "12.03." is checked as "12.03" and "12.." as "12".
    while (typed.endsWith(formatSettings().dateSeparator))
        typed.chop(1);
    try {
        // Only the check matters here, the result is dropped; the date shown comes from the
        // completion below.
        QuyStrToDate(typed);
    } catch (const QuyConvertError&) {
        // A disabled or hidden edit cannot take the focus, but the error is passed on in every
        // case.
        if (isEnabled() && isVisible())
            setFocus();
        throw;
    }
    SetDate(StrToDateCompleted(zeitFenster_, text(), true, TDateTime(), Today()));
}

void TDateEdit::SetZeitFenster(int years)
{
    // A value outside 0 to 99 leaves the former setting in force.
    if (years >= 0 && years < 100)
        zeitFenster_ = years;
}

void TDateEdit::focusOutEvent(QFocusEvent* event)
try {
    QLineEdit::focusOutEvent(event);
    try {
        if (checkOnExit_) {
            CheckValidDate();
        } else {
            // With DefaultToday an empty edit is filled with today here, while CheckValidDate
            // leaves it empty.
            const TDateTime date = GetDate();
            if (date.value() != 0)
                SetDate(date);
            else
                clear();
        }
    } catch (const QuyConvertError&) {
        // The text stays as typed so the user can mend it.
        QuyApplication::showException(std::current_exception());
    }
} catch (...) {
    QuyShowCaught();
}

void TDateEdit::SetReadOnly(bool on)
{
    readOnly_ = on;
    updateTextReadOnly();
}

void TDateEdit::SetDirectInput(bool on)
{
    directInput_ = on;
    updateTextReadOnly();
}

void TDateEdit::updateTextReadOnly()
{
    // Qt's read-only flag is derived from these conditions, so this has to run again after each
    // change of one of them.
    setReadOnly(readOnly_ || !directInput_ || PopupVisible());
}

TDateTime TDateEdit::calendarStart() const
{
    TDateTime start;
    // Text that cannot be read must not keep the calendar from opening; it starts at today then,
    // as for an empty edit.
    try {
        start = GetDate();
    } catch (const QuyConvertError&) {
        start = TDateTime();
    }
    return start.value() > 0 ? start : Today();
}

bool TDateEdit::acceptDate(TDateTime& date)
{
    bool action = true;
    if (OnAcceptDate)
        OnAcceptDate(this, date, action);
    return action;
}

bool TDateEdit::PopupVisible() const
{
    return popup_ && popup_->isVisible();
}

void TDateEdit::ButtonClick()
{
    // Tests the member and not isReadOnly(), which is also true with DirectInput off or an open
    // popup, when the button still has to work.
    if (readOnly_)
        return;
    if (calendarStyle_ == csDialog) {
        TDateTime date = calendarStart();
        const bool chosen = QuyEditDialogs().selectDate(dialogTitle_, date);
        setFocus();
        if (chosen && acceptDate(date)) {
            SetDate(date);
            if (hasFocus())
                selectAll();
        }
        return;
    }
    if (PopupVisible())
        PopupCloseUp(true);
    else
        PopupDropDown();
}

void TDateEdit::PopupDropDown()
{
    if (readOnly_ || PopupVisible())
        return;
    if (!popup_) {
        popup_ = new TPopupCalendar(this);
        connect(popup_, &TPopupCalendar::closedUp, this, QuyGuard([this](bool accept) {
                    // PopupCloseUp clears "open" before it hides the popup, so a closedUp that
                    // arrives during the hiding cannot take the date a second time.
                    if (popup_->property("open").toBool())
                        PopupCloseUp(accept);
                }));
    }
    popup_->panel->setToday(Today().toQDate());
    popup_->panel->setDate(calendarStart().toQDate());
    const QPoint corner = mapToGlobal(QPoint(0, 0));
    const QRect screen =
        (this->screen() ? this->screen() : QApplication::primaryScreen())->availableGeometry();
    int top = corner.y() + height();
    // Without room below, the popup goes above the edit: an edit at y 1000, 22 high, with a 200
    // high popup reaches 1222, so on a screen ending at 1079 the top becomes 800.
    if (top + popup_->height() > screen.bottom())
        top = corner.y() - popup_->height();
    // The right edges are aligned unless that leads below 0: x 50, width 88 and a popup of 200
    // give -62, so the popup starts at 50.
    int left = corner.x() + width() - popup_->width();
    if (left < 0)
        left = corner.x();
    popup_->move(left, top);
    setFocus();
    popup_->setProperty("open", true);
    popup_->show();
    // Has to follow show(), because it asks PopupVisible; for the same reason PopupCloseUp calls
    // it after hide().
    updateTextReadOnly();
}

void TDateEdit::PopupCloseUp(bool accept)
{
    if (!popup_ || !popup_->property("open").toBool())
        return;
    popup_->setProperty("open", false);
    TDateTime date = TDateTime::fromQDate(popup_->panel->date());
    popup_->hide();
    setFocus();
    updateTextReadOnly();
    // ReadOnly may have been switched on while the calendar was open, so it is tested again before
    // the date is taken.
    if (accept && !readOnly_ && acceptDate(date)) {
        SetDate(date);
        if (hasFocus() && directInput_)
            selectAll();
    }
}

void TDateEdit::keyPressEvent(QKeyEvent* event)
try {
    // Tested before the popup keys, so ClickKey also closes an open calendar and takes its day; an
    // empty sequence turns the shortcut off.
    if (!clickKey_.isEmpty() && QKeySequence(event->keyCombination()) == clickKey_) {
        ButtonClick();
        return;
    }
    if (PopupVisible()) {
        switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Escape:
            PopupCloseUp(event->key() != Qt::Key_Escape);
            return;
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_Up:
        case Qt::Key_Down:
            // The edit keeps the focus while the popup is open, so the calendar gets its
            // navigation keys from here.
            QApplication::sendEvent(popup_->panel->calendar, event);
            return;
        default:
            break;
        }
    }
    QLineEdit::keyPressEvent(event);
} catch (...) {
    QuyShowCaught();
}

void TDateEdit::mousePressEvent(QMouseEvent* event)
try {
    // A click into the text closes the calendar without taking its day; with DirectInput off, a
    // left click opens it.
    if (PopupVisible())
        PopupCloseUp(false);
    else if (!directInput_ && event->button() == Qt::LeftButton)
        PopupDropDown();
    QLineEdit::mousePressEvent(event);
} catch (...) {
    QuyShowCaught();
}
