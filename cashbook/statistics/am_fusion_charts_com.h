#pragma once

#include "base/currency.h"
#include "base/db/mem_table.h"

#include <QObject>
#include <QString>

namespace fb {
class AbstractDataSet;
}

// Chart data files: a process-wide list of chart values (name and amount) that the statistics
// fill while they draw, and the writer that turns such a list, or any dataset with a name and an
// amount column, into the XML data file of the charting tool. The file holds one `graph` element
// with the captions and number format, one `set` line per value with a palette colour, and one
// remainder line that gathers the small values. It is 8-bit Windows-1252 text with CR LF line
// ends and no XML declaration, as the tool reads it.

// How a chart data file is written.
struct TQuy_FusionCharts
{
    QString FileName;
    QString Caption;
    QString XAxisName;
    QString YAxisName;
    int ShowNames = 0;
    int DecimalPrecision = 0;
    int FormatNumberScale = 0;
    QString NameField;
    QString ValueField;
    // Empty: the palette colours.
    QString ColorField;
    // Values up to this percentage of the total go to the remainder line; 0 or less: none do.
    int RestProzent = 0;
    // 0: the next palette colour.
    int RestColor = 0;
    QString RestName;
};

class Tam_FusionChartsCom : public QObject
{
    Q_OBJECT

public:
    explicit Tam_FusionChartsCom(QObject* owner = nullptr);
    ~Tam_FusionChartsCom() override;

    // Empties the list.
    void Clear();
    // Appends a value; the name is cut to 30 characters.
    void Add(const QString& name, Currency amount);
    int Count() const;
    // Writes the list, whatever the options name as fields, then beeps.
    void Export(TQuy_FusionCharts options);

    // Writes the dataset's rows (its position moves). A file that cannot be written raises a
    // QuyException; what was written until then stays.
    static void WriteDataSet(fb::AbstractDataSet& dataSet, const TQuy_FusionCharts& options);

private:
    TZymMemTable mtest;
};

// The list of the process, created on first use.
Tam_FusionChartsCom* am_FusionChartsCom();
