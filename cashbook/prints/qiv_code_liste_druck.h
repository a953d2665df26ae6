#pragma once

#include "base/dates/date_time.h"
#include "printing/dialog/d_druck_vorlage.h"

#include <QString>

class TdmGetQIV;

// Prints the rows a category or cost-centre list window shows: the template's record loop walks
// the window's dataset, borrowed for one call, and the row variables come from the cash-book
// resolver. The header variables name the list and the years its figures belong to.
class TQivCodeListeDruck : public Td_DruckVorlage
{
    Q_OBJECT

public:
    using Resolver = void (TdmGetQIV::*)(int, const QString&, QString&, const QString&, bool);

    struct Art
    {
        QString pfad;          // template purpose
        QString zeilenTabelle; // table part of the row variables
        QString kopfTabelle;   // table part of the header variables
        QString schleife;      // loop id
        QString jahrFeld;      // field of the second year
        int jahrVersatz;       // the second year relative to this one
        Resolver resolver;
    };

    TQivCodeListeDruck(const Art& art, QWidget* owner);

    // True when the dialog ended with OK; the dataset's controls are enabled again in any case.
    bool DruckeListe(fb::AbstractDataSet* dataSet, const QString& caption);

protected:
    bool CanPrint() override { return dataSet_ != nullptr; }
    void BeforePrintRun() override;
    void GetTabellenVariable(ReportCanvas* writer, const QString& name, QString& value,
                             const QString& feld, const QString& tabelle) override;
    void NextRecord(ReportCanvas* writer, const QString& kennung, bool& ende, bool first) override;

private:
    int currentId() const;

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
