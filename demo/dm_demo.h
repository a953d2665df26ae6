#pragma once

#include "base/currency.h"
#include "base/dates/date_time.h"
#include "base/fb/data_set.h"
#include "base/fb/query.h"
#include "base/fb/transaction.h"
#include "demo/demo_row.h"
#include "demo/demo_scenarios.h"
#include "framework/forms/quy_tacho.h"

#include <QList>
#include <QObject>
#include <QString>
#include <memory>

class TQuyKeyComboBox;
class Td_FormSL;
struct TDTARecord;

// The base of every demo generator: it clears the database, lets the scenario of a module write
// its data (CreateScenario), computes fees, meal money and payments, imports the standard print
// templates and marks the database as installed with that scenario. Scenario dates are written
// in a fixed year and moved into the program's year; names and addresses come from the demo
// pools. The writers never commit; each setting write commits everything written so far.
// The generator's state lives as long as the instance and carries over between generations.
class TdmDemo : public QObject
{
public:
    explicit TdmDemo(QObject* owner = nullptr);
    ~TdmDemo() override;

    fb::Transaction tr;
    fb::Query qu;
    fb::Query qu2;
    fb::Query qu3;
    fb::DataSet dt;
    fb::DataSet dt2;
    TQuyTacho tacho;

    // The full sequence, from a cleared database; true when the data were created.
    bool CreateDemoData(const TDemodaten_Record& scenario);
    // Adds the scenario's data to what is there.
    bool CreateSupplementaryData(const TDemodaten_Record& scenario);
    void BuildDemoDatabase();
    void BuildSupplementaryData();

    // The first user address, "Demo Bearbeiter" when there is none; it becomes the current user.
    int EnsureDemoBearbeiter();
    // Books every payer's open contributions up to the end of the month before the program
    // month as paid.
    void PayContributions();
    void CalcMealMoney();
    void RunDemoInfomaLauf();
    void RunDemoMPSBTSNLauf();
    void SetMitBezahlung(bool on) { mitBezahlung_ = on; }
    void SetEssengeldMitarbeiter(int mode);
    // False, after telling the user, when extra contracts have no positions.
    bool CheckKindZus();

    // The scenarios of the list, selecting the one installed last.
    void FillScenarioList(TQuyKeyComboBox& box);

    // Dates. A frame date is written in the scenario's year and moved by the month shift.
    void _SetDemoDatum(const QString& text, bool noShift);
    TDateTime _StrToDemoDate(const QString& text);
    QString DemoDateToStr(TDateTime date) const;
    bool IsBeforeYearEnd(TDateTime frameDate) const;
    TDateTime RandomWorkdayInMonth(TDateTime date) const;
    TDateTime MonthsBack(int n) const;
    TDateTime MonthEndAfter(int a, int b) const;
    TDateTime RandomGebU() const;
    TDateTime RandomGebK() const;
    TDateTime RandomGebH() const;
    // Care type "U", "K" or "H", blanks and letter case aside.
    TDateTime _Geb(const QString& type) const;
    void _GebVonBis(const QString& type, TDateTime& geb, TDateTime& von, TDateTime& bis) const;
    // Day (n + 1) years before the program date plus 0 .. 364 days.
    TDateTime RandomBirthDate(int n) const;

    // Settings; every write commits the generator's transaction.
    void SetParStr(const QString& name, const QString& text);
    void SetParInt(const QString& name, int value);
    void SetParBool(const QString& name, bool value);
    void SetParDate(const QString& name, TDateTime value);
    void SetParHisInt(int kind, int value, TDateTime validFrom);
    void SetParHisIntText(int kind, int value, const QString& frameDate);
    // Read directly from VQ_PAR: no copy, no default.
    QString GetParText(const QString& name);
    int GetParInt(const QString& name);
    bool GetParBool(const QString& name);

