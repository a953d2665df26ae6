#pragma once

#include "demo/dm_demo.h"

#include <QList>

// The generator of the prepared test cases: each code puts one function of the program into a
// known, checkable state. Every test case starts from the same fee place, fee kinds and
// reference addresses; three of them run real payment or export runs once the data are in.
class TdmDemoTestfaelle : public TdmDemo
{
public:
    explicit TdmDemoTestfaelle(QObject* owner = nullptr);

    // The common start of codes 50-78; always the settings of state 10.
    bool SetTestStandard();

    void AfterDTATest();
    void AfterSEPATest();
    void AfterMicosTest();

protected:
    bool CreateScenario(const TDemodaten_Record& scenario) override;
    bool AfterScenario(const TDemodaten_Record& scenario) override;

private:
    // Reference date and common start; false for a code without a test case.
    bool buildTestCase(int code);
    bool selectStateOnly();

    void createTestfall54();
    void createTestfall75();

    // The terms the builders share.
    // The surname of the families the single-family test cases check by name.
    static inline const QString FesterNachname = QStringLiteral("Mustermann");
    int insertTestKita(int nummer, const QString& name);
    int insertJugendamtZahler();
    int insertFamily(const QString& name);
    int insertContractB(int eltId, int kindId, int kitaId, TDateTime von, int beitragId = 0,
                        Currency essengeld = 0);
    // A care period drawn for a care type, its birth date first.
    struct Betreuung
    {
        TDateTime geb;
        TDateTime von;
        TDateTime bis;
    };
    Betreuung drawBetreuung(const QString& typ) const;
    // A family named by the surname pool; its name is kept for its children.
    int insertNextFamily();
    // A child of the family with one contract B over the care period; its contract row is
    // kept in letzterVertrag_.
    int insertCareChild(int eltId, const QString& nam, const Betreuung& betreuung, int beitragId,
                        int kitaId, Currency essengeld = 0);
    void insertCorrection(int kitaId, int eltId, int kindId, Currency betrag, const QString& text,
                          const QString& posArt, TDateTime datum);
    // The five corrections of every position kind, dated the current month's start.
    void insertFiveCorrections(int kitaId, int eltId, int kindId);
    // The id of the meal price linked to a child attendance status.
    int childMealPrice(const QString& status);
    QString familienName_;
    int letzterVertrag_ = 0;

    // Codes 64 to 78 (dm_demo_testfaelle_64.cpp).
    void createTestfall64();
    void createTestfall65();
    void createTestfall66();
    void createTestfall67();
    void createTestfall68();
    void createTestfall69();
    void createTestfall70();
    void createTestfall71();
    void createTestfall74();
    void createTestfall76();
    void createTestfall77();
    void createTestfall78();
    // The youth-office payer's twin for the BuT shares.
    int insertButZahler();
    // The four-date dunning series; modus 1 duns per payer and child, 0 per payer.
    void CreateDunningTest(int modus);
    // Codes 70 and 71: institution 1 with the meal-money settings; then, in its groups, the BuT
    // payer and two families of a U, a K and an H child present every day of the Kita year.
    struct MealChild
    {
        int kindId = 0;
        int kindHisId = 0;
        TDateTime von;
        TDateTime bis;
    };
    int insertMealMoneyKita(const QString& name);
    QList<MealChild> insertMealMoneyFamilies(int kitaId, const int (&gruppen)[3]);

    // Codes 50 to 63 (dm_demo_testfaelle_50.cpp).
    void createTestfall50();
    void createTestfall51();
    void createTestfall52();
    void createTestfall53();
    void createTestfall55();
    void createTestfall56();
    void createTestfall57();
    void createTestfall58();
    void createTestfall59();
    void createTestfall60();
    void createTestfall61();
    void createTestfall62();
    void createTestfall63();
    // Staff with shifts, attendance and planner, three after-school groups and sixteen rounds
    // of a crèche, a Kindergarten and an after-school child.
    void CreateDienstplan(int kitaId);

    // Written by the common start.
    int behinBSHG_ = 0;
    int behinKJHG_ = 0;
    int testOrt_ = 0;
    int beiOrt1_ = 0;
    int beiOrt2_ = 0;
    int krippe_ = 0;
    int kindertagesstaette_ = 0;
    int kindergarten_ = 0;
    int hort_ = 0;
    int kindergartenFrei_ = 0;
    int traeger_ = 0;
    int testKommune_ = 0;
    int testLandkreis_ = 0;
    // The guardian whose address the MICOS after-step changes.
    int gemerkterEB_ = 0;
    // Guardians of the family written last.
    int eb1_ = 0;
    int eb2_ = 0;
};

// The single instance, made on first use with the application as owner.
TdmDemo* DemoTestfaelleInstance();
