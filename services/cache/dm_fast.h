#pragma once

#include "base/dates/date_time.h"
#include "base/db/mem_table.h"
#include "base/fb/query.h"
#include "base/fb/transaction.h"
#include "base/hook.h"
#include "services/cache/fast_key_list.h"
#include "services/cache/fast_records.h"
#include "services/cache/fast_settings.h"
#include "services/fees/dm_beitrag.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <optional>

class TDatenbank;
class TdmPAR;
class FastComboTarget;

namespace fb {
class Field;
}

// The program's in-memory lookup cache: the small tables that every window needs for display
// names and pick lists, and the cached settings, read once per load. Objects it hands out are
// borrowed until the next load; records are copies. Without Q_OBJECT, so that the transaction
// can keep its name tr.
class TdmFast : public QObject
{
public:
    // Binds to the database module's connection and reads settings through the store; prepares
    // the default data the cache relies on and loads. A federal state known before (the stored
    // one at program start) counts as that of a previous load.
    TdmFast(TDatenbank& datenbank, TdmPAR& par, QObject* owner = nullptr, int knownBundesland = 0);
    ~TdmFast() override;

    // The carrier the current user is bound to, as the rights module answers (installed at
    // start-up; 0 without it). Rights themselves are asked through the settings store's hook.
    static QuyHook<int()> BearbeiterVariable61Hook;

    // The federal state and the print-template folder as a load reads them.
    static int StoredBundesland(TdmPAR& par);
    static QString StoredDruckvorlagenPfad(TdmPAR& par, const TDatenbank& db);

    fb::Transaction tr;
    fb::Query qu;
    fb::Query dt;

    FastKeyList<TKitaObj> slKita;
    FastKeyList<TTraegerObj> slTraeger;
    FastKeyList<TBearbObj> slBearb;
    FastKeyList<TBeitragObj> slBeitrag;
    FastKeyList<TStatusObj> slStatus;
    FastKeyList<TKindRecord> slKind;
    FastKeyList<TElternRecord> slEltern;
    FastKeyList<TAdressRecord> slAdress;
    FastKeyList<TGruppeObj> slGruppe;
    // In the SELECT's order: "id;KURZ;" and "id;KURZ;district id;".
    QStringList slLandkreis;
    QStringList slBVKommune;

    // mBLZ, mRolle, mQivProjekt, mUnivers and mPrio are filled on the first use of one of their
    // getters or fillers after a load; the tables read likewise are private, below.
    TZymMemTable mGruppe;
    TZymMemTable mKalSta;
    TZymMemTable mAlleKitas;
    TZymMemTable mBLZ;
    TZymMemTable mRolle;
    TZymMemTable mQivProjekt;
    TZymMemTable mAlleMitarbeiter;
    TZymMemTable mPrio;
    TZymMemTable mUnivers;

    // Loading
    // Makes the default rows the cache relies on in the cache's transaction, which the load that
    // follows commits: one transaction start fewer, as each writes the database header.
    void Prepare();
    // Reloads everything; a database error is reported once and raised again.
    void LoadAll();

    const TFastSettings& Par() const { return s_; }
    // Read on the flag's first use after a load, so that a load reads none of them.
    bool HasRows(TFastRowFlag flag);
    // Tables and values a load leaves to their first use after it, read then and kept until the
    // next load: the calculation tables and whether one of kind "B" or "F" exists, the print
    // templates of kind "V", the follow-up rules for children and whether one exists, the payers,
    // the calendar statuses by kind and name, the categories and cost centres, whether a fee mode
    // other than 0 and 3 exists, and the day after the last finished payment run (not before
    // the fees' start).
    const FastKeyList<TCalcTObj>& CalcTabellen();
    bool HatCalcArtB();
    bool HatCalcArtF();
    TZymMemTable& DruckvorlagenV();
    TZymMemTable& WiedervorlageRegelnKind();
    bool HatWiedervorlageRegelnKind();
    const FastKeyList<TZahlerObj>& Zahler();
    const FastKeyList<TKalStaObj>& KalenderStatus();
    const FastKeyList<TQIVKatObj>& Kategorien();
    const FastKeyList<TQIVKstObj>& Kostenstellen();
    bool BVModusFlag();
    TDateTime ErsterOffenerBeitragstag();
    // Meal money from attendance, for children and for staff, on the day of the load.
    bool EssengeldKinderAusAnwesenheit()
    {
        return IstEssengeldKinderAusAnwesenheit(lazyValues_.ladetag);
    }
    bool EssengeldMitarbeiterAusAnwesenheit()
    {
        return IstEssengeldMitarbeiterAusAnwesenheit(lazyValues_.ladetag);
    }
    static constexpr int RowFlagCount = int(TFastRowFlag::HatPreiseWofuer8) + 1;
    int AlleKitasCount() const { return alleKitasCount_; }
    int ErsteKitaID() const { return ersteKita_.ID; }
    int ErsteKitaAdrID() const { return ersteKita_.ADR_ID; }
    const QString& ErsteKitaKurz() const { return ersteKita_.KURZ; }
    const QString& KitaIDs() const { return kitaIds_; }
    int KitaCount() const { return kitaCount_; }
    int AktiveBearbeiterCount() const { return aktiveBearbeiter_; }
    const QString& LandkreisIDs() const { return landkreisIds_; }
    const QString& KommuneIDs() const { return kommuneIds_; }

