#pragma once

#include "base/currency.h"
#include "base/dates/date_time.h"
#include "base/fb/data_set.h"
#include "base/fb/query.h"

#include <QString>

// The program's calls of the fee and contract procedures of the schema (TdmOT's stored-procedure
// operations). Each runs on the caller's query or dataset in its transaction, commits nothing
// and lets errors pass with the statement and its parameters. Ids of 0 go in as 0 unless noted;
// where a procedure returns no row the readers give 0, an empty text or a zero amount.

// The next registration number of the date's year, "2024/0007"; empty for date 0. The
// procedure counts in VQ_PAR under "ANMELDNUM_" and the year.
QString GetAnmeldNummer(fb::Query& query, TDateTime datum);
// The VQ_BEITRAG id of the contribution kind at the institution; 0 without touching the query
// when the kind is empty.
int GetBeitragId(fb::Query& query, int kitaId, const QString& art);

struct BeitragResult
{
    Currency beitrag;
    int beitabId = 0;
};

// The income-based fee and its fee-table row.
BeitragResult GetBeitragK(fb::DataSet& dataSet, int kitaId, int artId, TDateTime datum,
                          Currency einkommen, const QString& freistell, Currency maxBeitrag,
                          int personenAnz);
BeitragResult GetBeitragKQuery(fb::Query& query, int kitaId, int artId, TDateTime datum,
                               Currency einkommen, const QString& freistell, Currency maxBeitrag,
                               int personenAnz);
// The household's fee at the institution; true when a fee-table row was found.
bool GetBeitragV(fb::DataSet& dataSet, int eltId, int kitaId, int beitragId, TDateTime datum,
                 BeitragResult& result);
Currency GetBeitragVBetrag(fb::DataSet& dataSet, int eltId, int kitaId, int beitragId,
                           TDateTime datum);

struct EltHis
{
    Currency einkommen;
    Currency maxBeitrag;
    QString freistell;
    int personenAnz = 0;
};

// The income data of the household valid at the date.
EltHis GetEltHis(fb::DataSet& dataSet, int eltId, TDateTime datum, int kitaId);
// The child's contract valid at the date; the dataset is left open on that VQ_KINDHIS row
// (empty when there is none).
int OpenKindHisAt(fb::DataSet& dataSet, int kindId, TDateTime datum);
// The documents of the address with their kind, open on the dataset.
void OpenAdrUnterlagen(fb::DataSet& dataSet, int adrId);
// Computes and stores the next inspection date of an inventory item; the dataset holds the
// procedure's output.
void OpenSetInvNextInsp(fb::DataSet& dataSet, int invId);
// Maintains the child's municipality history (child id 0 as NULL).
void SetKindKommuneBis(fb::Query& query, int kindId);
// Sums the positions of the kind and sub-kind of the list row for the contract's payer.
void BeiLisYZus(fb::Query& query, int eltId, int kindId, TDateTime datum, int beilisId,
                const QString& posArt, int uPosArt);
// Sums the payer positions of the list row into the row.
void BeiLisGesamt(fb::Query& query, int beilisId);
// Enters a payer's target on the first day of the date's month; the VQ_BEILISX id.
int BeiLisXEintragX(fb::Query& query, int beilisId, int zahlerId, int eltId, int kindId,
                    TDateTime datum, const QString& posArt, int uPosArt, Currency soll);
// Writes the month of a contract day-exactly; the VQ_BEILIS id of that month.
int BVTagGenau(fb::Query& query, int kitaId, int eltId, int kindId, int kindHisId, int beitragId,
               int beitabId, TDateTime monatsbeginn, Currency beitrag, Currency essengeld,
               bool essengeldAusVertrag, double faktorTagGenau);
