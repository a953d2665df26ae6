#pragma once

#include "base/dates/date_time.h"

#include <QKeySequence>
#include <QLineEdit>
#include <functional>

class TPopupCalendar;

enum TCalendarStyle
{
    csPopup,
    csDialog
};

// Date edit with the fixed mask dd.mm.yyyy. A partly typed date is completed from today when it
// is read, and the text shows the whole date once the user leaves the field. Its button (or
// ClickKey) opens a calendar under the edit, or with csDialog the date dialog; Enter takes the
// calendar's day, Esc closes it. Today is the computer's date here, not the program date.
class TDateEdit : public QLineEdit
{
    Q_OBJECT

public:
    explicit TDateEdit(QWidget* parent = nullptr);

    // 0 for an empty edit, today with DefaultToday; a text that is no date gives the same
    // default, and raises QuyConvertError when that is 0.
    TDateTime GetDate() const;
    // A date up to 0 empties the edit (today with DefaultToday).
    void SetDate(TDateTime date);
    // A non-empty text must be a date as typed (QuyConvertError, focus back); it is then shown
    // completed.
    void CheckValidDate();
    // False while only mask places and separators are left.
    bool TextStored() const;

    // Years before today in which a two-digit year falls; values of 100 or more are ignored.
    int ZeitFenster() const { return zeitFenster_; }
    void SetZeitFenster(int years);
    bool DefaultToday() const { return defaultToday_; }
    void SetDefaultToday(bool on) { defaultToday_ = on; }
    // Leaving the field requires the typed text to be a date already.
    bool CheckOnExit() const { return checkOnExit_; }
    void SetCheckOnExit(bool on) { checkOnExit_ = on; }

    TCalendarStyle CalendarStyle() const { return calendarStyle_; }
    void SetCalendarStyle(TCalendarStyle style) { calendarStyle_ = style; }
    QString DialogTitle() const { return dialogTitle_; }
    void SetDialogTitle(const QString& title) { dialogTitle_ = title; }
    // Counts as blank in the text; characters below a blank become a blank.
    QChar BlanksChar() const { return blanksChar_; }
    void SetBlanksChar(QChar c) { blanksChar_ = c.unicode() < 32 ? QChar(u' ') : c; }
    // Neither typing nor the button change the date.
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool on);
    // Off: the date can only be chosen in the calendar.
    bool DirectInput() const { return directInput_; }
    void SetDirectInput(bool on);
    QKeySequence ClickKey() const { return clickKey_; }
    void SetClickKey(const QKeySequence& key) { clickKey_ = key; }

    // Opens the calendar (or the dialog), or closes an open calendar taking its day.
    void ButtonClick();
    void PopupDropDown();
    void PopupCloseUp(bool accept);
    bool PopupVisible() const;
    TPopupCalendar* Popup() const { return popup_; }

    // May change the chosen date or veto it (action false).
    std::function<void(QObject* sender, TDateTime& date, bool& action)> OnAcceptDate;

protected:
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    static TDateTime Today();
    // The date the calendar starts at.
    TDateTime calendarStart() const;
    // Runs OnAcceptDate; false on a veto.
    bool acceptDate(TDateTime& date);
    void updateTextReadOnly();
    TCalendarStyle calendarStyle_ = csPopup;
    QString dialogTitle_;
    QChar blanksChar_ = QChar(u' ');
    bool readOnly_ = false;
    bool directInput_ = true;
    QKeySequence clickKey_;
    TPopupCalendar* popup_ = nullptr;

    int zeitFenster_ = 50;
    bool defaultToday_ = false;
    bool checkOnExit_ = false;
};
