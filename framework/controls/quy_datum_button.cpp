/*
 * Turns a mode and a reference date into a period with a first and last day, and builds the
 * captions and the SQL condition from it. The arrows go through step(), the middle button through
 * Heute() and the menu through chooseMode(); a change then reaches SetDatum(), which works out the
 * period, sets the caption and reports the date. Reports start only once the widget has been
 * shown. A free period is not worked out from the date, so von_ and bis_ must be set before
 * SetDatum() is called.
 */
#include "framework/controls/quy_datum_button.h"

#include "base/dates/calendar.h"
#include "base/dates/date_format.h"
#include "base/dates/date_text.h"
#include "base/dates/periods.h"
#include "base/dates/program_date.h"
#include "base/db/sql_conditions.h"
#include "base/text/format_settings.h"
#include "base/ui/qt_edge.h"
#include "framework/controls/qu7_eingabe_von_bis.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QToolButton>

namespace {

struct ModeText
{
    TQuyDatumButtonModus modus;
    const char* menu;
};

// The menu in its order.
constexpr ModeText kMenu[] = {
    {quydbm_Nop, "ohne Zeitraum"},
    {quydbm_Jahr, "Zeitraum ein Jahr"},
    {quydbm_Halbjahr, "Zeitraum ein halbes Jahr"},
    {quydbm_Quartal, "Zeitraum ein Quartal"},
    {quydbm_Monat, "Zeitraum ein Monat"},
    {quydbm_02terbis01ter, "Zeitraum vom 02. bis 01."},
    {quydbm_15terbis14ter, "Zeitraum vom 15. bis 14."},
    {quydbm_Woche, "Zeitraum eine Woche"},
    {quydbm_Tag, "Zeitraum ein Tag"},
    {quydbm_KitaHalbJahr, "Zeitraum ein Kindergartenhalbjahr"},
    {quydbm_KitaJahr, "Zeitraum ein Kindergartenjahr"},
    {quydbm_12Monate, "Zeitraum 12 Monate"},
    {quydbm_13Monate, "Zeitraum 13 Monate"},
    {quydbm_Next7days, "7 Tage ab heute"},
    {quydbm_Next1Month, "1 Monat ab heute"},
    {quydbm_Next2Month, "2 Monate ab heute"},
    {quydbm_Next3Month, "3 Monate ab heute"},
    {quydbm_Next6Month, "6 Monate ab heute"},
    {quydbm_Next12Month, "12 Monate ab heute"},
    {quydbm_Next13Month, "13 Monate ab heute"},
    {quydbm_FreierZeitraum, "freier Zeitraum"},
};

// Relies on the modes from quydbm_Next7days to quydbm_Next13Month being consecutive in the enum; a
// mode placed between them counts as starting today.
bool isAbHeute(TQuyDatumButtonModus m)
{
    return m >= quydbm_Next7days && m <= quydbm_Next13Month;
}

// The modes with a previous and next period. The range covers the enum from quydbm_Tag to
// quydbm_KitaHalbJahr, and the two modes behind the range are named one by one. It has to agree
// with the cases of step(), which ignores other modes.
bool steps(TQuyDatumButtonModus m)
{
    return (m >= quydbm_Tag && m <= quydbm_KitaHalbJahr) || m == quydbm_02terbis01ter ||
           m == quydbm_15terbis14ter;
}

QString two(int n)
{
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

QString monthYear(TDateTime d)
{
    return two(d.month()) + QLatin1Char('/') + QString::number(d.year());
}

// Takes quarters 1 to 4 only, as the number is used as an index unchecked. Callers get it from
// (month + 2) / 3, so May gives 7 / 3 = 2 and "II".
QString roman(int quarter)
{
    static const char* const numerals[] = {"I", "II", "III", "IV"};
    return QLatin1String(numerals[quarter - 1]);
}

// The year the Kita year of the date starts in (August to July).
int kitaYear(TDateTime d)
{
    // July 2024 still belongs to the year that began in 2023, August 2024 opens the one of 2024.
    return d.month() >= 8 ? d.year() : d.year() - 1;
}

QString kitaYearText(TDateTime d)
{
    return QStringLiteral("%1/%2").arg(kitaYear(d)).arg(kitaYear(d) + 1);
}

// The menu entry doubles as the caption of these modes; a mode without an entry gives an empty
// text.
QString abHeuteText(TQuyDatumButtonModus m)
{
    for (const ModeText& t : kMenu)
        if (t.modus == m)
            return QString::fromUtf8(t.menu);
    return {};
}

QString weekText(TDateTime d, const char* separator)
{
    int week = 0;
    int weekYear = 0;
    QuyDecodeWeek(d, week, weekYear);
    // The year shown is the calendar year of the date, also for a week of the next year.
    return two(week) + QLatin1String(separator) + QString::number(d.year());
}

} // namespace

// Starts in month mode with von_ and bis_ still empty. The period exists only after the first
// SetAnzeigeModus() or SetDatum(), and until then the middle button keeps the text "Heute".
TQuyDatumButton::TQuyDatumButton(QWidget* parent) : QWidget(parent), datum_(QuySystemDate())
{
    setObjectName(QStringLiteral("QuyDatumButton"));
    auto makeButton = [this](const char* name, const QString& caption, const QString& hint) {
        auto* button = new QToolButton(this);
        button->setObjectName(QLatin1String(name));
        button->setText(caption);
        button->setToolTip(hint);
        button->setFocusPolicy(Qt::NoFocus);
        return button;
    };
    bb_Zurueck = makeButton("bb_Zurueck", QStringLiteral("<"), QStringLiteral("Zurück"));
    bb_Heute = makeButton("bb_Heute", QStringLiteral("Heute"), QStringLiteral("Heute"));
    bb_Vor = makeButton("bb_Vor", QStringLiteral(">"), QStringLiteral("Vor"));
    connect(bb_Zurueck, &QToolButton::clicked, this, QuyGuard([this] { Zurueck(); }));
    connect(bb_Vor, &QToolButton::clicked, this, QuyGuard([this] { Vor(); }));
    connect(bb_Heute, &QToolButton::clicked, this, QuyGuard([this] { Heute(); }));

    pu = new QMenu(this);
    pu->setObjectName(QStringLiteral("pu"));
    auto* group = new QActionGroup(this);
    for (const ModeText& t : kMenu) {
        QAction* item = pu->addAction(QString::fromUtf8(t.menu));
        item->setCheckable(true);
        group->addAction(item);
        // Indexed by mode, not by menu position. kMenu has a row for each of the 21 modes, so no
        // slot stays null; a new mode needs a row there and room in items_, because
        // SetAnzeigeModus() uses the slot unchecked.
        items_[t.modus] = item;
        const TQuyDatumButtonModus modus = t.modus;
        // Uses triggered, which setChecked() does not emit, so marking an entry from code does not
        // start chooseMode() again.
        connect(item, &QAction::triggered, this, QuyGuard([this, modus] { chooseMode(modus); }));
    }
    items_[quydbm_Monat]->setChecked(true);
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { pu->popup(mapToGlobal(at)); });
    // The three visibility flags start as false, so the entries stay hidden until
    // SetMenuVisible(true).
    applyMenuVisibility();
    fixSize(24);
}

