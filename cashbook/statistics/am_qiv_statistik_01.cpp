/*
 * Draws the cash-book statistics: income and expense bars, two line charts over time, and totals
 * by cost centre or category. A change in a control on the left leads to BuildChart, which clears
 * the chart, sets options and titles, lets one chart method run its SQL and add points, and draws
 * last. The filter methods return pieces of SQL joined with AND; an empty piece means no
 * restriction. Depending on the chart, a build also refreshes the click periods in mclick, the sum
 * in ChartSumme and the shared export list. Nothing is built before the period frame exists or
 * while settings load.
 */
#include "cashbook/statistics/am_qiv_statistik_01.h"

#include "base/dates/calendar.h"
#include "base/dates/date_text.h"
#include "base/dates/periods.h"
#include "base/dates/program_date.h"
#include "base/db/db_exec.h"
#include "base/db/db_read.h"
#include "base/db/sql_conditions.h"
#include "base/developer_flag.h"
#include "base/message_sink.h"
#include "base/text/number_format.h"
#include "base/text/string_charsets.h"
#include "base/text/string_join.h"
#include "base/text/string_utils.h"
#include "base/ui/qt_edge.h"
#include "base/ui/ui_file_dialogs.h"
#include "base/ui/windows_color.h"
#include "cashbook/entries/am_qiv_ea_anzeige.h"
#include "cashbook/statistics/am_fusion_charts_com.h"
#include "cashbook/statistics/statistik_chart.h"
#include "database/datenbank.h"
#include "framework/controls/am_fr_zeitraum.h"
#include "framework/controls/quy_color_button.h"
#include "framework/controls/quy_key_combo_box.h"
#include "framework/controls/quy_key_combo_target.h"
#include "framework/controls/radio_group.h"
#include "framework/forms/component_tag.h"
#include "framework/forms/form_database.h"
#include "framework/forms/form_instance.h"
#include "framework/forms/mdi_main.h"
#include "framework/forms/quy_parameter.h"
#include "framework/panels/export_folder.h"
#include "services/cache/dm_fast.h"
#include "services/dm_par.h"
#include "services/dm_recht.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImage>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QToolBar>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// PAR is told to include the controls with this tag when it loads and saves settings. The check
// boxes for the title lines go without it.
constexpr int kTagPersist = 99;
// Without this right kitaBedingung limits each query to the accounts of the current KITA_ID.
constexpr int kRechtAlleKassen = 1402;

// The values are the item positions in rg_Statistik. BuildChart also compares them by size: up to
// 2 there are no totals, 3 and 4 are cost centres, 5 and 6 are categories. A new value has to fit
// into this order.
enum Statistik
{
    EinnahmenAusgaben = 0,
    EinnahmenAusgabenVerlauf = 1,
    KontostandVerlauf = 2,
    KostenstellenBalken = 3,
    KostenstellenKreis = 4,
    KategorieBalken = 5,
    KategorieKreis = 6
};

const QColor kBlau(Qt::blue);
const QColor kRot(Qt::red);

// The conditions built further down refer to the aliases E and B. The left join keeps entries for
// which no account is found, and the blanks at both ends separate this text from what is put
// around it.
const QString kVonEA = QStringLiteral(" FROM VQ_QIVEA E LEFT JOIN VQ_QIV B ON B.ID=E.QIV_ID ");

// The start index is set while the group has no OnClick handler from this form yet, so setting it
// builds no chart.
TRadioGroup* radioGroup(QWidget* parent, const char* name, const QString& caption,
                        const QStringList& items, int index)
{
    auto* group = new TRadioGroup(parent);
    group->setObjectName(QLatin1String(name));
    group->SetCaption(caption);
    group->SetItems(items);
    group->SetItemIndex(index);
    QuySetTag(group, kTagPersist);
    return group;
}

QCheckBox* checkBox(QWidget* parent, const char* name, const QString& caption, bool checked,
                    bool kept)
{
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(QLatin1String(name));
    box->setChecked(checked);
    if (kept)
        QuySetTag(box, kTagPersist);
    return box;
}

QAction* newAction(QWidget* owner, const char* name, const QString& caption,
                   const QString& hint = QString())
{
    auto* action = new QAction(caption, owner);
    action->setObjectName(QLatin1String(name));
    // Without a hint Qt derives the tool tip from the caption.
    if (!hint.isEmpty())
        action->setToolTip(hint);
    owner->addAction(action);
    return action;
}

Currency currencyOf(const fb::Query& query, const char* field)
{
    return query.fieldByName(QLatin1String(field)).asCurrency();
}

// The one holder behind both functions at the end of this code, so they work on the same form.
TQuyInstance<Tam_qivStatistik_01> instance;

} // namespace

