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
#include <array>
#include <functional>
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
    // Whether there was meal money or extra hours of children to write.
    bool CalcMealMoney();
    void RunDemoInfomaLauf();
    void RunDemoMPSBTSNLauf();
    void SetMitBezahlung(bool on) { mitBezahlung_ = on; }
    // The institution and group writers then fill the free text fields too.
    void SetFillFreeFields(bool on) { fillFreeFields_ = on; }
    void SetEssengeldMitarbeiter(int mode);
    int EssengeldMitarbeiter() const { return essengeldMitarbeiter_; }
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

    // Families, children and contracts. A Str variant reads frame date texts (empty: no date).
    QString GetAdrField(int adrId, const QString& field);
    int InsertKitaAdr(int kitaId, const QString& art, const QString& kurz);
    int InsertElternAdr(const QString& kurz, int eltId);
    // Two families of one short name share their guardian addresses.
    int InsertEltern(const QString& kurz, int& eb1Id, int& eb2Id, int adrId = 0);
    int InsertEltHis(int eltId, const QString& freistell, Currency einkommen, TDateTime von,
                     TDateTime bis, Currency maxBeitrag);
    int InsertEltHisStr(int eltId, const QString& freistell, Currency einkommen, const QString& von,
                        const QString& bis, Currency maxBeitrag);
    int InsertKind(int eltId, const QString& nam, TDateTime geb, int adrId, bool auswaertig);
    int InsertKindStr(int eltId, const QString& nam, const QString& geb, int adrId,
                      bool auswaertig);
    int InsertKindBehin(int kindId, int behinderungId, TDateTime von, TDateTime bis);
    int InsertKindBehinStr(int kindId, int behinderungId, const QString& von, const QString& bis);
    int InsertBeobHis(int kindId, const QString& text, int mitId, TDateTime datum);
    int InsertKindBrennp(int kindId, TDateTime von, TDateTime bis);
    int InsertKindFoerd(int kindId, int foerdId, const QString& von, const QString& bis);
    int InsertKindMeldung(int kindId, const QString& text, TDateTime datum);
    int InsertKindGruppe(int kindId, int gruppeId, TDateTime von, TDateTime bis);
    int InsertKindGruppeStr(int kindId, int gruppeId, const QString& von, const QString& bis);
    // Without an income record of the family the fee columns stay empty.
    int InsertKindHis(int eltId, int kindId, int beitragId, int kitaId, const QString& status,
                      TDateTime datum, TDateTime ende, Currency essengeld);
    int InsertKindHisStr(int eltId, int kindId, int beitragId, int kitaId, const QString& status,
                         const QString& datum, const QString& ende, Currency essengeld);
    // 0, writing nothing, when the institution has no fee kind of the code.
    int InsertKindHisPreis(int eltId, int kindId, const QString& art, int kitaId,
                           const QString& status, TDateTime datum);
    // The leaving row, dated the day after the last day.
    int InsertKindHisZ(int eltId, int kindId, int kitaId, TDateTime letzterTag);
    int InsertKindHisZStr(int eltId, int kindId, int kitaId, const QString& letzterTag);
    int InsertKindHisA(int kindHisId, int wochentag, TDateTime von, TDateTime bis);
    void InsertKindHisZeiten(int kindHisId);
    int InsertBeiZahl(int eltId, int kindId, int zahlerId, TDateTime von, TDateTime bis,
                      Currency betrag, const QString& calcModus, const QString& wofuer,
                      int uPosArt);
    int InsertBeiZahlStr(int eltId, int kindId, int zahlerId, const QString& von,
                         const QString& bis, Currency betrag, const QString& calcModus,
                         const QString& wofuer, int uPosArt);
    int InsertXBSB(int eltId, int kindId, int zahlerId, TDateTime von, TDateTime bis,
                   Currency betrag, const QString& calcModus, const QString& wofuer, int uPosArt);
    // Payer splits of position kind 0: the whole or half contribution, one euro of meal money.
    int InsertBeiZahlVoll(int eltId, int kindId, int zahlerId, TDateTime von, TDateTime bis);
    int InsertBeiZahlVollStr(int eltId, int kindId, int zahlerId, const QString& von,
                             const QString& bis);
    int InsertBeiZahlHalbStr(int eltId, int kindId, int zahlerId, const QString& von,
                             const QString& bis);
    int InsertXBSBVoll(int eltId, int kindId, int zahlerId, TDateTime von, TDateTime bis);
    int InsertXBSBHalb(int eltId, int kindId, int zahlerId, TDateTime von, TDateTime bis);
    int InsertXBSBEssengeldEuro(int eltId, int kindId, int zahlerId, TDateTime von, TDateTime bis);
    int InsertKindZus(int eltId, int kindId, TDateTime von, TDateTime bis, const QString& bez);
    int InsertKindZusStr(int eltId, int kindId, const QString& von, const QString& bis,
                         const QString& bez);
    // A position copied from the price; the extra contract's sum follows.
    void InsertKindZusX(int zusId, int preisId);
    int InsertBeilisE(int zahlerId, int eltId, int kindId, const QString& datum, Currency betrag);
    int InsertAnmeldungStr(int kitaId, int gebJahr, const QString& aufnahme);
    int InsertAnmeldungAt(int kitaId, TDateTime aufnahme, TDateTime geb);
    int InsertKindGeplant(const QString& nam, int gebJahr);
    // Commits what is written so far: the targets read the contracts on their own.
    void CreateKindJahressoll(int kindId);
    QString TodayStr() const;
    QString EndOfQuarterStr() const;
    TDateTime RandomDateInYear(int year);
    QString RandomDateInYearStr(int year);
    QString RandomBirthDateStr(int n) const;
    QString GetDemoBLZ();
    QString NextSurname();
    QString NextFemaleFirstName();
    QString NextMaleFirstName();

    // Fee places, fee kinds, fee tables and prices.
    int GetFeePlace(const QString& kurz, const QString& bez);
    // The values are written as given: a zero date stays a date.
    int InsertBeiOrt(int ortId, int infomaTag, TDateTime von, TDateTime bis, bool einkommen,
                     bool personen, bool ohneBeitrag, bool ohneEltHis, Currency zusBetr,
                     Currency verpfleg);
    int InsertBeitragShort(int ortId, const QString& betreuung, const QString& art,
                           const QString& bez);
    struct BeitragStatistik
    {
        bool frueh = false;
        bool spaet = false;
        bool essen = false;
        bool integr = false;
        int berlin = 0;
        int berlinP = 0;
        int dresdenP = 0;
        int brandenburgP = 0;
        int platzArt = 0;
    };
    // MB_WSTUNDEN is five days of the hours.
    int InsertBeitrag(int ortId, const QString& betreuung, const QString& art, const QString& bez,
                      const QString& bez2, const QString& ermGrund, double stunden,
                      const QString& stundenKurz, double personal, double personal2,
                      double personal3, const QString& staZeit, const BeitragStatistik& statistik);
    int InsertBeiTab(int beiOrtId, int beitragId, Currency ekVon, Currency ekBis, Currency beitrag,
                     double faktor, const QString& calcModus, Currency fixBetrag,
                     const QString& monBeiFrei, Currency ungekuerzt);
    int InsertBeiTabFaktoren(int beiOrtId, int beitragId, Currency ekVon, Currency ekBis,
                             Currency beitrag, double faktor, const QString& calcModus,
                             Currency fixBetrag, const QString& monBeiFrei, Currency ungekuerzt,
                             double faktor2, double faktor3);
    // The unreduced fee of the care kind; what the family does not pay is shared out.
    int InsertBeiTabAnteile(const QString& betreuung, int beiOrtId, int beitragId, Currency ekVon,
                            Currency ekBis, Currency beitrag, double faktor,
                            const QString& calcModus, Currency fixBetrag,
                            const QString& monBeiFrei);
    int FindBeitragId(int ortId, const QString& art);
    int FindStundenBeitragId(int ortId, const QString& betreuung, int stunden, int kinder);
    static QString StundenBeitragArt(const QString& betreuung, int stunden, int kinder);
    int InsertStundenBeitrag(int ortId, int beiOrtId, const QString& betreuung, const QString& art,
                             const QString& bez, Currency beitrag, double personal, double stunden,
                             int platzKategorie);
    int CreateGanzHalbtagsBeiOrt(int ortId, TDateTime von, TDateTime bis);
    void CreateGanzHalbtagsBeitraege(int ortId, int beiOrtId);
    void CreateHortBeitraege(int ortId, int beiOrtId);
    int CreateKrippeKitaBeiOrt(int ortId, TDateTime von, TDateTime bis);
    void CreateKrippeKitaBeitraege(int ortId, int beiOrtId);
    // Price presets: per day, per day of purpose 4, per month, per month of purpose 5, per hour.
    int InsertPreisTag(const QString& kurz, const QString& bez, Currency preis, int uPosArt);
    int InsertPreisTag4(const QString& kurz, const QString& bez, Currency preis);
    int InsertPreisMonat(const QString& kurz, const QString& bez, Currency preis);
    int InsertPreisMonat5(const QString& kurz, const QString& bez, Currency preis);
    int InsertPreisStunde(const QString& kurz, const QString& bez, Currency preis);
    int InsertPreisHis(int preisId, TDateTime von, Currency preis);
    // Always from the price itself, not from an earlier rise.
    int InsertPreisErhoehung(int preisId, double prozent, TDateTime von);
    void SetBeiTabCurr(int beiTabId, const char* field, Currency value);
    void SetBeitragInt(int beitragId, const char* field, int value);
    void SplitBeiTabShares(int beiTabId);

    // Institutions, groups, staff and inventory.
    // The id is the number; one institution alone becomes the current one.
    int InsertKita(int nummer, const QString& kurz, int beitabOrt, int traegerId, int kommuneId,
                   int kitaArtId, int kostenstId, int micosLauf, const QString& ort,
                   const QString& plz);
    int InsertKitaPK(int kitaId, const QString& posArt, const QString& kostenstelle);
    int InsertGruppe(int kitaId, const QString& gruppe, const QString& kurz, int artId,
                     const QString& mbArt);
    int InsertHortGruppe(int kitaId, const QString& gruppe, const QString& kurz);
    int InsertMitarbeiter(int kitaId, const QString& nam, const QString& vor, const QString& geschl,
                          TDateTime geb, const QString& qualifikation, int kraftArt, bool aktiv,
                          bool meldebogen);
    int InsertMitarbeiterStr(int kitaId, const QString& nam, const QString& vor,
                             const QString& geschl, const QString& geb,
                             const QString& qualifikation, int kraftArt, bool aktiv,
                             bool meldebogen);
    // Female staff of 31, 42, 24 and 27 years; the last two inactive with past employments.
    int InsertMitarbeiterin1(int kitaId);
    int InsertMitarbeiterin2(int kitaId);
    int InsertMitarbeiterin3(int kitaId);
    int InsertMitarbeiterin4(int kitaId);
    int InsertMitXF(int mitId, const QString& text, TDateTime von, TDateTime bis);
    int InsertMitXFStr(int mitId, const QString& text, const QString& von, const QString& bis);
    int InsertMitXFMonate(int mitId, const QString& text, int zurueck, int dauer);
    int InsertMitXJ(int mitId, const QString& text, double stunden, TDateTime von, TDateTime bis);
    int InsertMitXP(int mitId, TDateTime datum, const QStringList& texte);
    int InsertMitXPStr(int mitId, const QString& datum, const QStringList& texte);
    int InsertMitXE(int mitId, int lfdNr, const QString& text);
    int InsertMitXS(int mitId, int lfdNr, const QString& text);
    int InsertMitGruppe(int mitId, int gruppeId, TDateTime von, TDateTime bis);
    int InsertMitGruppeStr(int mitId, int gruppeId, const QString& von, const QString& bis);
    int InsertMitHis(int mitId, int kitaId, int arbeitsStatus, double stunden, const QString& als,
                     const QString& stellenplan, TDateTime von, TDateTime bis);
    int InsertMitHisStr(int mitId, int kitaId, int arbeitsStatus, double stunden,
                        const QString& als, const QString& stellenplan, const QString& von,
                        const QString& bis);
    int InsertMitHisMonate(int mitId, int kitaId, int arbeitsStatus, double stunden,
                           const QString& als, const QString& stellenplan, int zurueck, int dauer);
    int InsertMitHisStellenplan(int mitId, int kitaId, int arbeitsStatus, double stunden,
                                const QString& als, const QString& stellenplan, const QString& von,
                                const QString& bis);
    // Inspected every four weeks from receipt up to the program date.
    int InsertInventar(int kitaId, int anz, int herstellerId, int lieferantId, int intervallId,
                       int standortId, int artId, Currency preis, const QString& kurz,
                       const QString& bez, const QString& einheit, TDateTime eingang);
    int InsertKlasse(int schuleId, const QString& klasse, int lehrerId, int stufe);
    int GetDemoBundesland() const;
    // Created when missing, for the user only.
    QString GetDemoDokumentOrdner();
    void SetGruppeInt(int gruppeId, const char* field, int value);
    void SetKitaStr(int kitaId, const char* field, const QString& text);
    void SetKitaInt(int kitaId, const char* field, int value);
    void SetMitHisDate(int mitHisId, const char* field, TDateTime value);
    int KitaIntField(int kitaId, const QString& field);

    // Planner days, meal-money entries and payment corrections.
    // Working days from `von` to the day before `bis`, for "K" and "M" only inside the person's
    // contracts or employments.
    void InsertPlaner(int personId, const QString& art, int statusId, TDateTime von, TDateTime bis);
    void InsertPlanerText(int personId, const QString& art, int statusId, const QString& von,
                          const QString& bis);
    void SetPlanerStatus(int personId, const QString& art, TDateTime datum, int statusId);
    // Every month's working days; a second price takes the second half.
    void InsertEGEingaben(int quelle, int personId, int preisId, TDateTime von, TDateTime bis,
                          int preis2Id = 0);
    void InsertEGEingabenText(int quelle, int personId, int preisId, const QString& von,
                              const QString& bis, int preis2Id = 0);
    // Needs the child's yearly target of that month.
    void _SetBeilisY(int kitaId, int eltId, int quelleId, const QString& quelle, Currency betrag,
                     const QString& text, const QString& posArt, TDateTime datum, int kindId);
    void SetBeilisYAt(int kitaId, int eltId, int quelleId, const QString& quelle, Currency betrag,
                      const QString& text, const QString& posArt, const QString& datum, int kindId);

    // Further records of addresses, children, institutions, groups and fee periods.
    void InsertAdrV(int adrId, int artId, const QString& bez);
    void InsertKindV(int kindId, int artId, const QString& bez);
    void InsertKindW(int kindId, int adrId);
    void InsertKindNotfall(int kindId, int adrId, int prio);
    void InsertKitaV(int kitaId, int artId, const QString& bez);
    void InsertGruppeV(int gruppeId, int artId, const QString& bez);
    void InsertGruppeVJN(int gruppeId, int artId, bool value);
    // Contribution-free and meal-free months (1-12) of a fee period.
    void InsertBeiOrtBFM(int beiOrtId, int monat);
    void InsertBeiOrtVFM(int beiOrtId, int monat);
    int InsertKindU(int kindId, int lfdNr, TDateTime datum, const QString& kurz);
    int InsertBeiMon(int kindId, TDateTime datum);
    int InsertToDo(int bearbeiterId, int prio, const QString& kurz);
    int InsertUnfall(int kindId, int kitaId, TDateTime datum);
    int InsertGemeinde(const QString& name, const QString& plz, int landkreisId);
    // Reopens a done reminder of the same person, kind, reason and date instead of a second one.
    int InsertWiedervorlage(const QString& art, int personId, const QString& text, int grundId,
                            const QString& frameDate);
    int InsertBrief(const QString& art, TDateTime datum, const QString& betrifft, int bearbeiterId);
    int InsertBriefAdr(int briefId, int adrId, int quelle, const QString& kurz);
    int InsertSqlDemo();
    // The voucher number carries the check digits of the child and of the voucher.
    int InsertKindGutschein(int kindId, TDateTime von, TDateTime bis);
    int InsertTerminJaehrlich(int bearbeiterId, const QString& kurz, TDateTime von, int privat);
    int InsertTerminZeitraum(int bearbeiterId, const QString& kurz, TDateTime von, TDateTime bis,
                             int privat);
    int InsertBerlinPass(int kindId, TDateTime von, TDateTime bis, Currency mittagessen,
                         int vkpZahlerId);
    // Five weekdays from the start time ("hhmm"); no group when 0.
    int InsertSchicht(int kitaId, const QString& name, const QString& start, int gruppeId);
    int InsertAdrAllFields();
    // The shift on every working day from `von` to the day before `bis`.
    void CreateMitAnwesenheit(int mitId, int schichtId, TDateTime von, TDateTime bis);

    // Staff, inventory, school and the further data of a whole demo database.
    struct DemoSchule
    {
        int schuleId = 0;
        std::array<int, 8> klassen{};
        std::array<int, 8> lehrer{};
    };
    // Three groups, eight shifts and ten staff with all that belongs to them, then the inventory.
    void CreateGroupsAndStaff(int kitaId, int& gruppe1, int& gruppe2, int& gruppe3);
    void CreateInventar(int kitaId);
    void CreateStaffMealPositions();
    void CreateExtraData();
    int InsertWVUser();
    DemoSchule InsertSchule(int nummer);
    int GetOrCreateLeiterin(int kitaId);
    // A child that is only registered, with a family of its own.
    int InsertAnmeldung(const QString& nam, int kitaId, int beitragId, int gebJahr);

    // Single fields of the rows the writers wrote.
    void SetAdrDate(int adrId, const char* field, TDateTime value);
    void CopyAdrPlzOrt(int fromId, int toId);
    void CopyAdrStrPlzOrt(int fromId, int toId);
    void SetKindStr(int kindId, const char* field, const QString& text);
    void SetKindDate(int kindId, const char* field, TDateTime value);
    void SetKindInt(int kindId, const char* field, int value);
    void SetKindHisStr(int kindHisId, const char* field, const QString& text);
    void SetKindHisCurr(int kindHisId, const char* field, Currency value);
    void SetKindHisInt(int kindHisId, const char* field, int value);
    void SetKindHisValue(int kindHisId, const char* field, int value);
    void SetKindAnmeldung(int kindId, int beitragId, TDateTime aufnahme, TDateTime anmeldung,
                          int kitaId);
    int KindIntField(int kindId, const QString& field);
    void SetAdrBankIban(int adrId, const QString& land, const QString& zahlArt, const QString& bic);
    void SetKitaAdrBank(int kitaId, const QString& zahlArt);
    // Every address: the prefix and its id padded with zeros to the width.
    void SetAdrAktenzeichen(const QString& prefix, int width);
    void ClearDomesticBIC();
    // Nothing when the family has no such guardian.
    void SetEB1Str(int eltId, const char* field, int maxLength, const QString& text);
    void SetEB2Str(int eltId, const char* field, int maxLength, const QString& text);
    void SetKindName(int kindId, const QString& nam, const QString& geschl, const QString& vor);
    void SetBeiOrtBVModus(int modus);
    void SetMitHisStunden(int mitHisId, const std::array<double, 5>& stunden);
    void SetMitHisFortbildung(int mitHisId, const std::array<double, 3>& stunden);
    void SetPreiseStatKat(int preisId, const std::array<int, 4>& kategorien);
    // Caps the contract's contribution by the fee kind (-1: none to pay; 0: no cap).
    void SetSAnhalt60Von(int kindHisId, int beitragId);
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
    // One generation of the scenario: the progress run around the build; true on success.
    bool generate(const TDemodaten_Record& scenario, const std::function<void()>& build);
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
    // The span a planner row of the person must lie in; false when nothing is left.
    bool planerSpanne(int personId, const QString& art, TDateTime& von, TDateTime& bis);
    void insertPlanerTag(int personId, const QString& art, int statusId, TDateTime datum);
    void insertEGEingabe(int quelle, int personId, int preisId, TDateTime monat, int anzahl);
    int insertAnmeldung(int kitaId, const QString& nam, TDateTime geb, TDateTime aufnahme);
    int insertWiedervorlage(const QString& art, int personId, const QString& text, int grundId,
                            TDateTime datum);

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
