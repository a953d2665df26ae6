/*
 * Runs the dialog for one budget: a period, an institution and an amount for a category.
 * EditBudget and NewBudget prepare the row, and run() shows the dialog. The dates and the
 * institution are bound to the row, while the amount is carried over by hand in both directions.
 * On OK the controls are written into the row, checked, posted and committed before the dialog
 * closes; any failed check keeps it open.
 */
#include "cashbook/budget/am_qiv_budget_eingabe.h"

#include "base/convert_error.h"
#include "base/dates/calendar.h"
#include "base/dates/program_date.h"
#include "base/db/db_read.h"
#include "base/db/db_records.h"
#include "base/db/db_transactions.h"
#include "base/db/sql_conditions.h"
#include "base/message_boxes.h"
#include "base/ui/quy_application.h"
#include "database/datenbank.h"
#include "framework/controls/am_fr_zeitraum.h"
#include "framework/controls/db_date_edit.h"
#include "framework/controls/quy_db_key_combo_box.h"
#include "framework/controls/quy_key_combo_target.h"
#include "framework/controls/zym_edit.h"
#include "framework/forms/form_instance.h"
#include "framework/forms/quy_parameter.h"
#include "framework/tools/tools_checks.h"
#include "services/cache/dm_fast.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QVBoxLayout>