Tam_qivStatistik_01::Tam_qivStatistik_01(QWidget* owner) : Td_MDIChild(owner), qu(&Tr)
{
    setObjectName(QStringLiteral("am_qivStatistik_01"));
    setWindowTitle(QStringLiteral("Tessaro Statistik"));
    Tr.setDefaultDatabase(QuyFormDatabase());
    buildLeftPanel();
    buildActions();

    PAR->SetTagInclusive(kTagPersist);
    PAR->SetTagExclusive(0);
    // Loading is split in two: PARBeforeLaden prepares the default period and the account list,
    // then PARLaden reads the stored period. The handlers are connected in the constructor so that
    // they are in place when the creation steps run.
    connect(PAR, &TQuyParameter::beforeLaden, this, QuyGuard([this] { PARBeforeLaden(); }));
    connect(PAR, &TQuyParameter::laden, this, QuyGuard([this] { PARLaden(); }));
    connect(PAR, &TQuyParameter::speichern, this, QuyGuard([this] { PARSpeichern(); }));
}

Tam_qivStatistik_01::~Tam_qivStatistik_01() = default;

// Creates the controls with their start values first and connects them at the very end, so nothing
// that is set here leads to a build.
void Tam_qivStatistik_01::buildLeftPanel()
{
    auto* layout = new QHBoxLayout(ClientArea());
    layout->setContentsMargins(0, 0, 0, 0);
    pa_Left = new QWidget(ClientArea());
    pa_Left->setObjectName(QStringLiteral("pa_Left"));
    // As wide as its longest caption needs at the chosen font size, the chart takes the rest.
    pa_Left->setMinimumWidth(230);
    pa_Left->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    auto* left = new QVBoxLayout(pa_Left);
    left->setContentsMargins(2, 2, 2, 2);

    // An empty holder for now; ZymFormCreate puts the period frame into it.
    pa_Zeitraum = new QWidget(pa_Left);
    pa_Zeitraum->setObjectName(QStringLiteral("pa_Zeitraum"));
    left->addWidget(pa_Zeitraum);

    gb_QIV = new QGroupBox(QStringLiteral("Finanzkonto"), pa_Left);
    gb_QIV->setObjectName(QStringLiteral("gb_QIV"));
    cb_QIV = new TQuyKeyComboBox(gb_QIV);
    cb_QIV->setObjectName(QStringLiteral("cb_QIV"));
    QuySetTag(cb_QIV, kTagPersist);
    (new QVBoxLayout(gb_QIV))->addWidget(cb_QIV);
    left->addWidget(gb_QIV);

    // The order of the items has to match the enum Statistik, because the chosen index is compared
    // with its values.
    rg_Statistik = radioGroup(
        pa_Left, "rg_Statistik", QStringLiteral("Statistik"),
        {QStringLiteral("Einnahmen/Ausgaben"), QStringLiteral("Einnahmen/Ausgaben Verlauf"),
         QStringLiteral("Kontostand Verlauf"), QStringLiteral("Kostenstellen (Balkendiagramm)"),
         QStringLiteral("Kostenstellen (Kreisdiagramm)"),
         QStringLiteral("Kategorie (Balkendiagramm)"), QStringLiteral("Kategorie (Kreisdiagramm)")},
        EinnahmenAusgabenVerlauf);
    // chartSummen reads the position: 1 sorts by ascending amount, 2 by descending amount, and
    // anything else by name.
    rg_Sortierung =
        radioGroup(pa_Left, "rg_Sortierung", QStringLiteral("Sortierung"),
                   {QStringLiteral("Kurzname/Bezeichnung"), QStringLiteral("Betrag (ansteigend)"),
                    QStringLiteral("Betrag (absteigend)")},
                   1);
    rg_Ignorieren = radioGroup(pa_Left, "rg_Ignorieren", QString(),
                               {QStringLiteral("alle E/A"), QStringLiteral("nur ignorierte E/A"),
                                QStringLiteral("ohne ignorierte E/A")},
                               0);
    left->addWidget(rg_Statistik);
    left->addWidget(rg_Sortierung);
    left->addWidget(rg_Ignorieren);

    auto* einstellungen = new QGroupBox(QStringLiteral("Einstellungen"), pa_Left);
    einstellungen->setObjectName(QStringLiteral("gb_Einstellungen"));
    auto* settings = new QVBoxLayout(einstellungen);
    cx_Legende = checkBox(einstellungen, "cx_Legende", QStringLiteral("Legende"), false, true);
    cx_Label = checkBox(einstellungen, "cx_Label", QStringLiteral("Beschriftung"), true, true);
    bb_Color = new TQuyColorButton(einstellungen);
    bb_Color->setObjectName(QStringLiteral("bb_Color"));
    bb_Color->setText(QStringLiteral("Hintergrundfarbe"));
    QuySetTag(bb_Color, kTagPersist);
    // The doubled ampersand is shown as a single one; a lone ampersand would mark a shortcut key.
    // chartSummen uses the index to choose the label: 0 KURZ, 1 BEZ, otherwise both.
    rg_KurzBez = radioGroup(einstellungen, "rg_KurzBez", QStringLiteral("Anzeige"),
                            {QStringLiteral("Kurzname"), QStringLiteral("Bezeichnung"),
                             QStringLiteral("Kurzname && Bezeichnung")},
                            0);
    settings->addWidget(cx_Legende);
    settings->addWidget(cx_Label);
    settings->addWidget(bb_Color);
    settings->addWidget(rg_KurzBez);
    left->addWidget(einstellungen);

    // The title lines are chosen anew in every run.
    cx_TitelZeitraum =
        checkBox(pa_Left, "cx_TitelZeitraum", QStringLiteral("Titel (Zeitraum)"), false, false);
    cx_TitelFinanzkonto = checkBox(pa_Left, "cx_TitelFinanzkonto",
                                   QStringLiteral("Titel (Finanzkonto)"), false, false);
    cx_TitelStatistik =
        checkBox(pa_Left, "cx_TitelStatistik", QStringLiteral("Titel (Statistik)"), false, false);
    cx_TitelSumme =
        checkBox(pa_Left, "cx_TitelSumme", QStringLiteral("Titel (Summe)"), false, false);
    for (QCheckBox* box : {cx_TitelZeitraum, cx_TitelFinanzkonto, cx_TitelStatistik, cx_TitelSumme})
        left->addWidget(box);
    left->addStretch(1);
    layout->addWidget(pa_Left);

    ch = new TStatistikChart(ClientArea());
    layout->addWidget(ch, 1);
    connect(ch, &TStatistikChart::punktGeklickt, this,
            QuyGuard(this, &Tam_qivStatistik_01::PointClicked));

    for (TRadioGroup* group : {rg_Statistik, rg_Sortierung, rg_Ignorieren, rg_KurzBez})
        group->OnClick = [this](TRadioGroup*) { BuildChart(); };
    for (QCheckBox* box : {cx_Legende, cx_Label, cx_TitelZeitraum, cx_TitelFinanzkonto,
                           cx_TitelStatistik, cx_TitelSumme})
        connect(box, &QCheckBox::toggled, this, QuyGuard([this] { BuildChart(); }));
    connect(cb_QIV, &TQuyKeyComboBox::changed, this, QuyGuard([this] { BuildChart(); }));
    bb_Color->OnColorChanged = [this](TQuyColorButton*) { BuildChart(); };
}