void TQuyDatumButton::fixSize(int height)
{
    setFixedSize(bbHeuteWidth_ + 50, height);
}

void TQuyDatumButton::showEvent(QShowEvent* event)
try {
    // From the first showing on, SetDatum() calls OnDatumChanged; periods set while a form is
    // being built are not reported.
    creating_ = false;
    QWidget::showEvent(event);
} catch (...) {
    QuyShowCaught();
}

void TQuyDatumButton::resizeEvent(QResizeEvent* event)
try {
    // The arrows are squares as high as the widget and the middle button takes the rest. At 170 by
    // 24 it starts at x = 25 and is 121 wide, and the right arrow follows at 146.
    const int h = height();
    bb_Zurueck->setGeometry(0, 0, h, h);
    bb_Vor->setGeometry(width() - h, 0, h, h);
    bb_Heute->setGeometry(h + 1, 0, std::max(0, width() - 2 * h - 1), h);
    QWidget::resizeEvent(event);
} catch (...) {
    QuyShowCaught();
}

void TQuyDatumButton::SetBBHeuteWidth(int width)
{
    bbHeuteWidth_ = width;
    setFixedWidth(width + 2 * height());
}

// The mode must be stored before SetDatum(), which chooses its calculation by it. For a free
// period von_ and bis_ stay as they are and only the reference date becomes today.
void TQuyDatumButton::SetAnzeigeModus(TQuyDatumButtonModus modus)
{
    modus_ = modus;
    bb_Zurueck->setEnabled(steps(modus));
    bb_Vor->setEnabled(steps(modus));
    items_[modus]->setChecked(true);
    SetDatum(QuyToday());
}

