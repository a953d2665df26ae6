#pragma once

#include "base/dates/date_time.h"
#include "framework/controls/quy_datum_button.h"
#include "framework/forms/zym_frame.h"

#include <functional>

class QToolButton;
class TQuyParameter;
class TRadioGroup;

// The period choice of a list window's filter area: a radio group of period kinds ("ohne", a day,
// a week, ... the last 13 months) over the date button that picks the concrete period. Every
// change retitles the group with the chosen period and calls the owner's callback, which
// typically reloads the list with GetSQLBedingung.
class Tam_frZeitraum : public TZymFrame
{
    Q_OBJECT

public:
    using TChangedCallback = std::function<void(TQuyDatumButton* sender)>;

    // Placed on the panel, filling it.
    Tam_frZeitraum(QWidget* panel, TChangedCallback callback);

    bool IsOhneZeitraum() const;
    // The chosen period's first and last day; 0 without restriction.
    TDateTime GetVon() const;
    TDateTime GetBis() const;
    TQuyDatumButtonModus GetAnzeigeModus() const;
    // The period condition of QuySqlDateBetween; empty without restriction.
    QString GetSQLBedingung(const QString& field) const;
    // The same on :VON and :BIS with their dates, for a statement that binds them.
    TQuySqlZeitraum GetSQLBedingungParams(const QString& field) const;
    // The date button's texts; empty without restriction.
    QString GetButtonText() const;
    QString GetZeitraumName() const;
    QString GetVonBisText() const;

    // Kinds 1 to 9 choose that item, any other kind "ohne"; the date button goes to the date.
    void SetZeitraum(int kind, TDateTime date);

    // Keys "<prefix>rg_Zeitraum" and "<prefix>bb_Datum".
    void LoadSettings(TQuyParameter& parameter, const QString& prefix);
    void SaveSettings(TQuyParameter& parameter, const QString& prefix);

private:
    // Shows the date button for a period and gives it the item's mode.
    void applyKind();
    void setDate(TDateTime date);
    void stepYear(int months);
    void Changed();

    TRadioGroup* rg_Zeitraum;
    QToolButton* bb_Jahr_Z;
    QToolButton* bb_Jahr_V;
    TQuyDatumButton* bb_Datum;
    TChangedCallback callback_;
    // Set while the frame itself drives the date button, so one change reports once.
    bool applying_ = false;
};