void Tam_qivStatistik_01::buildActions()
{
    ax_Drucken = newAction(this, "ax_Drucken", QStringLiteral("Drucken"));
    axBitmapToClipboard =
        newAction(this, "axBitmapToClipboard", QStringLiteral("als Bitmap in die Zwischenablage"));
    // Linux has no metafile format: the picture goes into an SVG or PDF file.
    ax_SaveAsWMF =
        newAction(this, "ax_SaveAsWMF", QStringLiteral("als SVG- oder PDF-Datei speichern"));
    ax_ExportFusionCharts = newAction(
        this, "ax_ExportFusionCharts", QStringLiteral("Export für FusionCharts"),
        QStringLiteral("Es wird eine XML-Datei zur Ansteuerung von FusionCharts erzeugt"));
    tb->addActions({ax_Drucken, axBitmapToClipboard, ax_SaveAsWMF, ax_ExportFusionCharts});
    connect(ax_Drucken, &QAction::triggered, this, QuyGuard([this] { ax_DruckenExecute(); }));
    connect(axBitmapToClipboard, &QAction::triggered, this,
            QuyGuard([this] { axBitmapToClipboardExecute(); }));
    connect(ax_SaveAsWMF, &QAction::triggered, this, QuyGuard([this] { ax_SaveAsWMFExecute(); }));
    connect(ax_ExportFusionCharts, &QAction::triggered, this,
            QuyGuard([this] { ax_ExportFusionChartsExecute(); }));
}

// The period frame is made here and not in the constructor. Until then frZeitraum is null and
// BuildChart returns at once. From now on each change the frame reports builds the chart again.
void Tam_qivStatistik_01::ZymFormCreate()
{
    Td_MDIChild::ZymFormCreate();
    BackMessage = QuyMsgAnfangStatistik;
    frZeitraum = new Tam_frZeitraum(pa_Zeitraum, [this](TQuyDatumButton*) { BuildChart(); });
    frZeitraum->setObjectName(QStringLiteral("frZeitraum"));
    ax_ExportFusionCharts->setVisible(QuyIsMeinComputer());
}

// While the base class finishes the form, loaded settings may change many controls, and each
// change would run the queries. Laedt holds these builds back, and a single one follows with the
// final values.
void Tam_qivStatistik_01::ZymFormAfterCreate()
{
    Laedt = true;
    Td_MDIChild::ZymFormAfterCreate();
    Laedt = false;
    BuildChart();
}

// Runs before stored values are applied. The period gets a default counted from today, which stays
// when nothing is stored, and the account list needs its rows so that a stored account can be
// selected in it.
void Tam_qivStatistik_01::PARBeforeLaden()
{
    frZeitraum->SetZeitraum(3, QuyToday());
    TQuyKeyComboTarget target(*cb_QIV);
    dmFast()->FillFinanzkontoFilterComboBox(&target);
}

void Tam_qivStatistik_01::PARLaden()
{
    // The object name given in ZymFormCreate identifies the stored period. PARSpeichern uses the
    // same one, so a changed name would no longer find what was saved before.
    frZeitraum->LoadSettings(*PAR, frZeitraum->objectName());
}

void Tam_qivStatistik_01::PARSpeichern()
{
    frZeitraum->SaveSettings(*PAR, frZeitraum->objectName());
}

