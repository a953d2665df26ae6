#pragma once

#include <QDate>
#include <QDialog>
#include <QFrame>

class QCalendarWidget;
class QLabel;
class QToolButton;

// The calendar of the date edits: weeks from Monday, weekend days red, today framed, a title
// "MMMM, YYYY" between the buttons "Jahr zurück", "Monat zurück", "Monat vor" and "Jahr vor".
// PageUp and PageDown go a month back and on (with Ctrl a year); "T" goes to today.
class TQuyCalendarPanel : public QWidget
{
    Q_OBJECT

public:
    explicit TQuyCalendarPanel(QWidget* parent = nullptr);

    QDate date() const;
    void setDate(QDate date);
    // The date the calendar counts as today.
    void setToday(QDate today);
    // Moves by months (and keeps the day, clipped to the month's end).
    void moveMonths(int months);
    QString title() const;

    QCalendarWidget* calendar;
    QToolButton* bb_PrevYear;
    QToolButton* bb_PrevMonth;
    QToolButton* bb_NextMonth;
    QToolButton* bb_NextYear;

Q_SIGNALS:
    void dayClicked(QDate date);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void updateTitle();

    QLabel* title_;
};

// The calendar shown under a date edit; a click on a day closes it and takes the day.
class TPopupCalendar : public QFrame
{
    Q_OBJECT

public:
    explicit TPopupCalendar(QWidget* parent = nullptr);

    TQuyCalendarPanel* panel;

Q_SIGNALS:
    void closedUp(bool accept);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    bool closing_ = false;
};

// The modal date dialog of the date edits in dialog style: the calendar with "OK" and "Abbruch".
class TSelectDateDlg : public QDialog
{
    Q_OBJECT

public:
    explicit TSelectDateDlg(const QString& title, QWidget* parent = nullptr);

    TQuyCalendarPanel* panel;
};