// Changes neither datum_ nor the mode and does not call OnDatumChanged; only the caption follows.
void TQuyDatumButton::SetVonBis(TDateTime von, TDateTime bis)
{
    von_ = von;
    bis_ = bis;
    bb_Heute->setText(GetCaptionText());
}

void TQuyDatumButton::SetDatum(TDateTime datum)
{
    datum = datum.datePart();
    // First the reference date is adjusted. The 12 and 13 month modes take the given date as the
    // last month of the window and keep the first day of its first month: 15 May 2024 becomes 1
    // June 2023 for 12 months and 1 May 2023 for 13. The modes starting today ignore the given
    // date.
    switch (modus_) {
    case quydbm_12Monate:
        datum = QuyIncMonth(QuyStartOfMonth(datum), -11);
        break;
    case quydbm_13Monate:
        datum = QuyIncMonth(QuyStartOfMonth(datum), -12);
        break;
    default:
        if (isAbHeute(modus_))
            datum = QuyToday().datePart();
    }
    datum_ = datum;
    const TDateTime d = datum_;
    switch (modus_) {
    case quydbm_Nop:
        von_ = bis_ = TDateTime();
        break;
    case quydbm_Tag:
        von_ = bis_ = d;
        break;
    case quydbm_Woche:
        // Goes back to Monday: a Monday has a day number of 2 modulo 7 and goes back 0 days, a
        // Sunday has 1 and goes back 6.
        von_ = d - (d.dayNumber() + 5) % 7; // day 0 was a Saturday
        bis_ = von_ + 6;
        break;
    case quydbm_Monat:
        von_ = QuyStartOfMonth(d);
        bis_ = QuyEndOfMonth(d);
        break;
    case quydbm_Quartal:
        von_ = QuyStartOfQuarter(d);
        bis_ = QuyEndOfQuarter(d);
        break;
    case quydbm_Halbjahr:
        von_ = QuyStartOfHalfYear(d);
        bis_ = QuyEndOfHalfYear(d);
        break;
    case quydbm_Jahr:
        von_ = QuyStartOfYear(d);
        bis_ = QuyEndOfYear(d);
        break;
    case quydbm_KitaJahr:
        von_ = TDateTime::encodeDate(kitaYear(d), 8, 1);
        bis_ = TDateTime::encodeDate(kitaYear(d) + 1, 7, 31);
        break;
    case quydbm_12Monate:
    case quydbm_13Monate:
        // The date is already the first day of the window, so 1 June 2023 with 12 months ends on
        // 31 May 2024.
        von_ = QuyStartOfMonth(d);
        bis_ = QuyIncMonth(von_, modus_ == quydbm_12Monate ? 12 : 13) - 1;
        break;
    case quydbm_KitaHalbJahr:
        // The halves are unequal, January to July and August to December, so neither crosses a
        // calendar year.
        von_ = TDateTime::encodeDate(d.year(), d.month() >= 8 ? 8 : 1, 1);
        bis_ = d.month() >= 8 ? TDateTime::encodeDate(d.year(), 12, 31)
                              : TDateTime::encodeDate(d.year(), 7, 31);
        break;
    // Keeps von_ and bis_ as the caller set them.
    case quydbm_FreierZeitraum:
        break;
    case quydbm_Next7days:
        von_ = d;
        bis_ = d + 7;
        break;
    case quydbm_02terbis01ter: {
        // The 1st still belongs to the period begun in the month before: 1 May gives 2 April to 1
        // May, while 2 May gives 2 May to 1 June.
        const TDateTime month =
            d.day() == 1 ? QuyIncMonth(QuyStartOfMonth(d), -1) : QuyStartOfMonth(d);
        von_ = month + 1;
        bis_ = QuyIncMonth(month, 1);
        break;
    }
    case quydbm_15terbis14ter: {
        // Days 1 to 14 belong to the period begun in the month before: 14 May gives 15 April to 14
        // May.
        const TDateTime month =
            d.day() < 15 ? QuyIncMonth(QuyStartOfMonth(d), -1) : QuyStartOfMonth(d);
        von_ = month + 14;
        bis_ = QuyIncMonth(month, 1) + 13;
        break;
    }
    default: {
        // In the order of the enum from quydbm_Next1Month on: quydbm_Next6Month has index 3 and
        // adds 6 months. A change to those modes must be made here as well.
        static const int months[] = {1, 2, 3, 6, 12, 13};
        von_ = d;
        bis_ = QuyIncMonth(d, months[modus_ - quydbm_Next1Month]);
    }
    }
    // Comes after the period is worked out, as several captions are built from von_ and bis_.
    bb_Heute->setText(GetCaptionText());
    // The handler gets datum_ by reference; a date it writes there is kept, but period and caption
    // are not worked out again.
    if (OnDatumChanged && !creating_)
        OnDatumChanged(datum_);
}

