#pragma once

#include "base/dates/date_time.h"
#include "framework/controls/field_link.h"

#include <QLineEdit>

// The date edits of the grid-style editors: the typed text is checked when the user leaves the
// edit (and on Enter with ValidateOnEnter). An empty edit is NULL (date 0). A text that is no
// date, or a date outside MinDate..MaxDate, is handled by DateOnError: NULL, today, or no change
// (the last valid date comes back). ValidateDisplayValue is the hook through which subclasses
// may replace the typed text before it is read.
class TZymcxDateEdit : public QLineEdit
{
    Q_OBJECT

public:
    enum class TDateOnError
    {
        deNoChange,
        deNull,
        deToday
    };

    explicit TZymcxDateEdit(QWidget* parent = nullptr);

    // 0 for NULL.
    TDateTime Date() const { return date_; }
    void SetDate(TDateTime date);

    // 0: no limit.
    TDateTime MinDate() const { return minDate_; }
    void SetMinDate(TDateTime date) { minDate_ = date; }
    TDateTime MaxDate() const { return maxDate_; }
    void SetMaxDate(TDateTime date) { maxDate_ = date; }
    bool ValidateOnEnter() const { return validateOnEnter_; }
    void SetValidateOnEnter(bool on) { validateOnEnter_ = on; }
    TDateOnError DateOnError() const { return dateOnError_; }
    void SetDateOnError(TDateOnError mode) { dateOnError_ = mode; }
    // A day or a day and month typed alone is completed to a date today or later.
    bool DateInFuture() const { return dateInFuture_; }
    void SetDateInFuture(bool on) { dateInFuture_ = on; }

    // Reads the typed text into the date now.
    void ValidateEdit();

Q_SIGNALS:
    void dateChanged();

protected:
    // May replace the display value before it is read; setting error stops the reading and
    // keeps the text. This one completes the date with DateInFuture; a text that cannot be
    // completed is an error with the conversion's message.
    virtual void ValidateDisplayValue(QString& displayValue, QString& errorText, bool& error);
    // The date was read from the text (0: NULL), changed or not.
    virtual void DateEdited(TDateTime date);

    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool InRange(TDateTime date) const;
    void ShowDate();

    TDateTime date_;
    TDateTime minDate_;
    TDateTime maxDate_;
    bool validateOnEnter_ = true;
    bool dateInFuture_ = false;
    TDateOnError dateOnError_ = TDateOnError::deNoChange;
};

// The data-aware date edit: shows the date field of the current record and writes the date read
// from the text into it (NULL for an empty edit), putting the dataset into edit state.
class TZymcxDBDateEdit : public TZymcxDateEdit
{
    Q_OBJECT

public:
    explicit TZymcxDBDateEdit(QWidget* parent = nullptr);

    fb::AbstractDataSet* DataSource() const { return link_.DataSource(); }
    void SetDataSource(fb::AbstractDataSet* dataSet) { link_.SetDataSource(dataSet); }
    QString DataField() const { return link_.DataField(); }
    void SetDataField(const QString& fieldName) { link_.SetDataField(fieldName); }
    fb::Field* Field() const { return link_.Field(); }

protected:
    void DateEdited(TDateTime date) override;

private:
    void ReadField();

    QuyFieldLink link_;
    bool reading_ = false;
};

// The container and every data-aware date edit inside it: no validation on Enter, invalid input
// gives NULL, dates from 01.01.1950 to 01.01.2100.
void QuyCxSetDateEditDefaults(QWidget* container);
