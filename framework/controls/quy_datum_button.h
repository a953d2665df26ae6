#pragma once

#include "base/dates/date_time.h"
#include "base/db/sql_conditions.h"

#include <QWidget>
#include <array>
#include <functional>

class QAction;
class QMenu;
class QToolButton;

// The modes of the period button, numbered as they are stored in the settings.
enum TQuyDatumButtonModus
{
    quydbm_Nop,
    quydbm_Tag,
    quydbm_Woche,
    quydbm_Monat,
    quydbm_Quartal,
    quydbm_Halbjahr,
    quydbm_Jahr,
    quydbm_KitaJahr,
    quydbm_12Monate,
    quydbm_13Monate,
    quydbm_KitaHalbJahr,
    quydbm_FreierZeitraum,
    quydbm_Next7days,
    quydbm_Next1Month,
    quydbm_Next2Month,
    quydbm_Next3Month,
    quydbm_Next6Month,
    quydbm_Next12Month,
    quydbm_Next13Month,
    quydbm_02terbis01ter,
    quydbm_15terbis14ter
};

// A period selector: "<", a middle button showing the period and ">". The mode comes from the
// context menu; the arrows step to the previous and next period, the middle button returns to
// today's period (or, for a free period, asks for it again). Von and Bis are the period's first
// and last day. Today is the program's date.
class TQuyDatumButton : public QWidget
{
    Q_OBJECT

public:
    using TQuyOnDatumButtonChanged = std::function<void(TDateTime& aDatum)>;

    explicit TQuyDatumButton(QWidget* parent = nullptr);

    TQuyDatumButtonModus AnzeigeModus() const { return modus_; }
    // Every change of mode goes to today's period.
    void SetAnzeigeModus(TQuyDatumButtonModus modus);
    TDateTime Datum() const { return datum_; }
    void SetDatum(TDateTime datum);
    TDateTime Von() const { return von_; }
    TDateTime Bis() const { return bis_; }
    // Restores a free period kept by the settings; the mode stays as it is.
    void SetVonBis(TDateTime von, TDateTime bis);
    int BBHeuteWidth() const { return bbHeuteWidth_; }
    void SetBBHeuteWidth(int width);

    // The period condition of QuySqlDateBetween; empty without period.
    QString GetSQLBedingung(const QString& column) const;
    // The same on :VON and :BIS with their dates.
    TQuySqlZeitraum GetSQLBedingungParams(const QString& column) const;
    bool HasPeriod() const { return modus_ != quydbm_Nop; }
    QString GetCaptionText() const;
    QString GetPeriodName() const;
    QString GetVonBisText() const;
    void SetMenuVisible(bool visible);
    void SetOhneZeitraumVisible(bool visible);
    void SetAbHeuteVisible(bool visible);
    void SetEnabled(bool enabled);
    void FitWidth();

    // Steps of the arrows and the middle button.
    void Zurueck() { step(-1); }
    void Vor() { step(1); }
    void Heute();

    TQuyOnDatumButtonChanged OnDatumChanged;
    QToolButton* bb_Zurueck;
    QToolButton* bb_Heute;
    QToolButton* bb_Vor;
    QMenu* pu;
    QAction* MenuItem(TQuyDatumButtonModus modus) const { return items_[modus]; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void step(int direction);
    void chooseMode(TQuyDatumButtonModus modus);
    void applyMenuVisibility();
    void fixSize(int height);

    TQuyDatumButtonModus modus_ = quydbm_Monat;
    TDateTime datum_;
    TDateTime von_;
    TDateTime bis_;
    int bbHeuteWidth_ = 120;
    bool menuVisible_ = false;
    bool ohneZeitraumVisible_ = false;
    bool abHeuteVisible_ = false;
    bool creating_ = true;
    std::array<QAction*, 21> items_{};
};
