#pragma once

#include <QString>
#include <span>

// The countries of the SEPA area with their currency and IBAN length.

struct TSEPA_Laender_Record
{
    const char16_t* Land;
    const char16_t* Waehrung;
    const char16_t* WaehrungsCode;
    const char16_t* LaenderCode;
    int IbanLaenge;
};

std::span<const TSEPA_Laender_Record> SEPALaender();
// Compared case-sensitively with the two-letter country codes of the table.
bool IsSEPALaenderCode(const QString& code);