namespace {

const QString kTable = QStringLiteral("VQ_QIVUDGET");
// Radio entry of the period frame: one quarter.
constexpr int kQuartal = 6;

// Returns the widget it was given, with its own type, so that creating, naming and storing fit in
// one expression.
template <class T> T* named(T* widget, const char* name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

// Needs a parent that already has a layout, as the box is appended to it.
QGroupBox* group(QWidget* parent, const char* name, const QString& title)
{
    auto* box = named(new QGroupBox(title, parent), name);
    parent->layout()->addWidget(box);
    return box;
}

} // namespace

Tam_qivBudgetEingabe::Tam_qivBudgetEingabe(QWidget* owner) : Td_FormFIB(owner)
{
    setObjectName(QStringLiteral("am_qivBudgetEingabe"));
    PAR->SetFormPosSizeSave(false);
    new QVBoxLayout(ClientArea());

    gb_Zeitraum =
        group(ClientArea(), "gb_Zeitraum", QStringLiteral("Budget gilt für die Zeit von - bis"));
    pa_Zeitraum = named(new QWidget(gb_Zeitraum), "pa_Zeitraum");
    // A choice in the period frame lands in zeitraumGeaendert, which writes it to VON and BIS; the
    // two date edits are bound to those fields. The frame is thus a shortcut and the dates count.
    frZeitraum = new Tam_frZeitraum(pa_Zeitraum, [this](TQuyDatumButton*) { zeitraumGeaendert(); });
    frZeitraum->SetZeitraum(kQuartal, QuyToday());
    pa_Zeitraum->setFixedHeight(frZeitraum->sizeHint().height());
    ed_Von = named(new TDBDateEdit(gb_Zeitraum), "ed_Von");
    ed_Bis = named(new TDBDateEdit(gb_Zeitraum), "ed_Bis");
    auto* zeitraum = new QFormLayout(gb_Zeitraum);
    zeitraum->addRow(pa_Zeitraum);
    zeitraum->addRow(QStringLiteral("von"), ed_Von);
    zeitraum->addRow(QStringLiteral("bis"), ed_Bis);

    gb_Kita = group(ClientArea(), "gb_Kita", QStringLiteral("Budget gehört zur Einrichtung"));
    cb_Kita = named(new TQuyDBKeyComboBox(gb_Kita), "cb_Kita");
    (new QVBoxLayout(gb_Kita))->addWidget(cb_Kita);

    gb_Budget = group(ClientArea(), "gb_Budget", QStringLiteral("Das Budget beträgt"));
    // Not bound to a field: readBudget fills it and writeControls writes it back.
    ed_Budget = named(new TZymEdit(gb_Budget), "ed_Budget");
    ed_Budget->SetDataType(zymdtCurrency);
    (new QVBoxLayout(gb_Budget))->addWidget(ed_Budget);

    for (TDBDateEdit* edit : {ed_Von, ed_Bis})
        edit->SetDataSource(dt);
    ed_Von->SetDataField(QStringLiteral("VON"));
    ed_Bis->SetDataField(QStringLiteral("BIS"));
    cb_Kita->SetDataSource(dt);
    cb_Kita->SetDataField(QStringLiteral("KITA_ID"));
    dt->beforePost = [this](fb::AbstractDataSet& row) { beforePost(row); };
    dt->refuseChangedRows = true;
    connect(this, &TZymForm::activated, this, [this] { ed_Von->setFocus(); });
}

void Tam_qivBudgetEingabe::prepare()
{
    EnsureCreated();
    TQuyKeyComboTarget kita(*cb_Kita);
    // Filled before each showing, so that changes to the institutions since the last time appear.
    // The box is visible only when AktKita is set, and only then does the close query demand a
    // choice.
    dmFast()->FillKitaComboBox(&kita);
    gb_Kita->setVisible(Datenbank()->AktKita != 0);
}

bool Tam_qivBudgetEingabe::EditBudget(int id)
{
    EnsureCreated();
    // The instance is reused, so an edit left over from an earlier run is dropped before another
    // row is opened.
    QuyCancelIfEditing(*dt);
    // Without an id, or when the row no longer exists, the data set is closed and the caller gets
    // false without a dialog.
    if (id == 0 || QuyOpenById(*dt, kTable, id) == 0) {
        dt->close();
        return false;
    }
    setWindowTitle(QStringLiteral("Budget bearbeiten ..."));
    prepare();
    return run() != 0;
}

int Tam_qivBudgetEingabe::NewBudget(int kategorieId, TDateTime datum)
{
    EnsureCreated();
    QuyCancelIfEditing(*dt);
    setWindowTitle(QStringLiteral("Budget anlegen ..."));
    prepare();
    // Opening with id 0 finds no row, but gives the data set its fields, which append needs.
    QuyOpenById(*dt, kTable, 0);
    dt->append();
    dt->fieldByName(QStringLiteral("KAT_ID")).setAsInteger(kategorieId);
    // A date of 0 counts as not given and leaves the period empty. Otherwise the whole year is
    // proposed: 15 May 2024 gives 1 January to 31 December 2024. The arguments go in the order
    // day, month, year.
    if (datum.value() > 0) {
        const int jahr = QuyYearOf(datum);
        dt->fieldByName(QStringLiteral("VON")).setAsDateTime(QuyEncodeDateChecked(1, 1, jahr));
        dt->fieldByName(QStringLiteral("BIS")).setAsDateTime(QuyEncodeDateChecked(31, 12, jahr));
    }
    return run();
}

void Tam_qivBudgetEingabe::readBudget()
{
    // No amount is shown as an empty edit, to tell it from an amount of 0.
    const fb::Field& betrag = dt->fieldByName(QStringLiteral("BUDGET"));
    if (betrag.isNull())
        ed_Budget->clear();
    else
        ed_Budget->SetAsCurrency(betrag.asCurrency());
}

bool Tam_qivBudgetEingabe::ReloadRecord()
{
    if (!Td_FormFIB::ReloadRecord())
        return false;
    // The bound controls follow the row by themselves, but the amount would keep its old value
    // without this.
    readBudget();
    return true;
}

int Tam_qivBudgetEingabe::run()
{
    readBudget();
    int id = 0;
    // The id must be read before the data set is closed. A new row has received it in beforePost
    // by then; 0 tells the callers that nothing was saved.
    if (ShowModal() == ModalResult::OK)
        id = dt->fieldByName(QStringLiteral("ID")).asInteger();
    dt->close();
    return id;
}

void Tam_qivBudgetEingabe::zeitraumGeaendert()
{
    // Without an open row there is nothing to write the period to.
    if (!dt->active())
        return;
    if (!dt->editing())
        dt->edit();
    dt->fieldByName(QStringLiteral("VON")).setAsDateTime(frZeitraum->GetVon());
    dt->fieldByName(QStringLiteral("BIS")).setAsDateTime(frZeitraum->GetBis());
}

void Tam_qivBudgetEingabe::beforePost(fb::AbstractDataSet& row)
{
    fb::Field& id = row.fieldByName(QStringLiteral("ID"));
    // An edited row keeps its id; only a new one draws from the generator.
    if (id.isNull() || id.asInteger() == 0)
        id.setAsInteger(Datenbank()->NextId(kTable, 0));
    // Set on each post, so after an edit they name the last change and not the first entry.
    row.fieldByName(QStringLiteral("ERFASSTAM")).setAsDateTime(QuySystemNow());
    row.fieldByName(QStringLiteral("ERFASSTVON")).setAsInteger(Datenbank()->BearbeiterID);
    // "[nicht zugeordnet]" means all institutions; no institution has the id 0.
    fb::Field& kita = row.fieldByName(QStringLiteral("KITA_ID"));
    if (!kita.isNull() && kita.asInteger() == 0)
        kita.clear();
}

bool Tam_qivBudgetEingabe::writeControls()
{
    if (!dt->editing())
        dt->edit();
    // Text that is no amount raises a conversion error. It is shown here and false goes back, so
    // the dialog stays open with the input for correction.
    try {
        dt->fieldByName(QStringLiteral("BUDGET")).setAsCurrency(ed_Budget->GetAsCurrency());
    } catch (const QuyConvertError&) {
        QuyApplication::showException(std::current_exception());
        ed_Budget->setFocus();
        return false;
    }
    // Writes both dates to the row now, since the checks that follow in the close query read the
    // fields and not the controls.
    for (TDBDateEdit* edit : {ed_Von, ed_Bis}) {
        try {
            edit->UpdateRecord();
        } catch (const QuyConvertError&) {
            QuyApplication::showException(std::current_exception());
            return false;
        }
    }
    return true;
}

// Looks for another budget of the same category and the same institution whose period overlaps. A
// budget for institution 3 does not clash with one for all institutions.
bool Tam_qivBudgetEingabe::overlaps()
{
    const fb::Field& kita = dt->fieldByName(QStringLiteral("KITA_ID"));
    // NULL needs its own condition, because "KITA_ID=NULL" is never true in SQL. A 0 is treated
    // the same way, as beforePost turns it into NULL only later. The row's own id is passed along,
    // since an edited budget would otherwise overlap with itself.
    const QString sql =
        QStringLiteral("SELECT count(*) FROM VQ_QIVUDGET") +
        QuySqlOverlapWhere(QStringLiteral("ID"), dt->fieldByName(QStringLiteral("ID")).asInteger(),
                           QStringLiteral("KAT_ID"),
                           dt->fieldByName(QStringLiteral("KAT_ID")).asInteger(),
                           QStringLiteral("VON"), QStringLiteral("BIS"),
                           dt->fieldByName(QStringLiteral("VON")).asDateTime(),
                           dt->fieldByName(QStringLiteral("BIS")).asDateTime()) +
        (kita.isNull() || kita.asInteger() == 0
             ? QStringLiteral(" AND KITA_ID IS NULL")
             : QStringLiteral(" AND KITA_ID=") + QString::number(kita.asInteger()));
    return QuyQueryInt(*qu, sql) > 0;
}

bool Tam_qivBudgetEingabe::ZymFormCloseQuery()
{
    if (GetModalResult() != ModalResult::OK) {
        CancelChanges();
        return true;
    }
    // Comes first, as all later checks work on the values it writes to the row.
    if (!writeControls())
        return false;
    // This check and the next return true when they object, whereas CheckVonBis returns true when
    // the period is in order; hence the differing negation.
    if (CheckCurrencyFieldFilled(dt->fieldByName(QStringLiteral("BUDGET")), gb_Budget->title(),
                                 ed_Budget))
        return false;
    if (CheckAmountTooLarge(QStringLiteral("VQ_QIVUDGET"), QStringLiteral("BUDGET"),
                            gb_Budget->title(), ed_Budget->GetAsCurrency(), ed_Budget))
        return false;
    if (!CheckVonBis(gb_Zeitraum->title(), dt->fieldByName(QStringLiteral("VON")),
                     dt->fieldByName(QStringLiteral("BIS")), ed_Von))
        return false;
    // Asked only after CheckVonBis, so the query works with a valid period.
    if (overlaps()) {
        QuyInfoBox(QStringLiteral("Der eingegebene Zeitraum überschneidet sich mit einem bereits "
                                  "existierenden Zeitraum."));
        ed_Von->setFocus();
        return false;
    }
    // Key 0 is the entry without an institution. It is refused only while the box is visible, that
    // is, when AktKita is set.
    if (Datenbank()->AktKita != 0 && cb_Kita->KeyAsInteger() == 0) {
        ShowFieldRequired(gb_Kita->title(), cb_Kita);
        return false;
    }
    // When the row could not be posted, the dialog stays open and nothing is committed.
    if (!PostUnlessChanged())
        return false;
    QuyCommitRetaining(&Tr);
    // Announced only after the commit, so that whoever reads again finds the saved budget.
    Datenbank()->PostDataChanged(0);
    return true;
}

Tam_qivBudgetEingabe* am_qivBudgetEingabe()
{
    // Created on the first call; later calls reuse the dialog.
    static TQuyInstance<Tam_qivBudgetEingabe> instance;
    return instance.Get();
}