    // Institutions, carriers, users, groups
    TKitaObj* GetKitaObj(int id) const { return slKita.Find(id); }
    TKitaObj* GetKitaObjByIndex(int index) const { return slKita.At(index); }
    TTraegerObj* GetTraegerObjByIndex(int index) const { return slTraeger.At(index); }
    TBearbObj* GetBearbObjByIndex(int index) const { return slBearb.At(index); }
    TStatusObj* GetStatusObjByIndex(int index) const { return slStatus.At(index); }
    TQIVKatObj* GetKategorieObjByIndex(int index) { return Kategorien().At(index); }
    TQIVKstObj* GetKostenstelleObjByIndex(int index) { return Kostenstellen().At(index); }
    QString GetKitaBez(int id) const;
    QString GetKitaBezAlle(int id);
    QString FormatKitaId(int id) const;
    QString GetTraegerKurz(int id) const;
    QString GetBearbeiterKurz(int id) const;
    QString GetBearbeiterEmail(int id) const;
    TGruppeObj* GetGruppeObj(int id) const { return slGruppe.Find(id); }
    QString GetGruppeKurz(int id) const;
    QString GetGruppeBez(int id) const;

    // Own address and sender
    TStammRecord GetStammRecord();
    QString GetStammName() const { return stamm_.KURZ; }
    QString GetStammEmail() const { return stamm_.EMAIL; }
    int GetStammID() const { return stamm_.ID; }
    QString GetAbsenderEmail() const;
    QString GetAbsenderName() const;

    // Addresses, households, children (read on first request)
    TAdressRecord GetAdresse(int id);
    QString GetAdresseKurz(int id);
    QString GetAdresseName(int id);
    QString GetAdresseBLZ(int id);
    QString GetAdresseKonto(int id);
    QString GetAdresseKontoinhaber(int id);
    TElternRecord GetEltern(int id);
    TKindRecord GetKind(int id);
    QString GetKindKurz(int id);

    // Contribution kinds (read on first request)
    TBeitragObj* GetBeitrag(int id);
    QString GetBeitragArt(int id) { return GetBeitrag(id)->ART; }
    QString GetBeitragBez(int id) { return GetBeitrag(id)->BEZ; }
    QString GetBeitragArtBez(int id);
    QString GetBeitragBetreuung(int id) { return GetBeitrag(id)->BETREUUNG; }
    int GetBeitragPlatzart(int id) { return GetBeitrag(id)->MB_PLATZART; }

    // Other lists and tables
    QString GetKategorieKurz(int id);
    QString GetKostenstelleKurz(int id);
    QString GetBankKurz(const QString& blz);
    QString GetRolleKurz(int id);
    QString GetMitarbeiterKurz(int id);
    QString GetKommuneKurz(int id) const;
    QString GetLandkreisKurz(int id) const;
    QString GetKommuneLandkreisKurz(int id) const;

    // Dated settings (read on first use after a load)
    int GetParHisInt(int art, TDateTime date);
    int GetEssengeldModusKinder(TDateTime date) { return GetParHisInt(1, date); }
    int GetEssengeldModusMitarbeiter(TDateTime date) { return GetParHisInt(2, date); }
    bool IstEssengeldKinderAusAnwesenheit(TDateTime date);
    bool IstEssengeldKinderModus2(TDateTime date) { return GetEssengeldModusKinder(date) == 2; }
    bool IstEssengeldKinderModus3(TDateTime date) { return GetEssengeldModusKinder(date) == 3; }
    bool IstEssengeldKinderModus5(TDateTime date) { return GetEssengeldModusKinder(date) == 5; }
    bool IstEssengeldMitarbeiterModus3(TDateTime date)
    {
        return GetEssengeldModusMitarbeiter(date) == 3;
    }
    bool IstEssengeldMitarbeiterAusAnwesenheit(TDateTime date);
    QString GetEssengeldModusText(int mode) const;

