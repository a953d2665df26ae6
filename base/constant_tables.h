#pragma once

#include "base/currency.h"

#include <QString>
#include <span>

// The program's fixed vocabularies. Their codes are stored in the database, so rows, order and
// codes never change; lookups by code scan in stored order and take the first match.

struct TAdressart_Record
{
    QChar code;
    QString caption;
};

struct TIntCaption_Record
{
    int code;
    QString caption;
};

struct TCharCaption_Record
{
    QChar code;
    QString caption;
};

struct TDruckpfadeFastReport_Record
{
    QString folderKey;
    QString caption;
};

struct TRegionalisierung_Record
{
    int id;
    QString code;
    QString name;
};

struct THamburger_Beitragsart_Record
{
    QChar careKind;   // U crèche, K kindergarten, H after-school care
    QString careCode; // padded with blanks to 10 characters
    QString caption;
    Currency hours;
    double rateFactor;
    double secondFactor;
};

struct TMV_Schluessel_Record
{
    QString key;
    QString caption;
};

struct TUniversTitelRecord
{
    int id = 0;
    QString caption; // area, ": ", title
    QString keyWord;
};

struct TUniversKurzNichtAenderbarRecord
{
    int titelId;
    QString kurz;
};

using TWVuser_EreignisRec = TIntCaption_Record;
using TWVuser_VorNachRec = TIntCaption_Record;
using TWVuser_EinheitRec = TIntCaption_Record;
using TQivBelegNummernModus_Record = TIntCaption_Record;
using TQivBelegNummernFormat_Record = TIntCaption_Record;
using TDiRechRechnungsnummernModus_Record = TIntCaption_Record;
using TDiRechRechnungsnummernFormat_Record = TIntCaption_Record;
using TLogbuch_Record = TIntCaption_Record;
using TBV_BeizahlCalcModus_Record = TCharCaption_Record;
using TBV_BeitabCalcModus_Record = TCharCaption_Record;
using TALTEVERTRAEGEMODUS_Record = TIntCaption_Record;
using TBV_CalcModus_Record = TIntCaption_Record;
using TSepaMandatsreferenz_Modus_Record = TIntCaption_Record;
using TParHis_Art_Record = TIntCaption_Record;
using TSTATK_Record = TIntCaption_Record;

// The database tables in generator order; VQ_AUTOBVAKTENZ names a counter, not a table.
std::span<const QString> QuyTableNames();

std::span<const TAdressart_Record> Adressarten();
std::span<const TWVuser_EreignisRec> WVuserEreignisse();
std::span<const TWVuser_VorNachRec> WVuserVorNach();
std::span<const TWVuser_EinheitRec> WVuserEinheiten();
std::span<const TDruckpfadeFastReport_Record> DruckpfadeFastReport();
std::span<const TQivBelegNummernModus_Record> QivBelegNummernModi();
std::span<const TQivBelegNummernFormat_Record> QivBelegNummernFormate();
std::span<const TDiRechRechnungsnummernModus_Record> DiRechRechnungsnummernModi();
std::span<const TDiRechRechnungsnummernFormat_Record> DiRechRechnungsnummernFormate();
std::span<const TRegionalisierung_Record> Regionalisierungen();
std::span<const TLogbuch_Record> LogbuchCodes();
std::span<const TBV_BeizahlCalcModus_Record> BeizahlCalcModi();
std::span<const TBV_BeitabCalcModus_Record> BeitabCalcModi();
std::span<const TBV_CalcModus_Record> BVCalcModi();
std::span<const TALTEVERTRAEGEMODUS_Record> AlteVertraegeModi();
std::span<const TSepaMandatsreferenz_Modus_Record> SepaMandatsreferenzModi();
std::span<const TParHis_Art_Record> ParHisArten();
std::span<const TSTATK_Record> StatkDimensionen();
std::span<const THamburger_Beitragsart_Record> HamburgerBeitragsarten();
// Staff qualification keys of the Mecklenburg-Vorpommern report: pedagogical and other staff.
std::span<const TMV_Schluessel_Record> MVSchluesselPaedagogisch();
std::span<const TMV_Schluessel_Record> MVSchluesselSonstige();
std::span<const TUniversTitelRecord> UniversTitel();
std::span<const TUniversKurzNichtAenderbarRecord> UniversKurzNichtAenderbar();

// Lookups over the tables.
int RegionalisierungIdByCode(const QString& code, int defaultId);
QString RegionalisierungNameById(int id);
int RegionalisierungIdToBundesland(int id);
QString EssengeldModusText(int mode);
bool IsPosArtVGH(const QString& posArt);
TUniversTitelRecord UniversTitelRecordById(int id);
QString UniversTitelText(int id);

// Statements on the settings table with the parameters :ID, :NAME and :WERT; ParRows runs them.
QString ParSelectSql();
QString ParUpdateSql();
QString ParInsertSql();