// Position 0 gives an empty condition, which lets ignored and other entries through alike.
QString Tam_qivStatistik_01::ignorierenBedingung() const
{
    switch (rg_Ignorieren->ItemIndex()) {
    case 1:
        return QStringLiteral("E.IGNORIEREN<>0");
    case 2:
        return QStringLiteral("E.IGNORIEREN=0");
    default:
        return {};
    }
}

// Limits the accounts to the current KITA_ID unless the user has the right to all of them. With
// AktKita 7 the result is B.KITA_ID=7; with 0 it asks for accounts that have none, which needs IS
// NULL because a comparison with = is never true for NULL.
QString Tam_qivStatistik_01::kitaBedingung() const
{
    if (dmRecht()->HasRecht(kRechtAlleKassen))
        return {};
    const int kita = Datenbank()->AktKita;
    return kita != 0 ? QStringLiteral("B.KITA_ID=") + QString::number(kita)
                     : QStringLiteral("B.KITA_ID IS NULL");
}

// The field text brings its own comparison sign: QIV_ID= and key 12 give QIV_ID=12. Key 0 stands
// for no particular account and gives an empty condition.
QString Tam_qivStatistik_01::kontoBedingung(const QString& field) const
{
    const int konto = cb_QIV->KeyAsInteger();
    return konto != 0 ? field + QString::number(konto) : QString();
}

// Leaves out the choice about ignored entries on purpose: the balance needs every entry of the
// accounts, while filterBedingung adds that choice for the other charts.
QString Tam_qivStatistik_01::kontenBedingung() const
{
    return QuySqlAnd(kitaBedingung(), kontoBedingung(QStringLiteral("QIV_ID=")));
}

QString Tam_qivStatistik_01::filterBedingung() const
{
    return QuySqlAnd(ignorierenBedingung(), kontenBedingung());
}

// value() returns an empty text when the index is outside the list. The doubled ampersand of a
// caption is turned back into one, since the text also serves as chart title and file name.
QString Tam_qivStatistik_01::statistikText() const
{
    return rg_Statistik->Items()
        .value(rg_Statistik->ItemIndex())
        .replace(QStringLiteral("&&"), QStringLiteral("&"));
}

// Builds the whole chart anew from the current state of the controls. The chart method has to run
// before the title with the sum, which reads ChartSumme, and before the export action is shown or
// hidden, which depends on the list it filled. Zeichnen comes after all points and titles are in
// place.
void Tam_qivStatistik_01::BuildChart()
{
    if (Laedt || !frZeitraum)
        return;
    const int statistik = rg_Statistik->ItemIndex();
    ch->Clear();
    ch->Legende = cx_Legende->isChecked();
    ch->Beschriftung = cx_Label->isChecked();
    ch->Hintergrund = QuyColorToQColor(bb_Color->Color());

    if (cx_TitelZeitraum->isChecked())
        ch->Titel.append(frZeitraum->GetZeitraumName());
    if (cx_TitelFinanzkonto->isChecked())
        ch->Titel.append(cb_QIV->Text());
    if (cx_TitelStatistik->isChecked()) {
        if (statistik <= KontostandVerlauf)
            ch->Titel.append(statistikText());
        else if (statistik <= KostenstellenKreis)
            ch->Titel.append(QStringLiteral("Einnahmen/Ausgaben nach Kostenstellen"));
        else
            ch->Titel.append(QStringLiteral("Einnahmen/Ausgaben nach Kategorien"));
    }
    // The balance counts ignored entries in any case, so the choice would have no effect there.
    rg_Ignorieren->setEnabled(statistik != KontostandVerlauf);
    // The stored point numbers belong to the previous chart; if they stayed, a click could open
    // the wrong month.
    mclick.clear();

    switch (statistik) {
    case EinnahmenAusgaben:
        chartEinnahmenAusgaben();
        break;
    case EinnahmenAusgabenVerlauf:
        chartVerlauf(false);
        break;
    case KontostandVerlauf:
        chartVerlauf(true);
        break;
    // Values 3 to 6 arrive here. The first argument is true for 3 and 4, the second for the pie
    // charts 4 and 6.
    default:
        chartSummen(statistik <= KostenstellenKreis,
                    statistik == KostenstellenKreis || statistik == KategorieKreis);
        break;
    }

    // Only the category and cost-centre totals have a sum of their own.
    if (cx_TitelSumme->isChecked() && statistik > KontostandVerlauf)
        ch->Titel.append(QuyFormatEuroNonZero(ChartSumme));
    ch->Zeichnen();
    // The line charts are left out by their number. The income and expense bars empty the list
    // without filling it, so their count is 0. That leaves the totals, provided at least one of
    // them is not zero.
    ax_ExportFusionCharts->setVisible(statistik != EinnahmenAusgabenVerlauf &&
                                      statistik != KontostandVerlauf &&
                                      am_FusionChartsCom()->Count() > 0);
}