    // Fee parameters of an institution at a date, computed by the fee module (the program's own
    // unless another is set).
    TBeiTabOrtRecord GetBeiTabOrt(int kitaId, TDateTime date);
    void SetFeeModule(TdmBeitrag* beitrag) { beitrag_ = beitrag; }

    // Named settings getters
    int GetBundesland() const { return s_.BundeslandId; }
    int GetBundeslandIndex() const { return s_.BundeslandIndex; }
    QString GetDruckvorlagenPfad() const { return s_.Druckvorlagenpfad; }
    QString GetDruckvorlagenExportPfad() const { return s_.DruckvorlagenExportpfad; }
    QString GetBVAktenzBez() const { return s_.BEZEICHNUNG_BVAKTENZ; }
    int GetBehinderungA() const { return s_.BEHINDERUNGA; }
    int GetBehinderungB() const { return s_.BEHINDERUNGB; }
    int GetBehinderungN() const { return s_.BEHINDERUNGN; }
    // The caption of a free field by its key ("KIND_BEZ_FF_03"); empty when unknown.
    QString GetFreiesFeldBez(const QString& key) const { return s_.FreieFelder.value(key); }

    // Code tables and captions
    QString GetUniversBez(int id);
    QString GetUniversKurz(int id);
    QString GetUniversBezByKurz(int titelId, const QString& kurz);
    int GetUniversIdByKurz(int titelId, const QString& kurz);
    int CountUnivers(int titelId);
    QString GetStatusBez(int titelId, const QString& status) const;
    QString GetStatusKurzBez(int titelId, const QString& status) const;
    QString GetAdressartBez(const QString& status) const { return GetStatusBez(14, status); }
    QString GetVertragsartBez(const QString& art) const;
    QString GetPosArtBez(const QString& art) const;
    QString GetBetreuungBez(const QString& art) const;
    QString GetFinanzwesenBez() const;
    QString GetAltvertraegeModusBez() const;
    int GetAltersgruppe(const QString& betreuung, TDateTime von, TDateTime bis) const;
    QString GetAltersgruppeBez(int gruppe) const;
    QString GetGruppenartBez(int art) const;
    QString GetGruppenartNr(int art) const;
    QString ExpandStrasse(const QString& text);
    QString GetOrtZuPlz(const QString& plz) { return GetUniversBezByKurz(21, plz); }
    void ExpandStrasseField(fb::Field* field);
    void SetOrtAusPlz(fb::Field* plzField, fb::Field* ortField, bool overwrite);
    // The bookkeeping-system code of a ZBVFIBU text (exact comparison); 0 for any other text.
    static int FinanzwesenCodeOf(const QString& zbvfibu);

    // Combo-box fillers
    void FillKitaComboBox(FastComboTarget* box) { FillKitaComboBoxTraeger(box, -1); }
    void FillKitaComboBoxTraeger(FastComboTarget* box, int traegerId);
    void FillKitaFilterComboBox(FastComboTarget* box);
    void FillTraegerComboBox(FastComboTarget* box, bool alle);
    void FillBearbeiterComboBox(FastComboTarget* box, bool nurAktive);
    void FillRolleComboBox(FastComboTarget* box);
    void FillStatusComboBox(int titelId, FastComboTarget* box);
    void FillZahlartComboBox(FastComboTarget* box) { FillStatusComboBox(11, box); }
    void FillGeschlechtComboBox(FastComboTarget* box);
    void FillUniversComboBox(int titelId, FastComboTarget* box, bool mitKurz);
    void FillStaatsangComboBox(FastComboTarget* box);
    void FillHerkunftComboBox(FastComboTarget* box);
    void FillSpracheComboBox(FastComboTarget* box);
    void FillKonfessionComboBox(FastComboTarget* box);
    void FillFamilienstandComboBox(FastComboTarget* box) { FillUniversComboBox(4, box, false); }
    void FillBLZComboBox(FastComboTarget* box);
    void FillKostenstelleComboBox(FastComboTarget* box);
    void FillKostenstelleFilterComboBox(FastComboTarget* box);
    void FillKategorieComboBox(FastComboTarget* box);
    void FillKategorieFilterComboBox(FastComboTarget* box);
    void FillProjektComboBox(FastComboTarget* box);
    void FillFinanzkontoFilterComboBox(FastComboTarget* box);
    void FillKassenmeldungComboBox(FastComboTarget* box);
    void FillStatistikQuelleComboBox(FastComboTarget* box);
    void FillStatistikQuelleComboBoxText(FastComboTarget* box, const QString& ersterText);
    void FillMandatsreferenzModusComboBox(FastComboTarget* box);
    void FillBelegnummernModusComboBox(FastComboTarget* box);
    void FillBelegnummernFormatComboBox(FastComboTarget* box);

