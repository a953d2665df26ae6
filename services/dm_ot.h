#pragma once

#include "base/currency.h"
#include "base/dates/date_time.h"
#include "base/fb/data_set.h"
#include "base/fb/query.h"
#include "database/par_rows.h"
#include "services/fees/payment_checks.h"
#include "services/fees/yearly_fee_target.h"

#include <QObject>
#include <QString>

// The database operations that several parts of the program share. Every operation runs on the
// query (and, where it walks rows, the dataset) that the caller passes, bound to the caller's
// transaction; none starts, commits or rolls back a transaction, and each may leave the query
// with other SQL, parameters and position than it had.
class TdmOT : public QObject
{
    Q_OBJECT

public:
    explicit TdmOT(QObject* owner = nullptr);

    // Settings rows of VQ_PAR, read and written directly: the settings store's copy is neither
    // read nor updated, and a read never inserts.
    // Value := default; with a name that is not blank, the stored value (empty for NULL) when
    // the row exists.
    void GetPar(fb::Query& query, const QString& name, QString& value, const QString& defaultValue);
    // 0 when missing, empty or no number.
    int GetParInt(fb::Query& query, const QString& name);
    // 0 when missing, empty or no date.
    TDateTime GetParDate(fb::Query& query, const QString& name);
    // "J", "JA", "TRUE", "WAHR" and "N", "NEIN", "FALSE", "FALSCH" in any case; the default for
    // anything else.
    bool GetParBool(fb::Query& query, const QString& name, bool defaultValue);
    // Inserts the name, or updates its row when the value differs after trimming.
    void SetPar(fb::Query& query, const QString& name, const QString& value);
    void SetParInt(fb::Query& query, const QString& name, int value);
    // "Ja" or "Nein".
    void SetParBool(fb::Query& query, const QString& name, bool value);

    // Writes a dated setting from the date on (01.01.1990 for date 0) through the procedure,
    // which decides between insert and update; the id of the VQ_PARHIS row.
    int SetParHisInt(fb::Query& query, int kind, int value, TDateTime validFrom);

    // The lowest id of the code entry of the title with exactly this short text; the entry is
    // inserted when there is none. The query is closed at the end.
    int FindOrAddUnivers(fb::Query& query, int titelId, const QString& bezeichnung,
                         const QString& kurz);

    // Gives every user a row of their own of the setting with its current value, unless the
    // user has one already or the value is blank.
    void CopyParToUsers(fb::DataSet& dataSet, fb::Query& query, const QString& name);
    // The template choices of the child forms, for every user.
    void CopyKindVorlagenToUsers(fb::DataSet& dataSet, fb::Query& query);

    // The operations below are kept in their own headers; these forward to them.
    int ImportDruckvorlagenDir(fb::DataSet& dataSet, fb::Query& query, const QString& filter,
                               bool showList, const QString& folder);
    int ImportStandardDruckvorlagen(fb::DataSet& dataSet, fb::Query& query,
                                    const QString& subFolder);
    int ReimportDruckvorlage(fb::DataSet& dataSet, fb::Query& query, const QString& fileName,
                             const QString& subFolder);

    void NewPersonenkonto(int formatMode, const QString& maske, QString& konto, int gruppierung,
                          int bis, int von);
    void FormatPersonenkonto(int formatMode, qint64 number, QString& text, int gruppierung,
                             const QString& maske);

    bool AdrKurzExists(fb::Query& query, const QString& kurz, bool showMessage, const QString& art,
                       int ownId);
    bool BLZExists(fb::Query& query, const QString& blz, bool showMessage, int ownId);
    bool BankNameExists(fb::Query& query, const QString& kurz, bool showMessage, int ownId);

    int AddAdresse(fb::Query& query, const QString& art, const QString& kurz);
    int GetMaxAdrId(fb::Query& query, const QString& art);
    void GrantRechtAllUsers(fb::DataSet& dataSet, fb::Query& query, int rechtId);
    void FillKindKommune(fb::DataSet& dataSet, fb::Query& query, bool showProgress);
    int SetWiedervorlage(fb::DataSet& dataSet, fb::Query& query, const QString& bemerkung,
                         int grund, TDateTime datum, int fuerWenId, const QString& art);
    void AddHamburgBeitragsarten(fb::Query& query, int ortId, Currency betrag, int beiOrtId);
    int AddDemoUnfall(fb::Query& query, int mitId);

    int AddSchicht(fb::Query& query, int kitaId, int gruppeId, const QString& kurz,
                   const QString& vonHHMM);
    void SetMitSchicht(fb::Query& query, int mitId, TDateTime datum, int schichtId);
    void DistributeSollMinuten(fb::Query& query, int mitId, TDateTime datum);

    int PlatzkostenArtId(const QString& code);
    Currency GetBeiOrtVBetrag(fb::Query& query, int beiOrtId, int artId);
    void SetBeiOrtVBetrag(fb::Query& query, int beiOrtId, Currency betrag, int artId);
    void WriteBeiOrtVStandard(fb::Query& query, int beiOrtId);
    Currency GetPlatzkostenBetreuung(fb::Query& query, int beiOrtId, const QString& lage,
                                     TDateTime geburt, int staBerlin, TDateTime monat);
    Currency GetPlatzkostenIntegration(fb::Query& query, int beiOrtId, int behinderungB,
                                       int behinderungA, bool historie, const QString& lage,
                                       int kindId, TDateTime monat);
    Currency GetPlatzkostenQM(fb::Query& query, int beiOrtId, const QString& lage);
    void CheckKommunalanteilBeginn(bool mitKommunalanteil, TDateTime beginntAm);
    void WriteBerlinPositionen(fb::Query& query, int kindHisId, int beiLisId, int tage,
                               int behinderungB, int behinderungA, bool historie,
                               Currency elternBeitrag, TDateTime monatsBeginn);

    using TSEPAPruefung = payment_checks::TSEPAPruefung;
    void CheckSEPAZahlerDaten(fb::Query& query, const TSEPAPruefung& pruefung, QString& meldung);
    using TMahngebuehrToDTARecord = payment_checks::TMahngebuehrToDTARecord;
    Currency MahngebuehrToDTA(fb::Query& query, fb::Query& query2, int& beiLisEId,
                              const TMahngebuehrToDTARecord& record);
    void GetMicosKitaList(fb::Query& query, int lauf, QString& text);
    void FillQivIBAN(fb::DataSet& dataSet, fb::Query& query);

    void NewQivBelegNummer(fb::Query& query, int mode, int format, int accountId, TDateTime date,
                           QString& number);

    bool CreateKindJahressoll(fb::DataSet& dataSet, fb::Query& query, TDateTime ende,
                              TDateTime start, int kindId);
    bool CreateKindJahressollAktuell(fb::DataSet& dataSet, fb::Query& query, int kindId);
    void CleanupBeiLis(fb::Query& query, int kindId);
    void SetFeeTargetModules(TdmFast* fast, TdmPreiseOT* preise);

private:
    // Settings are read inside the loops of fee runs: the statements stay prepared.
    ParRows& parRows(fb::Query& query);

    YearlyFeeTarget feeTarget_;
    ParRows parRows_;
};

// The shared operations, created on first use.
TdmOT* dmOT();