void Tam_qivStatistik_01::chartEinnahmenAusgaben()
{
    // The chart data list holds another chart's figures otherwise.
    am_FusionChartsCom()->Clear();
    TStatistikSerie& serie = ch->AddSerie(TStatistikSerienArt::Balken);
    const bool ohneZeitraum = frZeitraum->IsOhneZeitraum();
    const TQuySqlZeitraum zeitraum = frZeitraum->GetSQLBedingungParams(QStringLiteral("E.DATUM"));
    const QString bedingung = QuySqlAnd(zeitraum.bedingung, filterBedingung());
    // Grouped by year (and month); entries without a date form a group of their own without
    // income or expense.
    const QString monat = ohneZeitraum ? QString() : QStringLiteral(", MONAT");
    // The inner query groups by year, or by year and month when a period is set, and the outer one
    // blanks the sums of the group without a date. Income and expenses are summed apart in one
    // pass: entries of 100, 50 and -30 in one month give 150 and -30.
    const QString sql =
        QStringLiteral("SELECT JAHR") + monat +
        QStringLiteral(", IIF(JAHR IS NULL, NULL, EINNAHMEN) EINNAHMEN, IIF(JAHR IS NULL, NULL, "
                       "AUSGABEN) AUSGABEN FROM (SELECT EXTRACT (YEAR FROM E.DATUM) JAHR, ") +
        (ohneZeitraum ? QString() : QStringLiteral("EXTRACT (MONTH FROM E.DATUM) MONAT, ")) +
        QStringLiteral("SUM(IIF(E.BETRAG>0, E.BETRAG, NULL)) EINNAHMEN, SUM(IIF(E.BETRAG<0, "
                       "E.BETRAG, NULL)) AUSGABEN") +
        kVonEA + QuyWhereClause(bedingung) +
        (ohneZeitraum ? QStringLiteral(" GROUP BY 1) G ORDER BY 1")
                      : QStringLiteral(" GROUP BY 1, 2) G ORDER BY 1, 2"));
    QuyExecSQL(qu, sql, {{"VON", zeitraum.von}, {"BIS", zeitraum.bis}});
    for (; !qu.eof(); qu.next()) {
        const int jahr = qu.fieldByName(QStringLiteral("JAHR")).asInteger();
        const int monatNr = ohneZeitraum ? 0 : qu.fieldByName(QStringLiteral("MONAT")).asInteger();
        const QString zeit = ohneZeitraum ? QString::number(jahr)
                                          : QString::number(monatNr) + u'/' + QString::number(jahr);
        // Adds one bar and, for monthly bars, the month it stands for. The ID is the position of
        // the point just added: the first month gets 0 for income and 1 for expenses, the next
        // month 2 and 3. Yearly bars get no row in mclick, so a click on them does nothing.
        const auto addPunkt = [&](const QString& label, Currency wert, const QColor& farbe) {
            serie.Punkte.append({label, wert.toDouble(), farbe});
            if (!ohneZeitraum)
                mclick.append({int(serie.Punkte.size()) - 1,
                               TDateTime::encodeDate(jahr, monatNr, 1),
                               QuyEndOfMonthYM(jahr, monatNr)});
        };
        addPunkt(QStringLiteral("E ") + zeit, currencyOf(qu, "EINNAHMEN"), kBlau);
        // Expenses are stored as negative amounts. The sign is turned so that -120 becomes a bar
        // of 120 beside the income.
        addPunkt(QStringLiteral("A ") + zeit, -currencyOf(qu, "AUSGABEN"), kRot);
    }
    qu.close();
}

// Each step covers a whole calendar month, even when the period starts or ends within one. From 15
// January to 10 March there are three steps, the first starting on 1 January and the last ending
// on 31 March.
void Tam_qivStatistik_01::addMonatsSchritte(QList<TSchritt>& schritte, TDateTime von,
                                            TDateTime bis) const
{
    for (TDateTime monat = QuyStartOfMonth(von); monat <= bis; monat = QuyIncMonth(monat, 1))
        schritte.append({QuyMMSlashYY(monat), monat, QuyEndOfMonth(monat)});
}

// Splits the period into the steps along the axis of the line charts, in ascending order and
// without overlap, which the single pass in chartVerlauf depends on. Without a period the months
// from the first to the last entry of the chosen accounts are used, with ignored entries counted
// too.
QList<Tam_qivStatistik_01::TSchritt> Tam_qivStatistik_01::verlaufSchritte()
{
    QList<TSchritt> schritte;
    if (frZeitraum->IsOhneZeitraum()) {
        QuyExecSQL(qu, QStringLiteral("SELECT MIN(E.DATUM),MAX(E.DATUM)") + kVonEA.trimmed() +
                           QuyWhereClause(kontenBedingung()));
        // MIN and MAX without grouping return a row even when no entry matches, so the NULL test
        // is what detects an empty result.
        const bool leer = qu.eof() || qu.field(0).isNull();
        const TDateTime erster = leer ? TDateTime() : qu.field(0).asDateTime();
        const TDateTime letzter = leer ? TDateTime() : qu.field(1).asDateTime();
        qu.close();
        if (!leer)
            addMonatsSchritte(schritte, QuyStartOfMonth(erster), QuyEndOfMonth(letzter));
        return schritte;
    }
    const TDateTime von = frZeitraum->GetVon();
    const TDateTime bis = frZeitraum->GetBis();
    switch (frZeitraum->GetAnzeigeModus()) {
    case quydbm_Tag:
        schritte.append({frZeitraum->GetButtonText(), von, bis});
        break;
    case quydbm_Woche:
        for (TDateTime tag = von; tag <= bis; tag += 1)
            schritte.append({QuyWeekdayName(tag).trimmed(), tag, tag});
        break;
    case quydbm_Monat:
    case quydbm_02terbis01ter:
    case quydbm_15terbis14ter:
        // The label is only the day of the month. A period from 15 May to 14 June runs from 15 to
        // 31 and then from 1 to 14.
        for (TDateTime tag = von; tag <= bis; tag += 1)
            schritte.append({QString::number(QuyDayOf(tag)), tag, tag});
        break;
    case quydbm_Quartal:
    case quydbm_Halbjahr:
    case quydbm_Jahr:
    case quydbm_KitaJahr:
    case quydbm_12Monate:
    case quydbm_13Monate:
        addMonatsSchritte(schritte, von, bis);
        break;
    // Any other display mode leaves the list empty, and chartVerlauf then adds no points.
    default:
        break;
    }
    return schritte;
}