    // Care-end dates
    TDateTime GetUebergangsdatum(TDateTime geburt) const;
    static TDateTime GetStichtagsdatum(int bundesland, TDateTime geburt);
    TDateTime GetKitaEnde(TDateTime geburt) const;
    TDateTime GetHortEnde(TDateTime geburt) const;
    TDateTime GetBetreuungsendeByArt(const QString& betreuung, TDateTime geburt) const;
    TDateTime GetBetreuungsendeByBeitrag(int beitragId, TDateTime geburt);

private:
    void defineMemTables();
    void load(bool reloadSettings);
    void loadSteps(bool reloadSettings);
    void loadUsers();
    void loadKitas();
    void loadGruppen();
    void loadKalSta();
    void buildMitUFormel();
    void buildPrio();
    // The memory tables read on their first use after a load, not by the load itself: the code
    // table (with the priorities made from it), the banks, the roles and the projects.
    enum class LazyTable
    {
        Univers,
        BLZ,
        Rolle,
        QivProjekt,
        ParHis,
        DruckV,
        WVUserK
    };
    static constexpr size_t LazyTableCount = size_t(LazyTable::WVUserK) + 1;
    void ensureRead(LazyTable table);
    // The code GetUniversIdByKurz finds, asked of the table: the settings of a load need a few
    // codes, not the whole table.
    int storedUniversId(int titelId, const QString& kurz);
    void loadStatusAndCodes();
    void ensureCalcT();
    // Reads a list of short names once after each load, noting it in read.
    void readKurzList(const QString& sql, FastKeyList<TQIVKatObj>& list, bool& read);
    void loadLandkreiseKommunen();
    void loadAlleMitarbeiter();
    void clearLazyRecords();
    // Ends a read; within a load, the load's one transaction goes on and its commit ends it.
    void endRead(fb::Query& query);
    void readS1();
    void readS2();
    void readS3();
    void readS4();
    void readS5();
    void readS6();
    void readS7();
    void readS8();
    void readS9();
    void readS10();
    void readS11();
    void readS12();
    void readS13();
    void readS14();
    void readS15();
    void readS17();
    void loadParentAddresses(TElternRecord& household);
    void addKitaEntries(FastComboTarget* box, int traegerId) const;
    int kitaFilter() const;

    TZymMemTable mParHis;
    TZymMemTable mDruckV;
    TZymMemTable mWVUser_K;
    FastKeyList<TCalcTObj> slCalcT;
    FastKeyList<TZahlerObj> slZahler;
    FastKeyList<TKalStaObj> slKalSta;
    FastKeyList<TQIVKatObj> slQIVKat;
    FastKeyList<TQIVKstObj> slQIVKst;
    // Which of the tables and values left to their first use have been read since the load, and
    // the day of the load.
    struct LazyValues
    {
        std::optional<std::pair<bool, bool>> calcArtBF;
        bool zahler = false;
        bool kalenderStatus = false;
        bool kategorien = false;
        bool kostenstellen = false;
        std::optional<bool> bvModus;
        std::optional<TDateTime> ersterOffenerBeitragstag;
        TDateTime ladetag;
    };
    LazyValues lazyValues_;
    TDatenbank& db_;
    TdmPAR& par_;
    TFastSettings s_;
    int previousBundesland_ = 0;
    bool loading_ = false;
    std::array<bool, LazyTableCount> lazyRead_{};
    std::array<std::optional<bool>, RowFlagCount> rowFlags_;

    int alleKitasCount_ = 0;
    TKitaObj ersteKita_;
    QString kitaIds_;
    int kitaCount_ = 0;
    int aktiveBearbeiter_ = 0;
    QString landkreisIds_;
    QString kommuneIds_;

    TAdressRecord lastAdresse_;
    TAdressRecord eb1Adresse_;
    TAdressRecord eb2Adresse_;
    TElternRecord lastEltern_;
    TKindRecord lastKind_;
    TStammRecord stamm_;
    TBeiTabOrtRecord beiTabOrt_;
    TdmBeitrag* beitrag_ = nullptr;
};

// The lookup cache, created and loaded on first use.
TdmFast* dmFast();
// The lookup cache, or null while it has not been created.
TdmFast* dmFastIfCreated();
// Creates the lookup cache (which loads it) or loads it again.
void LoadFastCache();
// The federal state and the print-template folder as the cache reads them, taken from the cache
// when it exists and else from the settings: the start-up sequence needs them before its load.
int FastBundesland();
QString FastDruckvorlagenPfad();
