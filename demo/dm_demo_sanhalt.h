#pragma once

#include "demo/dm_demo.h"

// The Saxony-Anhalt scenario: one institution whose contracts show the cap of a contribution at
// 60 % of the contribution of another fee kind.
class TdmDemoSAnhalt : public TdmDemo
{
public:
    explicit TdmDemoSAnhalt(QObject* owner = nullptr);

protected:
    bool CreateScenario(const TDemodaten_Record& scenario) override;

private:
    bool createBeitragsberechnung();
    // A contract "B" in the institution, then its cap: -1 nothing to pay, 0 none, else a fee kind.
    void insertContract(int eltId, int kindId, const QString& art, TDateTime von, TDateTime bis,
                        const QString& cap);
    int insertNamedChild(int eltId, int eb1, const QString& nam, const QString& vor,
                         const QString& geb);

    int ortId_ = 0;
    int kitaId_ = 0;
    int burgId_ = 0;
};

// The single instance, made on first use with the application as owner.
TdmDemo* DemoSAnhaltInstance();