// Returns per day the number of entries that are not zero, the income and the expenses, the latter
// still negative. BIS is exclusive, so the caller passes the day after the last one. tagesSummen
// reads the columns by position; their order has to stay the same as in QivKontostandSql.
QString QivVerlaufSql(const QString& bedingung)
{
    return QStringLiteral("SELECT E.DATUM, COUNT(IIF(E.BETRAG<>0, 1, NULL)), SUM(IIF(E.BETRAG>0, "
                          "E.BETRAG, NULL)), SUM(IIF(E.BETRAG<0, E.BETRAG, NULL))") +
           kVonEA + QStringLiteral(" WHERE ") +
           QuySqlAnd(QStringLiteral("E.DATUM>=:VON AND E.DATUM<:BIS"), bedingung) +
           QStringLiteral(" GROUP BY 1 ORDER BY 1");
}

// All entries before VON get NULL as their day and so fall into one row, the opening balance.
// Firebird sorts NULL first in ascending order, and the running sum in chartVerlauf needs that row
// first. Entries without a date fail the comparison with BIS and do not count. The two zeros only
// fill the columns that tagesSummen expects.
QString QivKontostandSql(const QString& bedingung)
{
    return QStringLiteral("SELECT IIF(E.DATUM<:VON, NULL, E.DATUM), 0, SUM(E.BETRAG), 0") + kVonEA +
           QStringLiteral(" WHERE ") + QuySqlAnd(QStringLiteral("E.DATUM<:BIS"), bedingung) +
           QStringLiteral(" GROUP BY 1 ORDER BY 1");
}

// Runs either of the two queries above and reads its four columns by position. BIS gets one day
// added because the SQL compares with less than: a period up to 31 March passes 1 April. A NULL
// day becomes an empty TDateTime.
QList<Tam_qivStatistik_01::TTagesSummen>
Tam_qivStatistik_01::tagesSummen(const QString& sql, TDateTime von, TDateTime bis)
{
    QList<TTagesSummen> tage;
    for (QuyExecSQL(qu, sql, {{"VON", von.datePart()}, {"BIS", bis.datePart() + 1}}); !qu.eof();
         qu.next()) {
        tage.append({qu.field(0).isNull() ? TDateTime() : qu.field(0).asDateTime(),
                     qu.field(1).asInteger(), qu.field(2).asCurrency(), qu.field(3).asCurrency()});
    }
    qu.close();
    return tage;
}

