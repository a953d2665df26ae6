#pragma once

#include "demo/dm_demo.h"

#include <array>

// The Thuringia scenarios: for each of three themes one institution and one central office. The
// themes are the MPS-BTSN bookkeeping export with the fee notices of Bad Salzungen, the
// children's meal money with a bonus price, and the income-dependent fee table of Jena. No
// scenario sets a reference date: every date follows from the program date.
class TdmDemoTH : public TdmDemo
{
public:
    explicit TdmDemoTH(QObject* owner = nullptr);

protected:
    bool CreateScenario(const TDemodaten_Record& scenario) override;

private:
    struct Builder;
    // Place numbers count from 1; the carrier is an index into the builder's three carriers.
    struct Institution
    {
        int nummer;
        const char* name;
        int traeger;
        int ort;
        int ortA;
        int ortB;
    };

    // One town with its fee place, fee period and the fee kinds of care types U, K and H.
    struct TOrtInTH
    {
        int beitragsort = 0;
        int beiOrt = 0;
        int kommune = 0;
        int beitragU = 0;
        int beitragK = 0;
        int beitragH = 0;
        QString nummer; // "01" .. "04"
    };

    // The institution being filled.
    struct TKitaInTH
    {
        int nummer = 0;
        QString name;
        int gruppe1 = 0;
        int gruppe2 = 0;
        int gruppe3 = 0;
        TOrtInTH ort; // its own place
    };

    struct Family
    {
        int eltId = 0;
        int eb1 = 0;
        QString name;
    };

    // The ids one generation writes and its later steps refer to.
    struct Generation
    {
        std::array<int, 4> landkreise{};
        std::array<int, 4> kommunen{};
        std::array<TOrtInTH, 4> orte{};
        std::array<int, 3> traeger{};
        int behinderungB = 0;
        int behinderungK = 0;
        std::array<int, 3> gruppenarten{}; // "503", "504", "505"
        // Kindergarten children of three-child families get a fee notice of the youth office.
        bool bescheide = false;
        // "anwesend mit Mittagessen" of children and of staff.
        int statusKind = 0;
        int statusMitarbeiter = 0;
    };

    bool build(const Builder& builder);
    bool baseStep();
    TOrtInTH buildOrt(int nummer);
    void buildKita(const Institution& einrichtung);
    void buildStaff(const TKitaInTH& kita);

    void standardBlock(const TKitaInTH& kita, int kommuneA, int kommuneB);
    void jenaBlock(const TKitaInTH& kita);
    // A family of a pool surname living in the municipality; its guardians get file numbers.
    Family insertFamily(int kommune);
    void threeChildFamily(const TKitaInTH& kita, int kommune);
    // A family with one kindergarten child that starts or leaves in the program month.
    void monthChild(const TKitaInTH& kita, int kommune, bool starting);
    int childStep(const TKitaInTH& kita, const Family& family, TDateTime geb, TDateTime von,
                  TDateTime bis, int kommune, int beitragId);
    void registration(const TKitaInTH& kita, int kommune);

    bool isJena(const TOrtInTH& ort) const { return ort.kommune == g_.kommunen[3]; }
    int preisId(const QString& kurz);

    Generation g_;
};

// The single instance, made on first use with the application as owner.
TdmDemo* DemoTHInstance();