    // Leaves the record as it is for an unknown state.
    void GetBundesland(int state, TDemodatenBundesland_Record& row) const;
    int NextArzt();
    int NextKrankenkasse();
    int NextAnmeldekriterium();
    int NextKindKriterium();

    // The settings, value lists, prices and reference addresses every scenario starts from.
    bool SetStandardParameters(int state);

    // Writers.
    // Finds the address of the kind and short name, or inserts it with demo data.
    int InsertAdr(const QString& art, const QString& kurz, const QString& plz = QString(),
                  const QString& ort = QString(), const QString& str = QString());
    int EnsureEigeneAdresse();
    int GetOrInsertUnivers(int titelId, const QString& kurz, const QString& bez);
    int EnsureKalSta(const QString& status, const QString& art, const QString& kurz);
    int InsertPreis(const QString& kurz, const QString& bez1, Currency preis, int wofuer,
                    const QString& einheit, const QString& bez2, int uPosArt);
    int _GetRolle_SuperUser();
    void SetAdrStr(int adrId, const char* field, int maxLength, const QString& text);
    void SetAdrInt(int adrId, const char* field, int value);
    void SetKalStaInt(int kalStaId, const char* field, int value);
    void SetAdrBank(int adrId, const QString& zahlArt);
    static QString ConcatName(const QString& surname, const QString& firstName);
    static QString DemoEmail(const QString& name);

    // Users, cash books and notes of the cash-book program.
    // The user address of the short name, inserted with the role when missing.
    int EnsureBenutzer(const QString& kurz, int rolleId);
    int InsertRolle(const QString& kurz);
    // Nothing when either id is 0 or the pair exists.
    void AddRollenRecht(int rolleId, int rechtId);
    int InsertQiv(int bearbeiterId, const QString& art, const QString& kurz, int erfasstVon);
    int InsertQivKat(const QString& kurz, const QString& bez, int erfasstVon);
    int InsertQivKst(const QString& kurz, const QString& bez, int erfasstVon);
    int InsertQivProjekt(int oberId, const QString& kurz, int erfasstVon, const QString& bez);
    int InsertNotiz(int bearbeiterId, int vaterId, const QString& text);
    // The chief cashier and the two editors with their roles; the chief becomes the current
    // user when there is none.
    bool CreateQivUsers(int& chef, int& bearbeiter1, int& bearbeiter2);
    int InsertQivEA(int qivId, int katId, int projektId, int erfasstVon, const QString& text,
                    Currency betrag, TDateTime datum, int zahlerId, int kstId);
    int InsertQivEAText(int qivId, int katId, int projektId, int erfasstVon, const QString& text,
                        Currency betrag, const QString& frameDate, int zahlerId, int kstId);
    // One entry on a random workday of every month from the start's month up to the end date.
    void InsertQivEAMonthly(int qivId, int katId, int erfasstVon, const QString& text,
                            Currency betrag, TDateTime ende, const QString& startFrameDate,
                            int zahlerId, int kstId);
    int InsertQivBudget(int katId, const QString& frameDate, Currency betrag);
    int InsertProjekte(int qivId, int katId, const QString& raum, int kstId);
    void RenumberBelege(int qivId, const QString& prefix);
    void InsertQivStatKategorien(const QList<int>& kategorien);
    void InsertQivStatKostenstellen(const QList<int>& kostenstellen);
    // quelle 21 a category, 22 a cost centre; another kind is an internal error.
    int InsertQivStatX(int statId, int vaterId, const QString& text, int quelleId, int quelle,
                       int lfdNr, int ebene);
    bool CreateQivDemo1();
    bool CreateQivDemo2();
    bool CreateNotizenDemo();
    bool InsertNotizTree(int bearbeiterId);

