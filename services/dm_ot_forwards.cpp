// The operations of TdmOT that live in headers of their own, under their usual names.
#include "services/dm_ot.h"
#include "services/duplicate_checks.h"
#include "services/fees/berlin_platzkosten.h"
#include "services/fees/personenkonto.h"
#include "services/qiv_voucher_numbers.h"
#include "services/record_operations.h"
#include "services/shifts.h"

// The namespace in front of the name is needed here and in the forwards below: the bare name would
// find the method itself and call it again. The account comes back in konto. The upper bound bis
// stands before von, and as both are int, swapped arguments would still compile.
void TdmOT::NewPersonenkonto(int formatMode, const QString& maske, QString& konto, int gruppierung,
                             int bis, int von)
{
    person_accounts::NewPersonenkonto(formatMode, maske, konto, gruppierung, bis, von);
}

// The number is 64 bits wide, so long account numbers must not be squeezed through an int on the
// way here. The result comes back in text.
void TdmOT::FormatPersonenkonto(int formatMode, qint64 number, QString& text, int gruppierung,
                                const QString& maske)
{
    person_accounts::FormatPersonenkonto(formatMode, number, text, gruppierung, maske);
}

// The last argument is the id of the caller's own record, and showMessage stands before art.
bool TdmOT::AdrKurzExists(fb::Query& query, const QString& kurz, bool showMessage,
                          const QString& art, int ownId)
{
    return duplicate_checks::AdrKurzExists(query, kurz, showMessage, art, ownId);
}

// Same order of arguments as BankNameExists, and both take a QString first, so only the name tells
// a bank code check from a name check.
bool TdmOT::BLZExists(fb::Query& query, const QString& blz, bool showMessage, int ownId)
{
    return duplicate_checks::BLZExists(query, blz, showMessage, ownId);
}

bool TdmOT::BankNameExists(fb::Query& query, const QString& kurz, bool showMessage, int ownId)
{
    return duplicate_checks::BankNameExists(query, kurz, showMessage, ownId);
}

// The kind of address comes before its short name; both are QString, so the compiler would not
// notice an exchange.
int TdmOT::AddAdresse(fb::Query& query, const QString& art, const QString& kurz)
{
    return record_operations::AddAdresse(query, art, kurz);
}

int TdmOT::GetMaxAdrId(fb::Query& query, const QString& art)
{
    return record_operations::GetMaxAdrId(query, art);
}

// Dataset and query are separate objects, both passed on by reference, and neither should hold
// rows the caller still needs.
void TdmOT::GrantRechtAllUsers(fb::DataSet& dataSet, fb::Query& query, int rechtId)
{
    record_operations::GrantRechtAllUsers(dataSet, query, rechtId);
}

void TdmOT::FillKindKommune(fb::DataSet& dataSet, fb::Query& query, bool showProgress)
{
    record_operations::FillKindKommune(dataSet, query, showProgress);
}

// The int before the date is grund and the one after it is fuerWenId; art comes last, far from the
// other text.
int TdmOT::SetWiedervorlage(fb::DataSet& dataSet, fb::Query& query, const QString& bemerkung,
                            int grund, TDateTime datum, int fuerWenId, const QString& art)
{
    return record_operations::SetWiedervorlage(dataSet, query, bemerkung, grund, datum, fuerWenId,
                                               art);
}

// The amount stands between the two ids, ortId first and beiOrtId last.
void TdmOT::AddHamburgBeitragsarten(fb::Query& query, int ortId, Currency betrag, int beiOrtId)
{
    record_operations::AddHamburgBeitragsarten(query, ortId, betrag, beiOrtId);
}

int TdmOT::AddDemoUnfall(fb::Query& query, int mitId)
{
    return record_operations::AddDemoUnfall(query, mitId);
}

// Two ids and then two texts of equal types: the order kitaId, gruppeId, kurz, vonHHMM has to be
// kept by hand.
int TdmOT::AddSchicht(fb::Query& query, int kitaId, int gruppeId, const QString& kurz,
                      const QString& vonHHMM)
{
    return shifts::AddSchicht(query, kitaId, gruppeId, kurz, vonHHMM);
}

// The date separates the two ids, the staff member first and the shift last.
void TdmOT::SetMitSchicht(fb::Query& query, int mitId, TDateTime datum, int schichtId)
{
    shifts::SetMitSchicht(query, mitId, datum, schichtId);
}

void TdmOT::DistributeSollMinuten(fb::Query& query, int mitId, TDateTime datum)
{
    shifts::DistributeSollMinuten(query, mitId, datum);
}

// Takes no query, so it can be called between two steps of a caller's query without disturbing it.
int TdmOT::PlatzkostenArtId(const QString& code)
{
    return berlin_place_costs::PlatzkostenArtId(code);
}

Currency TdmOT::GetBeiOrtVBetrag(fb::Query& query, int beiOrtId, int artId)
{
    return berlin_place_costs::GetBeiOrtVBetrag(query, beiOrtId, artId);
}

