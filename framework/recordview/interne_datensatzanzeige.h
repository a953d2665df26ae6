#pragma once

#include "base/fb/data_set.h"
#include "framework/forms/d_form_f2.h"

class QLabel;
class TZymDBVerticalGrid;

// "Interne Datensatzanzeige": the record under a list's cursor as it is stored in its table, one
// field per row, with the statement that fetched it above. Developers and administrators open
// it from the lists.
class Tam_InterneDatensatzanzeige : public Td_FormF2
{
    Q_OBJECT

public:
    explicit Tam_InterneDatensatzanzeige(QWidget* owner = nullptr);

    // Shows the current record of the dataset modally. An error is shown with the statement and
    // raised again; the window then stays closed.
    void Anzeigen(fb::DataSet& dataSet);
    void FontSizeChanged() override;

    QLabel* la_SQL;
    TZymDBVerticalGrid* ZymDBVerticalGrid1;
    fb::DataSet dt;

protected:
    void ax_CancelExecute() override;
};

// The statement that reads the dataset's current record from its table: for a select with an ID
// field "SELECT * FROM <first word after FROM> WHERE ID = <id>" (id 0 when NULL), else the
// select itself; upper-cased and on one line.
QString DatensatzSQL(const fb::DataSet& dataSet);

// The one record view of the run.
Tam_InterneDatensatzanzeige* am_InterneDatensatzanzeige();
