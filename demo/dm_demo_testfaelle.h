#pragma once

#include "demo/dm_demo.h"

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
    // Reference date and common start; false when the builder of the code is not there.
    bool buildTestCase(int code);
    bool selectStateOnly();

    void createTestfall54();
    void createTestfall75();

    // The terms the builders share.
    int insertTestKita(int nummer, const QString& name);
    int insertJugendamtZahler();
    int insertFamily(const QString& name);
    int insertContractB(int eltId, int kindId, int kitaId, TDateTime von, int beitragId = 0,
                        Currency essengeld = 0);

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
