#pragma once

#include "base/dates/date_time.h"
#include "base/fb/abstract_data_set.h"

#include <QObject>
#include <QString>

// Turns a variable name into the text of the current row of a dataset: the derived variables
// of each kind of row first, then the field of that name. A name that is neither gives the
// default text when useDefault is set, else an empty text. Keeps no state.
class TdmGet_DT : public QObject
{
    Q_OBJECT

public:
    explicit TdmGet_DT(QObject* owner = nullptr);

    // An address row (VQ_ADR); a reference date of 0 means today.
    void GetAdrVariable(const fb::AbstractDataSet& dataSet, const QString& name, QString& result,
                        TDateTime referenceDate, const QString& defaultText, bool useDefault);
    // A print-template row (VQ_DRUCKV); its picture and content give no text.
    void GetDruckVVariable(const fb::AbstractDataSet& dataSet, const QString& name, QString& result,
                           const QString& defaultText, bool useDefault);
    // An institution row (VQ_KITA); found is false when the row has no such field.
    void GetKitaVariable(const fb::AbstractDataSet& dataSet, const QString& name, QString& result,
                         bool& found, const QString& defaultText, bool useDefault);
    // A group row (VQ_GRUPPE).
    void GetGruppeVariable(const fb::AbstractDataSet& dataSet, const QString& name, QString& result,
                           const QString& defaultText, bool useDefault);
    // A cash-book entry row (VQ_QIVEA); names ignore case.
    void GetQivEAVariable(const fb::AbstractDataSet& dataSet, const QString& name, QString& result,
                          const QString& defaultText, bool useDefault);
    // A row of sums of a project sheet (AUSGABEN, EINNAHMEN, ENDSALDO); names ignore case.
    void GetSummenVariable(const fb::AbstractDataSet& dataSet, const QString& name, QString& result,
                           const QString& defaultText, bool useDefault);
};

// The shared instance, created on first use.
TdmGet_DT* dmGet_DT();

// The number 1 to 10 of a name "Bezeichnung_FF_01" to "Bezeichnung_FF_10" (any case, blanks
// around it ignored); 0 for any other name.
int FreeFieldNumber(const QString& name);
// The caption setting of a free field: prefix + "_BEZ_FF_" + the two-digit number.
QString FreeFieldCaption(const QString& prefix, int number);
