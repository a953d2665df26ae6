#pragma once

#include "demo/dm_demo.h"

// The Brandenburg scenarios and the generic ones of every state without a module: statistics
// groups and staff factors, the Infoma accounts of the institutions and the income-dependent fee
// tables of Friedland, Wriezen and Königs Wusterhausen.
class TdmDemoBRB : public TdmDemo
{
public:
    explicit TdmDemoBRB(QObject* owner = nullptr);

protected:
    bool CreateScenario(const TDemodaten_Record& scenario) override;

private:
    // Reference date, the state's settings and the districts with their municipalities.
    bool startBuilder(const QString& referenzDatum);
    void insertUniversals();
    // The period every Brandenburg fee place has, from 2000 to 2020 in the scenario's years.
    int insertStandardPeriod(int ortId, bool einkommen);

    bool createEinrichtung(const QString& fibu);
    bool createDatev();
    bool createZentrale();
    bool createFriedland();
    bool createWriezen();
    bool createKoenigsWusterhausen();

    // The institution of the standard builder with its fee place, staff, school, groups and the
    // five families.
    void createStandardKita(int nummer, int traegerId);
    void insertStaff(int kitaId);
    struct Groups
    {
        int g01 = 0;
        int g02 = 0;
        int g03 = 0;
    };
    Groups insertGroups(int kitaId);
    // Guardians with the postal code and town of the municipality.
    int insertFamily(int gemeindeId, int& eb1);
    int insertChild(int eltId, int gemeindeId, const QString& geb, bool auswaertig);
    // The nine children of the first standard family on the fee kinds U, K and H given; each
    // with one "B" contract on every date.
    void insertStandardChildren(int eltId, int gemeindeId, int kitaId, bool auswaertig,
                                const QList<int>& beitraege, const QStringList& daten,
                                const Groups& groups, const DemoSchule& schule);

    int behinBSHG_ = 0;
    int behinKJHG_ = 0;
    std::array<int, 6> foerderung_{}; // A .. F
    int friedland_ = 0;
    int jamlitz_ = 0;
    int schenkendoebern_ = 0;
};

// The single instance, made on first use with the application as owner.
TdmDemo* DemoBRBInstance();
