#pragma once

#include "base/currency.h"
#include "base/date_time.h"
#include "base/fb/data_set.h"
#include "base/fb/query.h"

#include <QObject>
#include <QString>
#include <functional>

class TdmFast;
class TdmPreiseOT;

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

    // The next voucher number of the month of the date: the prefix of the format followed by
    // the highest all-digit number stored after that prefix plus one, at least four digits. Mode
    // 1 counts all cash books, mode 2 only the given one; any other mode is an internal error.
    void NewQivBelegNummer(fb::Query& query, int mode, int format, int accountId, TDateTime date,
                           QString& number);

    // Yearly fee target of a child: its contribution list rebuilt from the contracts for the
    // period, from the first month not yet closed by a payment run on. True when done.
    bool CreateKindJahressoll(fb::DataSet& dataSet, fb::Query& query, TDateTime ende,
                              TDateTime start, int kindId);
    // Up to the end of the current year, or the child's last list month when later.
    bool CreateKindJahressollAktuell(fb::DataSet& dataSet, fb::Query& query, int kindId);
    // Removes the child's list rows that lost their amounts and have no payments.
    void CleanupBeiLis(fb::Query& query, int kindId);
    // The lookup cache and meal-money module the fee target uses; the program's own unless
    // others are set.
    void SetFeeTargetModules(TdmFast* fast, TdmPreiseOT* preise);

    // The Berlin municipal share, installed by its module: the check before a calculation (may
    // raise its message) and the positions of one month (contract, list row, days, disability
    // kinds A and B, dated disabilities, fee, first day of the month).
    static std::function<void(fb::Query&, int)> CheckKommunalanteilBeginnHook;
    static std::function<void(fb::Query&, int, int, int, int, int, bool, Currency, TDateTime)>
        BerlinPositionenHook;

private:
    struct Vertrag;
    struct JahressollPar;
    TdmFast& fast();
    TdmPreiseOT& preise();
    bool CalcJahressoll(fb::DataSet& dataSet, fb::Query& query, TDateTime ende, TDateTime start,
                        int kindId);
    void CalcJahressollMonat(fb::Query& query, const JahressollPar& par, const Vertrag& vertrag,
                             TDateTime from, TDateTime to, bool gap);
    Currency GetBeitragC(fb::Query& query, const JahressollPar& par, const Vertrag& vertrag,
                         int& beitabId, int& artId, bool ohneElthis, int beiortId, int ortId,
                         TDateTime monatsbeginn);
    Currency ProrateByModus(int modus, int aufnahmetag, int tage, double& faktor, bool gap,
                            TDateTime from, TDateTime to, TDateTime naechsterVon, Currency betrag);

    TdmFast* fast_ = nullptr;
    TdmPreiseOT* preise_ = nullptr;
};

// The shared operations, created on first use.
TdmOT* dmOT();
