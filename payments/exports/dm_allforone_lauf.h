#pragma once

#include "base/currency.h"
#include "base/dates/date_time.h"
#include "base/fb/query.h"
#include "base/fb/transaction.h"
#include "framework/forms/quy_tacho.h"

#include <QObject>
#include <QString>

class ReportCanvas;
class TZymXmlElement;

struct TAllForOneRecord
{
    QString Dir;
    TDateTime ErstelltAm;
    int ErstelltVon = 0;
    TDateTime Bis;        // last day of the run's month
    TDateTime Datum;      // the run does nothing without one
    bool TestRun = false; // header status "T", everything rolled back at the end
    QString Bez;
    int EinrichtungId = 0; // the one institution of the run
    QString Cid;
    QString Area;
    QString OrgUnitId;
    QString ClientKind;
    QString PayCondId;
    QString AccMode;
    QString Acc2Eltern;
    QString Acc2Kommune;
    QString Acc2VPauschale;
    QString Acc2Mittagessen;
    Currency Summe;
    int DtaId = 0;
    int Anzahl = 0;
    bool Quiet = false; // no message of an empty selection and no protocol
};

// One run line as a booking of the interface.
struct TAllForOnePosition
{
    QString KURZ; // the payer's
    QString BVAKTENZ;
    Currency BETRAG;
    QString POSART;
    TDateTime DATUM;
    QString BEZ;
    int KIND_ID = 0;
    QString KIND_KURZ;
    QString KIND_BVAKTENZ;
    int KITA_ID = 0;
    QString KITA_KOSTENSTELLE;
};

// The run for the AllForOne bookkeeping: books every open position of one institution up to a
// month end into a new run and describes each line as one booking element; it writes no file.
class TdmAllForOneLauf : public QObject
{
public:
    explicit TdmAllForOneLauf(QObject* owner = nullptr);
    ~TdmAllForOneLauf() override;

    fb::Transaction tr;
    fb::Query qu;
    fb::Query dt;
    TQuyTacho tacho;

    // A quiet real run of the institution for the month of the date.
    bool StartRun(int einrichtungId, TDateTime datum);
    // True when the run was carried out; false without a date or with nothing to book.
    bool Execute(TAllForOneRecord& r);
    // The settings (stored with their defaults when missing) and the run header.
    void ReadParameters(int dtaId, TAllForOneRecord& r);
    // The protocol of a run; false when nothing was printed.
    bool PrintRun(int dtaId, ReportCanvas* report);
    // The attributes of one booking element for the position.
    void WriteBooking(TZymXmlElement* element, const TAllForOneRecord& r,
                      const TAllForOnePosition& p);
    static QString DefaultOrgUnitId();

private:
    QString surcharges(const TAllForOnePosition& p);
};

// The module, created on first use.
TdmAllForOneLauf* dmAllForOneLauf();
