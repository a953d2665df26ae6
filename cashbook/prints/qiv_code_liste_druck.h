#pragma once

#include "base/dates/date_time.h"
#include "printing/dialog/d_druck_vorlage.h"
#include "services/resolvers/dm_get_qiv.h"

#include <QString>

// Prints the rows a category or cost-centre list window shows: the template's record loop walks
// the window's dataset, borrowed for one call, and the row variables come from the cash-book
// resolver. The header variables name the list and the years its figures belong to.
class TQivCodeListeDruck : public Td_DruckVorlage
{
    Q_OBJECT

public:
    using Call = PrintVariableCall<TQivCodeListeDruck>;

    struct Art
    {
        QString pfad;     // template purpose
        QString schleife; // loop id
        int jahrVersatz;  // the second year relative to this one
        TQivCodeResolver resolver;
        // The row variables and the header variables of the list.
        const PrintVariableTable<TQivCodeListeDruck>& (*variablen)();
    };

    TQivCodeListeDruck(const Art& art, QWidget* owner);

    // True when the dialog ended with OK; the dataset's controls are enabled again in any case.
    bool DruckeListe(fb::AbstractDataSet* dataSet, const QString& caption);

protected:
    bool CanPrint() override { return dataSet_ != nullptr; }
    void BeforePrintRun() override;
    void NextRecord(ReportCanvas* writer, const QString& kennung, bool& ende, bool first) override;

    static const PrintVariableTable<TQivCodeListeDruck>& kategorienVariables();
    static const PrintVariableTable<TQivCodeListeDruck>& kostenstellenVariables();

private:
    int currentId() const;
    // A field of the current row by the list's resolver.
    static QString rowField(Call& c);
    // The row's description printed word-wrapped in the variable's tab (lines 0: all); the
    // variable itself is empty.
    static QString rowMemo(Call& c, int lines);
    static QString thisYear(Call& c);
    static QString otherYear(Call& c);

    Art art_;
    fb::AbstractDataSet* dataSet_ = nullptr;
    TDateTime diesesJahr_;
    TDateTime anderesJahr_;
    int anzahl_ = 0;
    int zaehler_ = 0;
};

// The category list ("Qiv_Kategorien"): budgets of this and next year.
class Tam_qivKategorienVorlage : public TQivCodeListeDruck
{
    Q_OBJECT

public:
    explicit Tam_qivKategorienVorlage(QWidget* owner = nullptr);
};

// The cost-centre list ("Qiv_Kostenstellen"): turnover of this and the previous year.
class Tam_qivKostenstellenVorlage : public TQivCodeListeDruck
{
    Q_OBJECT

public:
    explicit Tam_qivKostenstellenVorlage(QWidget* owner = nullptr);
};

Tam_qivKategorienVorlage* am_qivKategorienVorlage();
Tam_qivKostenstellenVorlage* am_qivKostenstellenVorlage();