QString TQuyDatumButton::GetCaptionText() const
{
    // The state before a period has been worked out; without a period both days are empty too, but
    // that mode has its own caption.
    if (von_ == TDateTime() && bis_ == TDateTime() && modus_ != quydbm_Nop)
        return QStringLiteral("Heute");
    const TDateTime d = datum_;
    switch (modus_) {
    case quydbm_Nop:
        return QStringLiteral("Alles");
    case quydbm_Tag:
        return QuyDateToStr(d);
    case quydbm_Woche:
        return weekText(d, ".KW ");
    case quydbm_Monat:
        return monthYear(d);
    case quydbm_Quartal:
        return roman((d.month() + 2) / 3) + QLatin1Char('/') + QString::number(d.year());
    case quydbm_Halbjahr:
        return QString::number(d.month() <= 6 ? 1 : 2) + QStringLiteral(".HJ ") +
               QString::number(d.year());
    case quydbm_Jahr:
        return QString::number(d.year());
    case quydbm_KitaJahr:
        return kitaYearText(d);
    case quydbm_12Monate:
    case quydbm_13Monate:
        // Uses the two ends of the period, because datum_ holds only the first month of the
        // window.
        return monthYear(von_) + QLatin1Char('-') + monthYear(bis_);
    case quydbm_KitaHalbJahr:
        // One arg() call replaces both %1 markers, so October 2024 gives "08/2024 - 12/2024".
        return d.month() >= 8 ? QStringLiteral("08/%1 - 12/%1").arg(d.year())
                              : QStringLiteral("01/%1 - 07/%1").arg(d.year());
    case quydbm_FreierZeitraum:
    case quydbm_02terbis01ter:
    case quydbm_15terbis14ter:
        return QuyDateToStr(von_) + QLatin1Char('-') + QuyDateToStr(bis_);
    case quydbm_Next7days:
        return QStringLiteral("7 Tage ab heute ");
    default:
        return abHeuteText(modus_);
    }
}