void Tam_qivStatistik_01::chartVerlauf(bool kontostand)
{
    // The legend stays off for both line charts, whatever the check box says.
    ch->Legende = false;
    const QList<TSchritt> schritte = verlaufSchritte();
    const TDateTime erster = schritte.isEmpty() ? TDateTime() : schritte.first().von.datePart();
    const TDateTime letzter = schritte.isEmpty() ? TDateTime() : schritte.last().bis.datePart();
    if (kontostand) {
        am_FusionChartsCom()->Clear();
        ch->WerteAchseManuell = true;
        TStatistikSerie& serie = ch->AddSerie(TStatistikSerienArt::Linie);
        if (schritte.isEmpty())
            return;
        // Ignored entries and those before the period count towards the balance: the days
        // before the first step come as one row without a day.
        const QList<TTagesSummen> tage =
            tagesSummen(QivKontostandSql(kontenBedingung()), erster, letzter);
        Currency stand;
        // The position in the day rows moves forward only and is kept between the steps, since
        // both lists are in ascending order. An opening balance of 500, then 100 on the first day
        // and -50 on the third give the points 600, 600 and 550; a step without entries repeats
        // the balance.
        qsizetype tag = 0;
        for (const TSchritt& schritt : schritte) {
            for (; tag < tage.size() && tage[tag].tag.value() <= schritt.bis.datePart().value();
                 ++tag)
                stand += tage[tag].ein;
            const double wert = stand.toDouble();
            // The axis limits are set by hand here. A balance that reaches a limit moves it a
            // tenth beyond itself: 200 makes the maximum 220, and -50 makes the minimum -55.
            if (wert >= ch->WerteMax)
                ch->WerteMax = wert * 1.1;
            if (wert <= ch->WerteMin)
                ch->WerteMin = wert * 1.1;
            serie.Punkte.append({schritt.label, wert, kBlau});
        }
        return;
    }
    TStatistikSerie& einnahmen =
        ch->AddSerie(TStatistikSerienArt::Linie, QStringLiteral("Einnahmen"));
    TStatistikSerie& ausgaben =
        ch->AddSerie(TStatistikSerienArt::Linie, QStringLiteral("Ausgaben"));
    if (schritte.isEmpty())
        return;
    const QList<TTagesSummen> tage = tagesSummen(QivVerlaufSql(filterBedingung()), erster, letzter);
    qsizetype tag = 0;
    for (const TSchritt& schritt : schritte) {
        // Rows dated before the step belong to none of the steps still to come, so they are passed
        // over.
        while (tag < tage.size() && tage[tag].tag.value() < schritt.von.datePart().value())
            ++tag;
        // Counts entries instead of testing the sums, and it starts at 0 for each step, as do both
        // sums. Unlike the balance, this chart shows what happened within the step.
        int bewegt = 0;
        Currency ein, aus;
        for (; tag < tage.size() && tage[tag].tag.value() <= schritt.bis.datePart().value();
             ++tag) {
            bewegt += tage[tag].bewegt;
            ein += tage[tag].ein;
            aus += tage[tag].aus;
        }
        // A step without a non-zero entry leaves no point.
        if (bewegt == 0)
            continue;
        einnahmen.Punkte.append({schritt.label, ein.toDouble(), kBlau});
        // Both lines get a point for the same step, so only the income point carries the label.
        // The sign is turned to draw expenses upwards, as with the bars.
        ausgaben.Punkte.append({QString(), -aus.toDouble(), kRot});
    }
}

// Sums the entries per cost centre or category and draws them as horizontal bars or as a pie. It
// also refills the export list and ChartSumme, which BuildChart reads right after this call, so
// all three always show the same rows.
void Tam_qivStatistik_01::chartSummen(bool kostenstellen, bool kreis)
{
    ChartSumme = Currency();
    const QString titel =
        kostenstellen ? QStringLiteral("Kostenstellen im Zeitraum ") + frZeitraum->GetZeitraumName()
                      : QString();
    TStatistikSerie& serie = ch->AddSerie(
        kreis ? TStatistikSerienArt::Kreis : TStatistikSerienArt::HorizontaleBalken, titel);
    const TQuySqlZeitraum zeitraum = frZeitraum->GetSQLBedingungParams(QStringLiteral("E.DATUM"));
    const QString bedingung = QuySqlAnd(
        QuySqlAnd(QuySqlAnd(zeitraum.bedingung, kontoBedingung(QStringLiteral("E.QIV_ID = "))),
                  ignorierenBedingung()),
        kitaBedingung());
    const int anzeige = rg_KurzBez->ItemIndex();
    QString order;
    switch (rg_Sortierung->ItemIndex()) {
    case 1:
        // KURZ decides the order among equal sums, so rows with the same amount do not change
        // places between builds.
        order = QStringLiteral(" ORDER BY 1,K.KURZ");
        break;
    case 2:
        order = QStringLiteral(" ORDER BY 1 DESC,K.KURZ");
        break;
    default:
        order = anzeige == 0   ? QStringLiteral(" ORDER BY K.KURZ")
                : anzeige == 1 ? QStringLiteral(" ORDER BY K.BEZ")
                               : QStringLiteral(" ORDER BY K.KURZ,K.BEZ");
        break;
    }
    // Grouping is by KURZ and BEZ and not by ID, so rows of K that agree in both are added
    // together. The left join keeps entries without a cost centre or category; they form a group
    // whose names are NULL.
    const QString sql =
        QStringLiteral("SELECT SUM(BETRAG),K.KURZ,K.BEZ FROM VQ_QIVEA E  LEFT JOIN VQ_QIV B ON "
                       "B.ID=E.QIV_ID  LEFT JOIN ") +
        (kostenstellen ? QStringLiteral("VQ_QIVKST K ON K.ID=E.KST_ID ")
                       : QStringLiteral("VQ_QIVKAT K ON K.ID=E.KAT_ID ")) +
        (bedingung.trimmed().isEmpty() ? QString() : QStringLiteral(" WHERE ") + bedingung) +
        QStringLiteral(" GROUP BY K.KURZ, K.BEZ") + order;

    am_FusionChartsCom()->Clear();
    QuyExecSQL(qu, sql, {{"VON", zeitraum.von}, {"BIS", zeitraum.bis}});
    for (; !qu.eof(); qu.next()) {
        const QString kurz = qu.field(1).asString();
        const QString bez = qu.field(2).asString();
        // Labels are cut to 20 characters. The export list gets the same text, so its own limit of
        // 30 is not reached.
        const QString label =
            QuyTruncate(anzeige == 0   ? kurz
                        : anzeige == 1 ? bez
                                       : QuyJoin(kurz, bez, QStringLiteral(" - ")),
                        20);
        const Currency summe = qu.field(0).asCurrency();
        // Bars and slices show the size of a sum without its sign, so a group that nets -80
        // appears as 80. ChartSumme adds these sizes as well: 100 and -80 give 180, not 20.
        const Currency wert = summe < Currency() ? -summe : summe;
        // A group whose entries cancel out gets neither a point nor an export line.
        if (wert.isZero())
            continue;
        // The number of points before the append is the index of the new one, which picks its
        // colour.
        serie.Punkte.append({label, wert.toDouble(), ch->AutoFarbe(int(serie.Punkte.size()))});
        am_FusionChartsCom()->Add(label, wert);
        ChartSumme += wert;
    }
    qu.close();
}

