#pragma once

#include "base/currency.h"
#include "base/dates/date_time.h"
#include "base/fb/data_set.h"
#include "base/fb/query.h"

#include <QObject>
#include <QString>
#include <vector>

class TDatenbank;
class TdmFast;
class TdmGetKind;
class TdmOT;

// Meal money and extra hours: day rows from attendance, month rows per price, and the positions
// of the monthly contribution lists with their split between the payers of the child. Every
// operation runs on the caller's query (and dataset) in the caller's transaction; nothing here
// commits.
class TdmPreiseOT : public QObject
{
public:
    TdmPreiseOT(TDatenbank& datenbank, TdmFast& fast, TdmGetKind& getKind, TdmOT& ot,
                QObject* owner = nullptr);

    // Person kind "K" (child) or "M" (staff); any other kind gives 0 and writes nothing. The
    // meal money of the attendance days written.
    Currency CalcEssengeld(fb::DataSet& dataSet, fb::Query& query, const QString& personArt,
                           int personId, TDateTime from, TDateTime to);
    // Over the person's whole attendance.
    Currency CalcEssengeldGesamt(fb::DataSet& dataSet, fb::Query& query, const QString& personArt,
                                 int personId);
    // The price of the newest history row that began on or before the date, else the base price.
    Currency GetPreis(fb::Query& query, int preisId, TDateTime date);
    // The month rows of VQ_EGEINGABE from the day rows; source 1 child, 3 staff address.
    void BuildEGEingabeMonat(fb::Query& query, int quelle, TDateTime month, int personId);

    void WriteEssengeldAusAnwesenheit(fb::Query& query, int kindId, int uPosArt, Currency betrag,
                                      TDateTime date);
    void WriteEssengeldAusEingabe(fb::Query& query, int kindId, int uPosArt, Currency betrag,
                                  TDateTime date);
    void WriteVerpflegung(fb::Query& query, int kindId, int uPosArt, const QString& text,
                          const QString& quelle, Currency betrag, TDateTime date);
    void WriteZusatzstundenAusEingabe(fb::Query& query, int kindId, int uPosArt, Currency betrag,
                                      TDateTime date);
    // One list position of the child's list of the month, then its payer split.
    void WritePosition(fb::Query& query, int kindId, int quelleId, const QString& text,
                       const QString& quelle, int uPosArt, const QString& posArt, Currency betrag,
                       TDateTime date);
    void SplitZahler(fb::Query& query, int beilisId, int uPosArt, const QString& posArt,
                     TDateTime date, int kindId, int eltId);
    // Only for meal money ("V"); false for any other kind.
    bool SplitZahlerAlle(fb::Query& query, int kindId, int uPosArt, const QString& posArt);
    bool CalcZusatzvertraege(fb::Query& query, int kindId);

private:
    struct Regel
    {
        TDateTime von;
        TDateTime bis; // 0: open end
        Currency betrag;
        QString wofuer;
        int zahlerId = 0;
        int uPosArt = 0;
        QString calcModus;
    };
    struct Aufteilung
    {
        int beilisId = 0;
        int uPosArt = 0;
        QString posArt;
        int kindId = 0;
        int eltId = 0;
        std::vector<Regel> regeln;
    };

    struct EGEingabeQueries;
    void buildEGEingabeMonat(EGEingabeQueries& queries, int quelle, TDateTime month, int personId);
    Currency calcEssengeldPerson(fb::Query& query, bool kind, int personId, TDateTime from,
                                 TDateTime to);
    void splitZahlerMonat(fb::Query& query, const Aufteilung& a, int anzahl, Currency einzel,
                          int preisId, TDateTime date);
    void splitZahlerTaggenau(fb::Query& query, const Aufteilung& a, TDateTime date);
    // The first rule of the modes valid on the day, or nullptr.
    static const Regel* findRegel(const Aufteilung& a, TDateTime day, QLatin1StringView modes);
    int standardZahler(const Aufteilung& a, TDateTime day);
    void writeZahlerAnteil(fb::Query& query, const Aufteilung& a, int preisId, int anzahl,
                           Currency betrag, TDateTime date, int zahlerId);

    TDatenbank& db_;
    TdmFast& fast_;
    TdmGetKind& getKind_;
    TdmOT& ot_;
};

// The meal-money module, created on first use.
TdmPreiseOT* dmPreiseOT();