// The longer wording of the period, where the caption is kept short for the button. It is empty
// both without a period and for a free period, so a caller that needs the days of a free period
// takes GetVonBisText().
QString TQuyDatumButton::GetPeriodName() const
{
    const TDateTime d = datum_;
    switch (modus_) {
    case quydbm_Nop:
    case quydbm_FreierZeitraum:
        return {};
    case quydbm_Tag:
        return QuyDateToStr(d);
    case quydbm_Woche:
        return weekText(d, ". Kalenderwoche ");
    case quydbm_Monat:
        // The list of names starts at 0, so May is entry 4.
        return formatSettings().longMonthNames.value(d.month() - 1) + QLatin1Char(' ') +
               QString::number(d.year());
    case quydbm_Quartal:
        return roman((d.month() + 2) / 3) + QStringLiteral(".Quartal ") + QString::number(d.year());
    case quydbm_Halbjahr:
        return QString::number(d.month() <= 6 ? 1 : 2) + QStringLiteral(". Halbjahr ") +
               QString::number(d.year());
    case quydbm_Jahr:
        return QStringLiteral("Jahr ") + QString::number(d.year());
    case quydbm_KitaJahr:
        return QStringLiteral("Kindergartenjahr ") + kitaYearText(d);
    case quydbm_12Monate:
    case quydbm_13Monate:
        return monthYear(von_) + QStringLiteral(" - ") + monthYear(bis_);
    case quydbm_KitaHalbJahr:
        return QStringLiteral("Kindergartenhalbjahr ") + GetCaptionText();
    case quydbm_02terbis01ter:
    case quydbm_15terbis14ter:
        return GetVonBisText();
    default:
        return abHeuteText(modus_);
    }
}

QString TQuyDatumButton::GetVonBisText() const
{
    return QuyDateToStr(von_) + QStringLiteral(" - ") + QuyDateToStr(bis_);
}

QString TQuyDatumButton::GetSQLBedingung(const QString& column) const
{
    // Without a period von_ and bis_ are empty dates and must not become limits of the condition.
    if (modus_ == quydbm_Nop)
        return {};
    return QuySqlDateBetween(column, von_, bis_);
}

TQuySqlZeitraum TQuyDatumButton::GetSQLBedingungParams(const QString& column) const
{
    if (modus_ == quydbm_Nop)
        return {};
    return QuySqlDateBetweenParams(column, von_, bis_);
}

// Moves the reference date by the length of one period, or by one month for the modes whose window
// slides, and lets SetDatum() work out the new period from it.
void TQuyDatumButton::step(int direction)
{
    const TDateTime d = datum_;
    switch (modus_) {
    case quydbm_Tag:
        SetDatum(d + direction);
        break;
    case quydbm_Woche:
        SetDatum(d + 7 * direction);
        break;
    case quydbm_Monat:
    case quydbm_02terbis01ter:
    case quydbm_15terbis14ter:
        SetDatum(QuyIncMonth(d, direction));
        break;
    case quydbm_Quartal:
        SetDatum(QuyIncMonth(d, 3 * direction));
        break;
    case quydbm_Halbjahr:
        SetDatum(QuyIncMonth(d, 6 * direction));
        break;
    case quydbm_Jahr:
    case quydbm_KitaJahr:
        SetDatum(QuyIncMonth(d, 12 * direction));
        break;
    case quydbm_12Monate:
        // The window is set by its last month.
        SetDatum(QuyIncMonth(d, 11 + direction));
        break;
    case quydbm_13Monate:
        SetDatum(QuyIncMonth(d, 12 + direction));
        break;
    case quydbm_KitaHalbJahr: {
        // The halves differ in length, so the step goes to the first day of the neighbouring one:
        // from October 2024 forward to 1 January 2025 or back to 1 January 2024, from March 2024
        // forward to 1 August 2024 or back to 1 August 2023.
        const bool autumn = d.month() >= 8;
        if (direction > 0)
            SetDatum(autumn ? TDateTime::encodeDate(d.year() + 1, 1, 1)
                            : TDateTime::encodeDate(d.year(), 8, 1));
        else
            SetDatum(autumn ? TDateTime::encodeDate(d.year(), 1, 1)
                            : TDateTime::encodeDate(d.year() - 1, 8, 1));
        break;
    }
    default:
        break;
    }
}

