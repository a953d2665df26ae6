#pragma once

#include "base/dates/date_time.h"

#include <QLineEdit>

// Date edit with the fixed mask dd.mm.yyyy. A partly typed date is completed from today when it
// is read, and the text shows the whole date once the user leaves the field.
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

protected:
    void focusOutEvent(QFocusEvent* event) override;

private:
    static TDateTime Today();

    int zeitFenster_ = 50;
    bool defaultToday_ = false;
    bool checkOnExit_ = false;
};
