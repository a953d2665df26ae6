/*
 * Prints a list of categories or cost centres from a data set the caller supplies. One class does
 * the work, and the two small subclasses differ only in the Art they pass: report path, loop name,
 * year offset, resolver and variable table. DruckeListe holds the data set for the length of one
 * run, NextRecord moves its row, and the variable functions resolve the id of that current row
 * through dmGetQIV. The window title doubles as the printed caption and the name of the PDF.
 */
#include "cashbook/prints/qiv_code_liste_druck.h"

#include "base/dates/calendar.h"
#include "base/dates/program_date.h"
#include "framework/forms/form_instance.h"
#include "framework/report/report_canvas.h"
#include "framework/report/report_routines.h"
#include "services/resolvers/dm_get_qiv.h"

#include <QProgressBar>

TQivCodeListeDruck::TQivCodeListeDruck(const Art& art, QWidget* owner)
    : Td_DruckVorlage(owner), art_(art)
{
    // art_.variablen is a function, called here once to get the table that belongs to this kind of
    // list.
    Variablen.add(*this, art_.variablen());
}

bool TQivCodeListeDruck::DruckeListe(fb::AbstractDataSet* dataSet, const QString& caption)
{
    setWindowTitle(caption);
    dataSet_ = dataSet;
    if (dataSet_)
        dataSet_->disableControls();
    // Runs on success and on an exception alike. The controls must be enabled before the pointer
    // is cleared, and clearing it keeps later calls away from a data set that belongs to the
    // caller.
    const auto release = [this] {
        if (dataSet_)
            dataSet_->enableControls();
        dataSet_ = nullptr;
    };
    try {
        const bool ok = ExecuteSimple(art_.pfad, QString());
        release();
        return ok;
    } catch (...) {
        release();
        throw;
    }
}

void TQivCodeListeDruck::BeforePrintRun()
{
    Td_DruckVorlage::BeforePrintRun();
    const int jahr = QuyYearOf(QuySystemDate());
    diesesJahr_ = TDateTime::encodeDate(jahr, 1, 1);
    // The offset picks the year to compare with: in 2024, 1 gives 2025 for the categories and -1
    // gives 2023 for the cost centres.
    anderesJahr_ = TDateTime::encodeDate(jahr + art_.jahrVersatz, 1, 1);
    SetPDFDateiname(windowTitle());
}

// Yields 0 when there is no data set, or it is closed or empty, so the variables can be asked for
// outside a run.
int TQivCodeListeDruck::currentId() const
{
    return dataSet_ && dataSet_->active() && !dataSet_->isEmpty()
               ? dataSet_->fieldByName(QStringLiteral("ID")).asInteger()
               : 0;
}

// The resolver is a pointer to a member of TdmGetQIV, so the same code serves both kinds of list;
// it writes its result into value.
QString TQivCodeListeDruck::rowField(Call& c)
{
    QString value;
    (dmGetQIV()->*c.form.art_.resolver)(c.form.currentId(), c.field, value, c.name,
                                        c.form.NameBeiUnbekannt);
    return value;
}

// Draws the text itself, into the column after the current tab, and returns an empty string so
// that the text is not printed a second time as the variable's value. Without a writer nothing is
// drawn.
QString TQivCodeListeDruck::rowMemo(Call& c, int lines)
{
    QString bez;
    (dmGetQIV()->*c.form.art_.resolver)(c.form.currentId(), QStringLiteral("BEZ"), bez, QString(),
                                        false);
    if (c.writer)
        QuyRPPrintMemoInTab(c.writer, bez, c.writer->currentTab() + 1, lines);
    return {};
}

QString TQivCodeListeDruck::thisYear(Call& c)
{
    return QString::number(QuyYearOf(c.form.diesesJahr_));
}

QString TQivCodeListeDruck::otherYear(Call& c)
{
    return QString::number(QuyYearOf(c.form.anderesJahr_));
}