void TQuyDatumButton::Heute()
{
    if (modus_ != quydbm_FreierZeitraum) {
        SetDatum(QuyToday());
        return;
    }
    // The dialog works on copies, so the period stays untouched unless Execute() returns true.
    // Both days are stored before SetDatum(), which keeps them in this mode.
    TDateTime von = von_;
    TDateTime bis = bis_;
    if (qu7EingabeVonBis()->Execute(von, bis)) {
        von_ = von;
        bis_ = bis;
        SetDatum(von);
    }
}

void TQuyDatumButton::chooseMode(TQuyDatumButtonModus modus)
{
    if (modus == quydbm_FreierZeitraum) {
        // The click has already checked the free period entry. The mark goes back to the current
        // mode before the dialog opens, so it is right if the dialog is cancelled;
        // SetAnzeigeModus() moves it after a confirmation.
        items_[modus_]->setChecked(true);
        TDateTime von = von_;
        TDateTime bis = bis_;
        if (!qu7EingabeVonBis()->Execute(von, bis))
            return;
        von_ = von;
        bis_ = bis;
        SetAnzeigeModus(modus);
        // SetAnzeigeModus() has set the reference date to today; this makes it the first day of
        // the chosen period.
        SetDatum(von);
        return;
    }
    // The captions of these modes hold two dates or months and need more room. The button is only
    // widened here, and choosing a shorter mode later does not narrow it again.
    if ((modus == quydbm_12Monate || modus == quydbm_13Monate || modus == quydbm_02terbis01ter ||
         modus == quydbm_15terbis14ter) &&
        bbHeuteWidth_ < 100)
        SetBBHeuteWidth(100);
    SetAnzeigeModus(modus);
}

// Works out every entry from all three flags, so the setters can be called in any order.
// menuVisible_ hides everything; the entry without a period and those starting today need their
// own flag as well. Hidden modes can still be set from code.
void TQuyDatumButton::applyMenuVisibility()
{
    for (const ModeText& t : kMenu) {
        bool visible = menuVisible_;
        if (t.modus == quydbm_Nop)
            visible = visible && ohneZeitraumVisible_;
        else if (isAbHeute(t.modus))
            visible = visible && abHeuteVisible_;
        items_[t.modus]->setVisible(visible);
    }
}

void TQuyDatumButton::SetMenuVisible(bool visible)
{
    menuVisible_ = visible;
    applyMenuVisibility();
}

void TQuyDatumButton::SetOhneZeitraumVisible(bool visible)
{
    ohneZeitraumVisible_ = visible;
    applyMenuVisibility();
}

void TQuyDatumButton::SetAbHeuteVisible(bool visible)
{
    abHeuteVisible_ = visible;
    applyMenuVisibility();
}

void TQuyDatumButton::SetEnabled(bool enabled)
{
    setEnabled(enabled);
    for (QToolButton* button : {bb_Zurueck, bb_Heute, bb_Vor})
        button->setEnabled(enabled);
}

// To be called after a change of height, as the arrows grow with it: a middle width of 120 at
// height 30 gives 180.
void TQuyDatumButton::FitWidth()
{
    setFixedWidth(bbHeuteWidth_ + 2 * height());
}
