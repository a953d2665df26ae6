/*
 * Builds a month calendar with its own head line and offers it in two wrappings, a popup frame and
 * a modal dialog. The panel replaces the calendar's navigation bar with four buttons and a title,
 * and listens to title and calendar through an event filter. Its buttons and keys change the date
 * through setDate, which selects the day, turns the page and rewrites the title. The popup reports
 * its end through closedUp, using a flag to tell its own closing from being hidden from outside;
 * the dialog ends through accept or reject.
 */
#include "framework/controls/popup_calendar.h"

#include "base/text/format_settings.h"
#include "base/ui/qt_edge.h"

#include <QCalendarWidget>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTextCharFormat>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Frames today's cell.
class FramedCalendar : public QCalendarWidget
{
public:
    using QCalendarWidget::QCalendarWidget;
    // Taken once, when the calendar is built; after that only setToday changes it.
    QDate today = QDate::currentDate();

protected:
    void paintCell(QPainter* painter, const QRect& rect, QDate date) const override
    {
        QCalendarWidget::paintCell(painter, rect, date);
        if (date == today) {
            // The painter goes on to other cells, so the black pen must not stay set.
            painter->save();
            painter->setPen(Qt::black);
            // A one pixel pen draws the right and bottom edges at x + width and y + height. In a
            // cell 20 wide, covering 0 to 19, the reduced width 19 puts the right edge on 19,
            // still inside the cell.
            painter->drawRect(rect.adjusted(0, 0, -1, -1));
            painter->restore();
        }
    }
};

QToolButton* navButton(QWidget* parent, const char* name, const char* glyph, const QString& hint)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setText(QLatin1String(glyph));
    button->setToolTip(hint);
    button->setAutoRaise(true);
    // A click on the button leaves the keyboard focus where it was.
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

} // namespace

TQuyCalendarPanel::TQuyCalendarPanel(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(1);
    auto* head = new QHBoxLayout();
    bb_PrevYear = navButton(this, "bb_PrevYear", "<<", QStringLiteral("Jahr zurück"));
    bb_PrevMonth = navButton(this, "bb_PrevMonth", "<", QStringLiteral("Monat zurück"));
    bb_NextMonth = navButton(this, "bb_NextMonth", ">", QStringLiteral("Monat vor"));
    bb_NextYear = navButton(this, "bb_NextYear", ">>", QStringLiteral("Jahr vor"));
    title_ = new QLabel(this);
    title_->setObjectName(QStringLiteral("lb_Titel"));
    title_->setAlignment(Qt::AlignCenter);
    // QLabel has no signal for a double click, so eventFilter catches it.
    title_->installEventFilter(this);
    head->addWidget(bb_PrevYear);
    head->addWidget(bb_PrevMonth);
    head->addWidget(title_, 1);
    head->addWidget(bb_NextMonth);
    head->addWidget(bb_NextYear);
    layout->addLayout(head);

    calendar = new FramedCalendar(this);
    calendar->setObjectName(QStringLiteral("calendar"));
    calendar->setNavigationBarVisible(false);
    calendar->setFirstDayOfWeek(Qt::Monday);
    calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    calendar->setGridVisible(false);
    QTextCharFormat weekend;
    weekend.setForeground(Qt::red);
    calendar->setWeekdayTextFormat(Qt::Sunday, weekend);
    calendar->setWeekdayTextFormat(Qt::Saturday, weekend);
    calendar->installEventFilter(this);
    layout->addWidget(calendar, 1);

    connect(bb_PrevYear, &QToolButton::clicked, this, QuyGuard([this] { moveMonths(-12); }));
    connect(bb_PrevMonth, &QToolButton::clicked, this, QuyGuard([this] { moveMonths(-1); }));
    connect(bb_NextMonth, &QToolButton::clicked, this, QuyGuard([this] { moveMonths(1); }));
    connect(bb_NextYear, &QToolButton::clicked, this, QuyGuard([this] { moveMonths(12); }));
    // Covers selections made in the calendar itself, which do not pass through setDate.
    connect(calendar, &QCalendarWidget::selectionChanged, this,
            QuyGuard([this] { updateTitle(); }));
    connect(calendar, &QCalendarWidget::clicked, this, &TQuyCalendarPanel::dayClicked);
    updateTitle();
}

QDate TQuyCalendarPanel::date() const
{
    return calendar->selectedDate();
}

void TQuyCalendarPanel::setDate(QDate date)
{
    calendar->setSelectedDate(date);
    // Turned explicitly, because selecting the date that is already selected need not bring back a
    // page showing another month.
    calendar->setCurrentPage(date.year(), date.month());
    updateTitle();
}