const PrintVariableTable<TQivCodeListeDruck>& TQivCodeListeDruck::kategorienVariables()
{
    using M = VariableMatch;
    // The two exact names also begin with "QIVKAT.", so they stand ahead of the prefix entry that
    // would fit them as well.
    static const PrintVariableTable<TQivCodeListeDruck> variables{
        {"QIVKAT.BEZ_MEHRZEILIG", M::Exact, [](Call& c) { return rowMemo(c, 0); },
         "Bezeichnung der Kategorie, mehrzeilig in ihrer Spalte"},
        {"QIVKAT.BEZ_MEHRZEILIG_2", M::Exact, [](Call& c) { return rowMemo(c, 2); },
         "Bezeichnung der Kategorie, höchstens zweizeilig in ihrer Spalte"},
        {"QIVKAT.", M::Prefix, rowField, "Feld der Kategorie"},
        {"BUDGET.CAPTION", M::Exact, [](Call& c) { return c.form.windowTitle(); },
         "Titel der Liste"},
        {"BUDGET.DIESESJAHR", M::Exact, thisYear, "Das laufende Jahr"},
        {"BUDGET.NAECHSTESJAHR", M::Exact, otherYear, "Das nächste Jahr"},
    };
    return variables;
}

const PrintVariableTable<TQivCodeListeDruck>& TQivCodeListeDruck::kostenstellenVariables()
{
    using M = VariableMatch;
    // Laid out like the category table, but the other year is offered here as the previous one;
    // this has to agree with the offset of -1 in Tam_qivKostenstellenVorlage.
    static const PrintVariableTable<TQivCodeListeDruck> variables{
        {"QIVKST.BEZ_MEHRZEILIG", M::Exact, [](Call& c) { return rowMemo(c, 0); },
         "Bezeichnung der Kostenstelle, mehrzeilig in ihrer Spalte"},
        {"QIVKST.BEZ_MEHRZEILIG_2", M::Exact, [](Call& c) { return rowMemo(c, 2); },
         "Bezeichnung der Kostenstelle, höchstens zweizeilig in ihrer Spalte"},
        {"QIVKST.", M::Prefix, rowField, "Feld der Kostenstelle"},
        {"UMSATZ.CAPTION", M::Exact, [](Call& c) { return c.form.windowTitle(); },
         "Titel der Liste"},
        {"UMSATZ.DIESESJAHR", M::Exact, thisYear, "Das laufende Jahr"},
        {"UMSATZ.VORJAHR", M::Exact, otherYear, "Das vorige Jahr"},
    };
    return variables;
}

void TQivCodeListeDruck::NextRecord(ReportCanvas* writer, const QString& kennung, bool& ende,
                                    bool first)
{
    Td_DruckVorlage::NextRecord(writer, kennung, ende, first);
    // Other loops of the report must not move the rows, so only the loop named in art_ gets past
    // this point.
    if (kennung != art_.schleife || !dataSet_)
        return;
    if (first) {
        dataSet_->first();
        // Counter and count are set anew on each first call, so a repeated print starts over.
        anzahl_ = dataSet_->recordCount();
        zaehler_ = 1;
        tacho->setMaximum(anzahl_ + 1);
    } else {
        dataSet_->next();
        ++zaehler_;
    }
    // Set on the last row itself: with 2 rows the second call ends the loop. An empty data set
    // ends it on the first call, as 1 >= 0.
    ende = zaehler_ >= anzahl_;
}

// The offset 1 makes the other year the next one, which the table offers as BUDGET.NAECHSTESJAHR.
Tam_qivKategorienVorlage::Tam_qivKategorienVorlage(QWidget* owner)
    : TQivCodeListeDruck({QStringLiteral("Qiv_Kategorien"), QStringLiteral("QIVKAT_TABELLENANFANG"),
                          1, &TdmGetQIV::GetKategorieVariable, kategorienVariables},
                         owner)
{
    setObjectName(QStringLiteral("am_qivKategorienVorlage"));
}

Tam_qivKostenstellenVorlage::Tam_qivKostenstellenVorlage(QWidget* owner)
    : TQivCodeListeDruck({QStringLiteral("Qiv_Kostenstellen"),
                          QStringLiteral("QIVKST_TABELLENANFANG"), -1,
                          &TdmGetQIV::GetKostenstelleVariable, kostenstellenVariables},
                         owner)
{
    setObjectName(QStringLiteral("am_qivKostenstellenVorlage"));
}

Tam_qivKategorienVorlage* am_qivKategorienVorlage()
{
    static TQuyInstance<Tam_qivKategorienVorlage> instance;
    return instance.Get();
}

Tam_qivKostenstellenVorlage* am_qivKostenstellenVorlage()
{
    static TQuyInstance<Tam_qivKostenstellenVorlage> instance;
    return instance.Get();
}
