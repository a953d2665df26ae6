#pragma once

#include "base/currency.h"
#include "base/dates/date_time.h"
#include "base/fb/data_set.h"
#include "base/fb/query.h"

#include <QString>

// Payments: the check of a payer's bank and mandate data, dunning fees taken into a payment run,
// and the bank details the runs and cash books need. Every operation runs on the caller's
// queries and transaction.
namespace payment_checks {

// What CheckSEPAZahlerDaten checks (query on the VQ_ADR row).
struct TSEPAPruefung
{
    bool blzKonto = false;
    bool bic = false;
    bool iban = false;
    bool mandatDatum = false;
    bool mandatReferenz = false;
    bool personenkonto = false;
    bool ohneBICBeiDE = false;
};
void CheckSEPAZahlerDaten(fb::Query& query, const TSEPAPruefung& pruefung, QString& meldung);

struct TMahngebuehrToDTARecord
{
    int dtaId = 0;
    TDateTime datum;
    int zahlerId = 0;
    TDateTime stichtag;
    int kitaId = 0;
    // Booking number and text of a payment entry made for the fees; the fee's text without one.
    QString beleg;
    QString bez;
};
// Takes the payer's open dunning fees into the run; entryId 0 inserts the payment entry.
Currency MahngebuehrToDTA(fb::Query& query, fb::Query& query2, int& beiLisEId,
                          const TMahngebuehrToDTARecord& record);
void GetMicosKitaList(fb::Query& query, int lauf, QString& text);
void FillQivIBAN(fb::DataSet& dataSet, fb::Query& query);

} // namespace payment_checks