    // The real payment and export runs, driven as a user would; failures pass on.
    void RunDemoSEPALauf(int kitaId, bool lastschrift, TDateTime laufdatum, TDateTime von,
                         TDateTime bis);
    void RunDemoSEPALaufDefault(int kitaId, TDateTime laufdatum, TDateTime von, TDateTime bis);
    void RunDemoDTALauf(TDTARecord& record, int kitaId, TDateTime laufdatum, TDateTime von,
                        TDateTime bis);
    void RunDemoDTALastschrift(int kitaId, TDateTime laufdatum, TDateTime von, TDateTime bis);
    void RunDemoDTAGutschrift(int kitaId, TDateTime laufdatum, TDateTime von, TDateTime bis);
    void RunDemoMicosLauf(bool testlauf, TDateTime bis);

    // State the scenarios and tests read.
    const TDemodaten_Record& Scenario() const { return scenario_; }
    int CurrentUser() const { return currentUser_; }
    int State() const { return state_; }
    int MonthShift() const { return monthShift_; }
    TDateTime WindowStart() const { return windowStart_; }
    TDateTime WindowEnd() const { return windowEnd_; }

protected:
    // The scenario's own data; false makes the generation fail.
    virtual bool CreateScenario(const TDemodaten_Record& scenario);
    virtual bool AfterScenario(const TDemodaten_Record& scenario);

    DemoRowWriter& rows() { return rows_; }

private:
    // Starts over from the fixed seed when there is one; false for a bad seed switch.
    bool startGeneration();
    void resetCounters();
    bool cancelled() const { return tacho.Cancelled(); }
    // The failure message of the generation; ends it.
    void fail();
    void runScenarioStep(bool (TdmDemo::*step)(const TDemodaten_Record&));
    void markInstalled();
    void markBackup();
    void createYearlyTargets();
    void setCurrentUser(int id);
    int nextRound(int& counter, int limit);
    void updateField(const QString& table, const char* field, int id, const fb::Value& value);
    int scalarInt(const QString& sql,
                  std::initializer_list<std::pair<const char*, fb::Value>> params = {});
    void standardLists(int step);

    DemoRowWriter rows_;

    // Generation sequence.
    TDemodaten_Record scenario_;
    QString scenarioName_;
    bool success_ = false;
    bool mitBezahlung_ = true;
    int essengeldMitarbeiter_ = 0;
    QString posteingang_;
    int currentUser_ = 0;

    // Dates and settings.
    int state_ = 0;
    int monthShift_ = 0;
    TDateTime referenceYearStart_;
    TDateTime windowStart_;
    TDateTime windowEnd_;
    bool dateSet_ = false;
    bool fillFreeFields_ = false;
    int arzt_ = 1;
    int krankenkasse_ = 1;
    int anmeldekriterium_ = 1;
    int kindKriterium_ = 1;

    // Standard references.
    int eigeneAdresse_ = 0;
    int logbuchId_ = 0;
    int rolleSuperUser_ = 0;
    int famSt_ = 0;
    int schwerpunkt_ = 0;
    int bezirk_ = 0;
    std::array<int, 4> anmeldekriterien_{}; // A1 .. A4
    std::array<int, 4> kindKriterien_{};    // K1 .. K4
    std::array<int, 3> arbeitsstatus_{};    // N, E, B
    std::array<int, 4> arbeitsweisen_{};
    std::array<int, 4> mitKraftArten_{}; // P, W, A, Z
    int staatsang_ = 0;
    int herkunft_ = 0;
    int sprache_ = 0;
    int konfession_ = 0;
    int behinderung_ = 0;
    QString versDurch_;
    std::array<int, 3> aerzte_{};
    std::array<int, 3> krankenkassen_{};
    int zahlerJugendamt_ = 0;
    int zahlerBuT_ = 0;
    int landkreis_ = 0;
    int kommune_ = 0;
    int micosLaufart_ = 0;

    // Cash book and notes.
    int notizArt_ = 0;
    // The protocol window of the demo SEPA runs, made on first use.
    std::unique_ptr<Td_FormSL> sepaProtokoll_;
    int insertQivStat(const QString& kurz, int wofuer);
    int insertQivCode(const QString& table, const QString& kurz, const QString& bez,
                      int erfasstVon);
};
