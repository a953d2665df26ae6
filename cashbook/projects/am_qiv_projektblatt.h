#pragma once

#include "base/fb/data_set.h"
#include "printing/dialog/d_druck_vorlage.h"

// Prints the sheet of one project: the project with its period and sums, and its own entries as
// the template's record loop.
class Tam_qivProjektblatt : public Td_DruckVorlage
{
    Q_OBJECT

public:
    explicit Tam_qivProjektblatt(QWidget* owner = nullptr);

    void DruckeProjektblatt(int projektId);

protected:
    void NextRecord(ReportCanvas* writer, const QString& kennung, bool& ende, bool first) override;

    fb::DataSet dt_QivProjekt;
    fb::DataSet dt_QivEA;

private:
    // The project with its sums and the fields of the entry being printed.
    static const PrintVariableTable<Tam_qivProjektblatt>& projektVariables();

    int id_ = 0;
    int anzahl_ = 0;
    int zaehler_ = 0;
};

Tam_qivProjektblatt* am_qivProjektblatt();
