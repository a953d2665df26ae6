#pragma once

#include "base/dates/date_time.h"
#include "base/fb/data_set.h"
#include "base/fb/query.h"
#include "base/fb/transaction.h"
#include "framework/forms/quy_tacho.h"

#include <QObject>
#include <QString>

// What an export run knows of its run header and its output folder.
struct TFinanzLaufRecord
{
    QString Dir; // the output folder, ending with "/"
    TDateTime ErstelltAm;
    int ErstelltVon = 0;
    TDateTime Von;
    TDateTime Bis; // last day of the run's month
    TDateTime Datum;
    QString Bez;
    int LaufartId = 0;
    int NurFuerKita = 0; // 0: every institution
    // "(1,4,7)": the institutions taking part in the run kind; empty for none or kind 0.
    QString LaufartKitas;
    int DtaId = 0;
};

// The base of the bookkeeping export runs: one run header in VQ_DTA with its lines in VQ_DTAX,
// the run's output folder, and the select of its positions. A run that writes files overrides
// WriteFiles and names its system.
class TdmFinanzLauf : public QObject
{
public:
    explicit TdmFinanzLauf(QObject* owner = nullptr);
    ~TdmFinanzLauf() override;

    fb::Transaction tr;
    fb::Query qu;
    fb::DataSet dt;
    fb::DataSet dt_BeiLis;
    fb::DataSet dt_DTA;
    TQuyTacho tacho;

    // Writes the export files of the run; the base writes none.
    virtual bool WriteFiles(int dtaId, bool showMessage);
    virtual QString SystemName() const;

    // The database's data folder, the system name and "/".
    QString DefaultDir() const;
    // Fills the record from the run header and the setting FINANZLAUF_DIR (stored with the
    // default folder when missing); a run that does not exist leaves DtaId 0.
    void ReadRun(int dtaId, TFinanzLaufRecord& r);
    // The run's positions with an amount, with payer, child, institution and its cost centre
    // of the position kind; the parameter :DTA_ID takes the run.
    QString PositionsSQL(const TFinanzLaufRecord& r) const;
};
