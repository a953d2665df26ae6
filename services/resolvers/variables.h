#pragma once

#include "base/currency.h"
#include "base/dates/date_time.h"
#include "base/fb/query.h"

#include <QString>

// Numbered variables of an address (VQ_ADR_V), an institution (VQ_KITA_V) and a group
// (VQ_GRUPPEV): one text per owner and kind. Typed variants write integers as decimal text, flags
// as "J"/"N", amounts with the decimal comma and dates as "dd.mm.yyyy". Writing a blank text
// deletes the row. Every routine runs on the caller's query and transaction and commits nothing.

// Kinds that the shared services use themselves.
inline constexpr int kAdrVMitarbeiterFarbe = 51; // display colours of a staff member
inline constexpr int kAdrVTraeger = 61;          // the carrier a user is bound to
inline constexpr int kKitaVBerlinOstWest = 901;  // "O": east Berlin

// The text of the address variable; empty without a row.
void GetAdrV(fb::Query& query, int adrId, QString& text, int art);
// 0 without a row or when the text is no number.
int GetAdrVInt(fb::Query& query, int adrId, int art);
void SetAdrV(fb::Query& query, int adrId, const QString& text, int art);
// 0 is stored as "0".
void SetAdrVInt(fb::Query& query, int adrId, int value, int art);
// Colours as 0x00BBGGRR; BEZ gets both colour names ("background;text;"), MEM stays as it is.
void SetAdrVFarbe(fb::Query& query, int adrId, int textColor, int backgroundColor, int art);
// Sets the staff colours of objectColors() to the display colours of the staff members of the
// institution (of all institutions for 0).
void LoadMitarbeiterFarben(fb::Query& query, int kitaId);

void GetKitaV(fb::Query& query, int kitaId, QString& text, int art);
int GetKitaVInt(fb::Query& query, int kitaId, int defaultValue, int art);
void SetKitaV(fb::Query& query, int kitaId, const QString& text, int art);
void SetKitaVInt(fb::Query& query, int kitaId, int value, int art);
void SetKitaVBool(fb::Query& query, int kitaId, bool value, int art);
void SetKitaVCurr(fb::Query& query, int kitaId, Currency value, int art);
void SetKitaVDate(fb::Query& query, int kitaId, TDateTime value, int art);
// One integer column of VQ_KITA; 0 is written as NULL. The field must be an integer column.
void SetKitaField(fb::Query& query, int kitaId, int value, const QString& fieldName);

// Nothing for group 0.
void SetGruppeV(fb::Query& query, int gruppeId, const QString& text, int art);
void SetGruppeVBool(fb::Query& query, int gruppeId, bool value, int art);
void SetGruppeVCurr(fb::Query& query, int gruppeId, Currency value, int art);

// The institution variables of the demo data (bookkeeping codes and opening hours).
void SetDemoKitaVariablen(fb::Query& query, int kitaId, int nummer);
