/*
 * Combines a radio group of period kinds with a date button and reports the resulting period to
 * the owner. A click on a kind goes through applyKind, which sets the button's mode, and ends in
 * Changed, which retitles the group and runs the callback. While the frame moves the button
 * itself, applying_ mutes the button's own report, and the calling method runs Changed once at the
 * end. The period getters read the button and return empty values while "ohne" is chosen.
 */
#include "framework/controls/am_fr_zeitraum.h"

#include "base/dates/calendar.h"
#include "base/db/sql_conditions.h"
#include "base/ui/qt_edge.h"
#include "framework/controls/radio_group.h"
#include "framework/forms/quy_parameter.h"

#include <QHBoxLayout>
#include <QToolButton>
#include <QVBoxLayout>
#include <array>

namespace {

// One radio item: its caption in UTF-8 and the mode it gives the date button. The position in
// kKinds is the item index that SaveSettings stores and SetZeitraum takes, so reordering the table
// would change the meaning of saved settings.
struct Kind
{
    const char* text;
    TQuyDatumButtonModus modus;
};

// The items in their order; index 0 has no period.
constexpr std::array<Kind, 12> kKinds = {{
    {"ohne", quydbm_Nop},
    {"ein Tag", quydbm_Tag},
    {"eine Woche", quydbm_Woche},
    {"ein Monat", quydbm_Monat},
    {"02. bis 01.", quydbm_02terbis01ter},
    {"15. bis 14.", quydbm_15terbis14ter},
    {"ein Quartal", quydbm_Quartal},
    {"ein Halbjahr", quydbm_Halbjahr},
    {"ein Jahr", quydbm_Jahr},
    {"ein Kindergartenjahr", quydbm_KitaJahr},
    {"letzten 12  Monate", quydbm_12Monate},
    {"letzten 13  Monate", quydbm_13Monate},
}};

} // namespace

// The handlers are attached after the starting values are set, so building the frame does not run
// the callback.
Tam_frZeitraum::Tam_frZeitraum(QWidget* panel, TChangedCallback callback)
    : TZymFrame(panel), callback_(std::move(callback))
{
    setObjectName(QStringLiteral("am_frZeitraum"));
    rg_Zeitraum = new TRadioGroup(this);
    rg_Zeitraum->setObjectName(QStringLiteral("rg_Zeitraum"));
    rg_Zeitraum->SetCaption(QStringLiteral("Zeitraum"));
    rg_Zeitraum->SetColumns(2);
    QStringList items;
    for (const Kind& kind : kKinds)
        items << QString::fromUtf8(kind.text);
    rg_Zeitraum->SetItems(items);
    rg_Zeitraum->SetItemIndex(2);
    // The mode has to be applied first, because Changed reads the new period from the button.
    rg_Zeitraum->OnClick = [this](TRadioGroup*) {
        applyKind();
        Changed();
    };

    auto* bottom = new QWidget(this);
    bottom->setObjectName(QStringLiteral("pa_Unten"));
    auto makeButton = [bottom](const char* name, const char* caption) {
        auto* button = new QToolButton(bottom);
        button->setObjectName(QLatin1String(name));
        button->setText(QLatin1String(caption));
        return button;
    };
    bb_Jahr_Z = makeButton("bb_Jahr_Z", "<<");
    bb_Datum = new TQuyDatumButton(bottom);
    bb_Datum->setObjectName(QStringLiteral("bb_Datum"));
    bb_Datum->SetBBHeuteWidth(132);
    bb_Datum->SetAnzeigeModus(quydbm_Quartal);
    bb_Jahr_V = makeButton("bb_Jahr_V", ">>");
    bb_Datum->OnDatumChanged = [this](TDateTime&) {
        if (!applying_)
            Changed();
    };
    connect(bb_Jahr_Z, &QToolButton::clicked, this, QuyGuard([this] { stepYear(-12); }));
    connect(bb_Jahr_V, &QToolButton::clicked, this, QuyGuard([this] { stepYear(12); }));

    auto* row = new QHBoxLayout(bottom);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(bb_Jahr_Z);
    row->addWidget(bb_Datum);
    row->addWidget(bb_Jahr_V);
    row->addStretch();
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(rg_Zeitraum, 1);
    column->addWidget(bottom);

    // A panel without a layout gets one without margins; an existing layout is used as it is.
    if (!panel->layout()) {
        auto* fill = new QVBoxLayout(panel);
        fill->setContentsMargins(0, 0, 0, 0);
    }
    panel->layout()->addWidget(this);
}

