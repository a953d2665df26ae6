#pragma once

#include "base/currency.h"
#include "base/dates/date_time.h"
#include "base/fb/query.h"
#include "base/fb/transaction.h"

#include <QObject>
#include <QString>
#include <QStringList>

class ReportCanvas;

// What an Agenda run takes from its header and from the institution's variables.
struct TAgendaRecord
{
    QString Dir;
    int EinrichtungId = 0;
    TDateTime Bis;
    TDateTime Datum;
    int DtaId = 0;
    int GegenkontoB = 0;
    int GegenkontoSonst = 0;
    int Kost1 = 6000;
    int Kost2 = 6000;
};

// One position of the run as an Agenda booking line.
struct TAgendaPosition
{
    QString BVAKTENZ;
    Currency BETRAG;
    QString POSART;
    TDateTime DATUM;
    QString BEZ;
    int DTA_ID = 0;
    int EINREICHER_ID = 0;
    TDateTime DTA_DATUM;
};

// The fee, meal and other charges of a run (kinds B, V and G) as Agenda booking lines of eight
// quoted, semicolon-separated fields, printed as the run's protocol; the run writes no file.
class TdmAgendaLauf : public QObject
{
public:
    explicit TdmAgendaLauf(QObject* owner = nullptr);
    ~TdmAgendaLauf() override;

    fb::Transaction tr;
    fb::Query qu;
    QStringList sl_Fehler;
    QStringList sl_CSVLine;

    // True when at least one position was printed; false without a run header.
    bool PrintRun(int dtaId, ReportCanvas* report);

    // The eight field names, each made a list item ("Umsatz in Euro;Gegenkonto;…;").
    static QString HeadingLine();
    static QString BookingLine(const TAgendaRecord& r, const TAgendaPosition& p);
};

// The module, created on first use.
TdmAgendaLauf* dmAgendaLauf();
