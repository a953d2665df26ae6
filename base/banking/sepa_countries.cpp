/*
 * Holds the fixed table of SEPA countries and answers whether a country code is in it. The BIC
 * tests rely on this answer, so adding or removing a row changes which BICs they accept.
 */
#include "base/banking/sepa_countries.h"

#include <algorithm>

namespace {

// Sorted by German country name, which the lookup does not depend on. The IBAN length counts the
// whole IBAN with country code and check digits: Germany's 22 are 2 + 2 + 8 for the bank code + 10
// for the account.
constexpr TSEPA_Laender_Record laender[] = {
    {u"Belgien", u"Euro", u"EUR", u"BE", 16},
    {u"Bulgarien", u"Bulgarischer Lew", u"BGN", u"BG", 22},
    {u"Dänemark", u"Dänische Krone", u"DKK", u"DK", 18},
    {u"Deutschland", u"Euro", u"EUR", u"DE", 22},
    {u"Estland", u"Euro", u"EUR", u"EE", 20},
    {u"Finnland", u"Euro", u"EUR", u"FI", 18},
    {u"Frankreich", u"Euro", u"EUR", u"FR", 27},
    {u"Griechenland", u"Euro", u"EUR", u"GR", 27},
    {u"Großbritannien", u"Britisches Pfund Sterling", u"GBP", u"GB", 22},
    {u"Irland", u"Euro", u"EUR", u"IE", 22},
    {u"Island", u"Isländische Krone", u"ISK", u"IS", 26},
    {u"Italien", u"Euro", u"EUR", u"IT", 27},
    {u"Kroatien", u"Kroatische Kuna", u"HRK", u"HR", 21},
    {u"Lettland", u"Euro", u"EUR", u"LV", 21},
    {u"Liechtenstein", u"Schweizer Franken", u"CHF", u"LI", 21},
    {u"Litauen", u"Litauischer Litas", u"LTL", u"LT", 20},
    {u"Luxemburg", u"Euro", u"EUR", u"LU", 20},
    {u"Malta", u"Euro", u"EUR", u"MT", 31},
    {u"Monaco", u"Euro", u"EUR", u"MC", 27},
    {u"Niederlande", u"Euro", u"EUR", u"NL", 18},
    {u"Norwegen", u"Norwegische Krone", u"NOK", u"NO", 15},
    {u"Österreich", u"Euro", u"EUR", u"AT", 20},
    {u"Polen", u"Polnischer Zloty", u"PLN", u"PL", 28},
    {u"Portugal", u"Euro", u"EUR", u"PT", 25},
    {u"Rumänien", u"Neuer Rumänischer Leu", u"RON", u"RO", 24},
    {u"Schweden", u"Schwedische Krone", u"SEK", u"SE", 24},
    {u"Schweiz", u"Schweizer Franken", u"CHF", u"CH", 21},
    {u"Slowakei", u"Euro", u"EUR", u"SK", 24},
    {u"Slowenien", u"Euro", u"EUR", u"SI", 19},
    {u"Spanien", u"Euro", u"EUR", u"ES", 24},
    {u"Tschechische Republik", u"Tschechische Krone", u"CZK", u"CZ", 24},
    {u"Ungarn", u"Ungarischer Forint", u"HUF", u"HU", 28},
    {u"Zypern", u"Euro", u"EUR", u"CY", 28},
};

} // namespace

// The span views a constant table that lives as long as the program, so callers may keep it.
std::span<const TSEPA_Laender_Record> SEPALaender()
{
    return laender;
}

// The whole code must match: "DE" is found, while "de", "DEU" and the empty text are not.
bool IsSEPALaenderCode(const QString& code)
{
    return std::any_of(std::begin(laender), std::end(laender),
                       [&](const auto& land) { return code == QStringView(land.LaenderCode); });
}
