#pragma once

#include "base/currency.h"
#include "base/dates/date_time.h"
#include "base/db/db_record_columns.h"
#include "base/fb/query.h"

#include <QString>
#include <span>
#include <vector>

namespace fb {
class Transaction;
}

// The header of one payment run as VQ_DTA keeps it (the columns the runs write).
struct TDtaKopf
{
    int ID = 0;
    TDateTime DATUM;
    QString STATUS; // "T" test run, "A" real run
    TDateTime VON;
    TDateTime BIS;
    QString DTAART; // "L" direct debit, "U" transfer
    Currency SUMME;
    QString BEZ;
    QString BEZ2;
    int EINREICHER_ID = 0;
    TDateTime ERSTELLTAM;
    int ERSTELLTVON = 0;
    TDateTime FAELLIGAM;
    int SEPA_SEQTP = 0;
    int SEPA_OHNEBIC = 0;
    int SEPA_FUERKUNDE = 0;
    int NURFUERKITA = 0; // 0: every institution
    QString POSMASKE;
    QString VZWECKMASKE;
    int DTAFUER = 0; // DTAUS runs: which accounts the institutions are booked to
    // MICOS runs: the bookkeeping's company, reconciliation circle, contra account, tax and text
    // keys, the voucher, the run kind and the customer variant of the file.
    QString FIRMA;
    QString ABSTIMMKR;
    QString GEGENKONTO;
    QString STEUERKEY;
    QString TEXTKEY;
    TDateTime BELEGDAT;
    QString BELEGNUM;
    int LAUFART_ID = 0;
    int MICOS_FUERKUNDE = 0;
    int INFOMA_FUERKUNDE = 0; // Infoma runs: 1 the special reference of the 9200 layout
    int AUSGABEFORMAT = 0;    // cash runs: the layout of their protocol
    QString SAGE_STEUERART;   // cash runs: tax kind and code of the booking records
    QString SAGE_STEUERCODE;
    int CXFIBU_FUERKUNDE = 0; // CX-FiBu runs: 1 one booking per line on the child's account
    int DATEV_FUERKUNDE = 0;  // DATEV runs: the column layout, 0 standard
};

// What a DTAUS run records of its file: the writer's count and control sums (their low 32 bits),
// the file name, the volume label of its folder and who hands it in.
struct TDtausDatei
{
    int CSATZANZ = 0;
    int SUMKONTO = 0;
    int SUMBLZ = 0;
    QString DATEINAME;
    QString DISKETTE;
    QString AUSGABEVON;
};

// The one place that writes run headers: inserts a header, stamps it when the run is booked and
// reads it back, on the caller's transaction. Ids, dates and numbers of 0 and empty texts are
// stored as NULL.
class DtaRows
{
public:
    static std::span<const RecordColumn<TDtaKopf>> columns();

    explicit DtaRows(fb::Transaction& transaction);

    void insert(const TDtaKopf& kopf);
    // Creation time, creator and the booked sum.
    void setErstellt(int id, TDateTime am, int von, Currency summe);
    // The day the run shall seem to have been made on.
    void setDatum(int id, TDateTime datum);
    // The booked sum and the number of run lines of a MICOS run.
    void setErgebnis(int id, Currency summe, int anzahl);
    // The second description (what the run covered), cut to its column.
    void setBez2(int id, const QString& text);
    // The file of a DTAUS run; texts cut to their columns.
    void setDtausDatei(int id, const TDtausDatei& datei);
    // An empty header (ID 0) when there is no such run.
    TDtaKopf read(int id);

private:
    fb::Query insert_;
    fb::Query update_;
    fb::Query select_;
    fb::Query datei_;
    fb::Query ergebnis_;
    fb::Query bez2_;
};

// The purposes of a payer's total of a run in VQ_DTAY, which the run completes after booking
// (the booking procedures write the rows themselves).
class DtayRows
{
public:
    explicit DtayRows(fb::Transaction& transaction);
    // Both lines, each cut to 30 characters.
    void setVZweck(int id, const QString& vzweck1, const QString& vzweck2);
    // A returned debit: the payer's totals of the run go, or carry the time of the return.
    void removePayer(int dtaId, int zahlerId);
    void setRueckbuchung(int dtaId, int zahlerId, TDateTime am);

private:
    fb::Query update_;
};

// One line of a run (VQ_DTAX) as a returned debit takes it back.
struct TDtaxZeile
{
    int BEILISX_ID = 0;
    int BEILIS_ID = 0; // the fee list of the line's position; 0 when it is gone
    Currency BETRAG;
};

// The lines of a run that the booking procedure wrote, read and removed per payer.
class DtaxRows
{
public:
    explicit DtaxRows(fb::Transaction& transaction);
    std::vector<TDtaxZeile> payerLines(int dtaId, int zahlerId);
    void removePayer(int dtaId, int zahlerId);

private:
    fb::Query query_;
};