void TQuyCalendarPanel::setToday(QDate today)
{
    // The cast relies on the constructor: calendar must stay a FramedCalendar although it is
    // declared as the base class.
    static_cast<FramedCalendar*>(calendar)->today = today;
}

void TQuyCalendarPanel::moveMonths(int months)
{
    // Each step starts from the clipped day, so steps do not add up: 31 January plus 1 month is 28
    // February in a common year, and 1 more is 28 March, not 31 March.
    setDate(date().addMonths(months));
}

QString TQuyCalendarPanel::title() const
{
    return title_->text();
}

void TQuyCalendarPanel::updateTitle()
{
    const QDate d = date();
    // Months count from 1 and the names from 0, so March, month 3, takes the name at index 2.
    title_->setText(formatSettings().longMonthNames.value(d.month() - 1) + QStringLiteral(", ") +
                    QString::number(d.year()));
}

// Exceptions must not travel through Qt's event dispatch, so the whole body is guarded; an event
// that failed counts as handled.
bool TQuyCalendarPanel::eventFilter(QObject* watched, QEvent* event)
try {
    if (watched == title_ && event->type() == QEvent::MouseButtonDblClick) {
        setDate(static_cast<FramedCalendar*>(calendar)->today);
        return true;
    }
    if (watched == calendar && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // The step in months: 12 with Ctrl, otherwise 1. Ctrl+PageUp in May 2024 goes to May 2023.
        const int year = key->modifiers() & Qt::ControlModifier ? 12 : 1;
        switch (key->key()) {
        case Qt::Key_PageUp:
            moveMonths(-year);
            return true;
        case Qt::Key_PageDown:
            moveMonths(year);
            return true;
        case Qt::Key_T:
            setDate(static_cast<FramedCalendar*>(calendar)->today);
            return true;
        case Qt::Key_Plus:
            setDate(date().addDays(1));
            return true;
        case Qt::Key_Minus:
            setDate(date().addDays(-1));
            return true;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
} catch (...) {
    QuyShowCaught();
    return true;
}

// As a Qt::Popup the frame is closed by Qt on a click outside it, which shows up here only as a
// hideEvent.
TPopupCalendar::TPopupCalendar(QWidget* parent) : QFrame(parent, Qt::Popup)
{
    setObjectName(QStringLiteral("PopupCalendar"));
    setFrameShape(QFrame::Box);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(1, 1, 1, 1);
    panel = new TQuyCalendarPanel(this);
    layout->addWidget(panel);
    setMinimumSize(180, 120);
    resize(std::max(187, sizeHint().width()), std::max(124, sizeHint().height()));
    connect(panel, &TQuyCalendarPanel::dayClicked, this, QuyGuard([this](QDate day) {
                // The day is set before closedUp goes out, so a receiver already reads the clicked
                // day from the panel. hide() runs hideEvent before it returns; without closing_
                // around it, receivers would get closedUp(false) first and closedUp(true) after
                // it.
                panel->setDate(day);
                closing_ = true;
                hide();
                closing_ = false;
                Q_EMIT closedUp(true);
            }));
}

void TPopupCalendar::keyPressEvent(QKeyEvent* event)
try {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter ||
        event->key() == Qt::Key_Escape) {
        // Return and Enter take the day that is selected at that moment; Escape closes with false.
        // closing_ again keeps hideEvent from reporting a second time.
        const bool accept = event->key() != Qt::Key_Escape;
        closing_ = true;
        hide();
        closing_ = false;
        Q_EMIT closedUp(accept);
        return;
    }
    QFrame::keyPressEvent(event);
} catch (...) {
    QuyShowCaught();
}

void TPopupCalendar::hideEvent(QHideEvent* event)
try {
    // Code that calls hide() from outside the popup also ends up here and reports false.
    QFrame::hideEvent(event);
    // Hidden by a click elsewhere: closed without taking a day.
    if (!closing_)
        Q_EMIT closedUp(false);
} catch (...) {
    QuyShowCaught();
}

TSelectDateDlg::TSelectDateDlg(const QString& title, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("SelectDateDlg"));
    setWindowTitle(title);
    auto* layout = new QVBoxLayout(this);
    panel = new TQuyCalendarPanel(this);
    layout->addWidget(panel, 1);
    auto* buttons = new QHBoxLayout();
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("bb_OK"));
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Abbruch"), this);
    cancel->setObjectName(QStringLiteral("bb_Cancel"));
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Activated comes with a double click or Enter on a day; a single click only selects, so the
    // user can still choose "Abbruch".
    connect(panel->calendar, &QCalendarWidget::activated, this, &QDialog::accept);
    resize(222, 154);
}