// The amount comes before artId, so this is not the argument list of GetBeiOrtVBetrag with an
// amount added at the end.
void TdmOT::SetBeiOrtVBetrag(fb::Query& query, int beiOrtId, Currency betrag, int artId)
{
    berlin_place_costs::SetBeiOrtVBetrag(query, beiOrtId, betrag, artId);
}

void TdmOT::WriteBeiOrtVStandard(fb::Query& query, int beiOrtId)
{
    berlin_place_costs::WriteBeiOrtVStandard(query, beiOrtId);
}

// The birth date and the month are both TDateTime, with staBerlin between them.
Currency TdmOT::GetPlatzkostenBetreuung(fb::Query& query, int beiOrtId, const QString& lage,
                                        TDateTime geburt, int staBerlin, TDateTime monat)
{
    return berlin_place_costs::GetPlatzkostenBetreuung(query, beiOrtId, lage, geburt, staBerlin,
                                                       monat);
}

// behinderungB comes before behinderungA, here and in WriteBerlinPositionen. Both are int, so an
// exchange would pass the compiler unnoticed.
Currency TdmOT::GetPlatzkostenIntegration(fb::Query& query, int beiOrtId, int behinderungB,
                                          int behinderungA, bool historie, const QString& lage,
                                          int kindId, TDateTime monat)
{
    return berlin_place_costs::GetPlatzkostenIntegration(
        query, beiOrtId, behinderungB, behinderungA, historie, lage, kindId, monat);
}

Currency TdmOT::GetPlatzkostenQM(fb::Query& query, int beiOrtId, const QString& lage)
{
    return berlin_place_costs::GetPlatzkostenQM(query, beiOrtId, lage);
}

// Has neither a query nor a return value, so the caller gets nothing back to test.
void TdmOT::CheckKommunalanteilBeginn(bool mitKommunalanteil, TDateTime beginntAm)
{
    berlin_place_costs::CheckKommunalanteilBeginn(mitKommunalanteil, beginntAm);
}

// The first four arguments after the query that follow each other as int are kindHisId, beiLisId,
// tage and behinderungB; check each position when a call is changed.
void TdmOT::WriteBerlinPositionen(fb::Query& query, int kindHisId, int beiLisId, int tage,
                                  int behinderungB, int behinderungA, bool historie,
                                  Currency elternBeitrag, TDateTime monatsBeginn)
{
    berlin_place_costs::WriteBerlinPositionen(query, kindHisId, beiLisId, tage, behinderungB,
                                              behinderungA, historie, elternBeitrag, monatsBeginn);
}

// The outcome is in meldung, as there is no return value to test.
void TdmOT::CheckSEPAZahlerDaten(fb::Query& query, const TSEPAPruefung& pruefung, QString& meldung)
{
    payment_checks::CheckSEPAZahlerDaten(query, pruefung, meldung);
}

// There are two results: the returned amount and beiLisEId, which is a reference and may come back
// changed.
Currency TdmOT::MahngebuehrToDTA(fb::Query& query, fb::Query& query2, int& beiLisEId,
                                 const TMahngebuehrToDTARecord& record)
{
    return payment_checks::MahngebuehrToDTA(query, query2, beiLisEId, record);
}

void TdmOT::GetMicosKitaList(fb::Query& query, int lauf, QString& text)
{
    payment_checks::GetMicosKitaList(query, lauf, text);
}

void TdmOT::FillQivIBAN(fb::DataSet& dataSet, fb::Query& query)
{
    payment_checks::FillQivIBAN(dataSet, query);
}

// The number comes back through the last argument; mode, format and accountId are all int and must
// stay in this order.
void TdmOT::NewQivBelegNummer(fb::Query& query, int mode, int format, int accountId, TDateTime date,
                              QString& number)
{
    voucher_numbers::NewQivBelegNummer(query, mode, format, accountId, date, number);
}

// From here on the calls go to the member feeTarget_ instead of free functions, so they share
// state for as long as this object lives. The end date stands before the start date.
bool TdmOT::CreateKindJahressoll(fb::DataSet& dataSet, fb::Query& query, TDateTime ende,
                                 TDateTime start, int kindId)
{
    return feeTarget_.CreateKindJahressoll(dataSet, query, ende, start, kindId);
}

// No dates are passed, so the caller has no say in the period.
bool TdmOT::CreateKindJahressollAktuell(fb::DataSet& dataSet, fb::Query& query, int kindId)
{
    return feeTarget_.CreateKindJahressollAktuell(dataSet, query, kindId);
}

void TdmOT::CleanupBeiLis(fb::Query& query, int kindId)
{
    feeTarget_.CleanupBeiLis(query, kindId);
}

// Both pointers go to the same feeTarget_ that the three methods above use. As dmOT() hands out
// one shared object, modules set through it count for all its callers.
void TdmOT::SetFeeTargetModules(TdmFast* fast, TdmPreiseOT* preise)
{
    feeTarget_.SetFeeTargetModules(fast, preise);
}
