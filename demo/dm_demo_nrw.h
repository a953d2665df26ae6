#pragma once

#include "demo/dm_demo.h"

#include <QHash>

// The North Rhine-Westphalia scenarios and the single-institution and central ones of other
// states that come here by their kind: KiBiz values of institutions and groups, fee kinds by
// weekly hours depending on income, remedial-education contracts, pick-up persons and
// attendance entries. Its instance also fills the scenario list of the install dialog.
class TdmDemoNRW : public TdmDemo
{
public:
    explicit TdmDemoNRW(QObject* owner = nullptr);

protected:
    bool CreateScenario(const TDemodaten_Record& scenario) override;

private:
    // Reference date, the state's settings, fee place and fee kinds, carrier and payer.
    bool createBase(int state);
    // The institution with the values every institution of this module has.
    void insertKita(int nummer, const QString& name);
    void createSpatzennest(int nummer, const QString& name);
    void createFinkenburg(int nummer, const QString& name);
    void createAdlernest();

    // A family of three children (born 2005, 2001 and 1999) in the three groups, with the two
    // further addresses that fetch them.
    void insertFamily(int kitaId, const QString& nam, Currency einkommen, bool russisch,
                      const std::array<int, 3>& gruppen, bool famStA);
    int insertParents(const QString& nam, Currency einkommen, int& eb1, int& eb2);
    int insertChild(int eltId, const QString& nam, TDateTime geb, int kitaId, const QString& art,
                    int gruppeId);
    int insertStaff(int kitaId, const QString& nam, const QString& vor, const QString& geschl,
                    TDateTime geb, const QString& stelle, const QString& von, const QString& bis);
    void setHpz(int kindHisId, const QString& personenkreis);
    int beitrag(const QString& art) const;

    TDemodatenBundesland_Record land_;
    int ort_ = 0;
    int traeger_ = 0;
    int zentralTraeger_ = 0;
    int behinBSHG_ = 0;
    int behinKJHG_ = 0;
    QHash<QString, int> beitraege_;
    int letzterKindHis_ = 0;
};

// The single instance, made on first use with the application as owner.
TdmDemo* DemoNRWInstance();