// An index below 0 also counts as no restriction.
bool Tam_frZeitraum::IsOhneZeitraum() const
{
    return rg_Zeitraum->ItemIndex() < 1;
}

TDateTime Tam_frZeitraum::GetVon() const
{
    return IsOhneZeitraum() ? TDateTime() : bb_Datum->Von();
}

TDateTime Tam_frZeitraum::GetBis() const
{
    return IsOhneZeitraum() ? TDateTime() : bb_Datum->Bis();
}

TQuyDatumButtonModus Tam_frZeitraum::GetAnzeigeModus() const
{
    return bb_Datum->AnzeigeModus();
}

QString Tam_frZeitraum::GetSQLBedingung(const QString& field) const
{
    if (IsOhneZeitraum())
        return {};
    return QuySqlDateBetween(field, bb_Datum->Von(), bb_Datum->Bis());
}

TQuySqlZeitraum Tam_frZeitraum::GetSQLBedingungParams(const QString& field) const
{
    if (IsOhneZeitraum())
        return {};
    return bb_Datum->GetSQLBedingungParams(field);
}

QString Tam_frZeitraum::GetButtonText() const
{
    return IsOhneZeitraum() ? QString() : bb_Datum->GetCaptionText();
}

QString Tam_frZeitraum::GetZeitraumName() const
{
    return IsOhneZeitraum() ? QString() : bb_Datum->GetPeriodName();
}

QString Tam_frZeitraum::GetVonBisText() const
{
    return IsOhneZeitraum() ? QString() : bb_Datum->GetVonBisText();
}

// Kinds 10 and 11, the last 12 and 13 months, count as other kinds here and give "ohne". The date
// is set after the mode, for the reason given in LoadSettings, and also under "ohne", so the
// button holds it when a period is chosen later.
void Tam_frZeitraum::SetZeitraum(int kind, TDateTime date)
{
    rg_Zeitraum->SetItemIndex(kind >= 1 && kind <= 9 ? kind : 0);
    applyKind();
    setDate(date);
    Changed();
}

void Tam_frZeitraum::LoadSettings(TQuyParameter& parameter, const QString& prefix)
{
    // Both values are read before anything changes, since applyKind moves the button. The current
    // state serves as default, so missing keys leave kind and date as they are.
    const TDateTime date =
        parameter.ReadDate(prefix + QStringLiteral("bb_Datum"), bb_Datum->Datum());
    const int index =
        parameter.ReadInteger(prefix + QStringLiteral("rg_Zeitraum"), rg_Zeitraum->ItemIndex());
    // The mode first: choosing a mode moves the button to today's period, which would
    // otherwise replace the stored date.
    rg_Zeitraum->SetItemIndex(index);
    applyKind();
    setDate(date);
    Changed();
}

// The button's date is written under "ohne" as well.
void Tam_frZeitraum::SaveSettings(TQuyParameter& parameter, const QString& prefix)
{
    parameter.WriteInteger(prefix + QStringLiteral("rg_Zeitraum"), rg_Zeitraum->ItemIndex());
    parameter.WriteDate(prefix + QStringLiteral("bb_Datum"), bb_Datum->Datum());
}

void Tam_frZeitraum::applyKind()
{
    const int index = rg_Zeitraum->ItemIndex();
    bb_Datum->setVisible(index > 0);
    // Under "ohne" the hidden button keeps its last mode. The upper bound protects the table
    // access from an index that came from stored settings.
    if (index > 0 && index < int(kKinds.size())) {
        applying_ = true;
        bb_Datum->SetAnzeigeModus(kKinds[index].modus);
        applying_ = false;
    }
}

// Moves the button without a report; the caller has to run Changed afterwards.
void Tam_frZeitraum::setDate(TDateTime date)
{
    applying_ = true;
    bb_Datum->SetDatum(date);
    applying_ = false;
}

// Steps from the first day of the period, so a quarter starting on 1 April 2024 moves by 12 months
// to the one starting on 1 April 2025.
void Tam_frZeitraum::stepYear(int months)
{
    setDate(QuyIncMonth(bb_Datum->Von(), months));
    Changed();
}

// The title is set first and already shows the new period while the callback runs. The callback
// receives the button even under "ohne", so an owner has to ask the frame whether a restriction
// applies.
void Tam_frZeitraum::Changed()
{
    rg_Zeitraum->SetCaption(IsOhneZeitraum()
                                ? QStringLiteral("Ohne Einschränkung des Zeitraums")
                                : QStringLiteral("Zeitraum ") + bb_Datum->GetVonBisText());
    if (callback_)
        callback_(bb_Datum);
}