// Finds the month stored for the clicked point and opens the list of its entries. Charts that
// store no periods, such as the totals and the lines, end at the search without a result.
void Tam_qivStatistik_01::PointClicked(int index)
{
    const auto found = std::find_if(mclick.cbegin(), mclick.cend(),
                                    [index](const TKlickZeitraum& row) { return row.ID == index; });
    if (found == mclick.cend())
        return;
    if (rg_Statistik->ItemIndex() != EinnahmenAusgaben) {
        messageSink().beep();
        return;
    }
    // Both dates come from the row in mclick, so the entries of the whole month are asked for,
    // from its first to its last day.
    const TQuySqlZeitraum zeitraum =
        QuySqlDateBetweenParams(QStringLiteral("E.DATUM"), found->von, found->bis);
    // The filter is the one the bars were built with, so the list matches the chart. It does not
    // separate by sign: the income bar and the expense bar of a month open the same entries. The
    // condition refers to its dates as parameters, so their values are passed along.
    Tam_QivEAAnzeige::Show(QuySqlAnd(zeitraum.bedingung, filterBedingung()),
                           QuyPeriodText(false, found->von, found->bis), zeitraum.von,
                           zeitraum.bis);
}

void Tam_qivStatistik_01::PrintChart(QPrinter& printer)
{
    ch->RenderTo(printer);
}

void Tam_qivStatistik_01::ax_DruckenExecute()
{
    QPrinter printer;
    // The dialog works on this printer object, so the choices made in it apply to PrintChart
    // below. After a cancel nothing is printed.
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() == QDialog::Accepted)
        PrintChart(printer);
}

void Tam_qivStatistik_01::axBitmapToClipboardExecute()
{
    // grab() takes the widget as it stands on the screen, so the picture has the size the chart
    // has in the window.
    QApplication::clipboard()->setImage(ch->grab().toImage());
}

void Tam_qivStatistik_01::ax_SaveAsWMFExecute()
{
    QString fileName = QuyExportFolder() + QuyToSafeName(statistikText()) + QStringLiteral(".svg");
    if (!QuySaveFileDialogFilters(
            ax_SaveAsWMF->text(), fileName,
            {QStringLiteral("SVG-Datei (*.svg)"), QStringLiteral("PDF-Datei (*.pdf)")}))
        return;
    // The ending of the chosen name decides the format, whether written as .pdf or .PDF. Any other
    // name, even one without an ending, is saved as SVG.
    if (fileName.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive)) {
        QPdfWriter pdf(fileName);
        pdf.setPageOrientation(QPageLayout::Landscape);
        ch->RenderTo(pdf);
        return;
    }
    ch->SaveSvg(fileName, statistikText());
}

void Tam_qivStatistik_01::ax_ExportFusionChartsExecute()
{
    // The statistic's index is part of the setting name, so each statistic remembers its own file.
    // The path is stored only after the dialog was confirmed; a cancel keeps the earlier one.
    const QString setting =
        QStringLiteral("FC_XML_QIV_STATISTIK_01") + QuyIntToStr2(rg_Statistik->ItemIndex());
    QString fileName = dmPAR()->GetLocalStr(
        setting, QuyExportFolder() + QuyToSafeName(statistikText()) + QStringLiteral(".xml"));
    if (!QuySaveFileDialog(QStringLiteral("Export für FusionCharts"), fileName,
                           QStringLiteral(".xml")))
        return;
    dmPAR()->SetLocalStr(setting, fileName);
    // The names of the columns are left out here, since Export sets them for its own table.
    TQuy_FusionCharts options;
    options.FileName = fileName;
    options.Caption = cb_QIV->Text();
    options.XAxisName = QStringLiteral("Kategorien");
    options.YAxisName = QStringLiteral("Euro");
    options.ShowNames = 1;
    options.DecimalPrecision = 0;
    options.FormatNumberScale = 0;
    // Values of up to 2 percent of the total are gathered in one line: with a total of 1000 these
    // are the amounts up to 20.
    options.RestProzent = 2;
    options.RestName = QStringLiteral("Andere");
    options.RestColor = 0;
    am_FusionChartsCom()->Export(options);
}

Tam_qivStatistik_01* am_qivStatistik_01()
{
    return instance.Get();
}

void QuyShowStatistik01(Td_MDIMain* main)
{
    // Gives the main window the shared form together with a callback that releases the holder. The
    // form must be released through this holder, as am_qivStatistik_01 hands out the same
    // instance.
    main->ShowChild(instance.Get(), [] { instance.Release(); });
}
