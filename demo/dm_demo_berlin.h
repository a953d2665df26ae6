#pragma once

#include "demo/dm_demo.h"

// The Berlin scenario: a carrier with two institutions in two districts on the Berlin fee place
// with its cost table, voucher contracts, Berlin passes and the AllForOne bookkeeping, whose run
// the closing steps start twice around the changes a fee office makes in a month.
class TdmDemoBerlin : public TdmDemo
{
public:
    explicit TdmDemoBerlin(QObject* owner = nullptr);

protected:
    bool CreateScenario(const TDemodaten_Record& scenario) override;
    bool AfterScenario(const TDemodaten_Record& scenario) override;

private:
    bool createBerlin();
    // The fee place with its two periods; the kinds of the second stay for the contracts.
    int createFeePlace();
    void createFamilies();
    // A household of the district; its guardian 1 carries the fee office's file number.
    int insertFamily(int bezirkId, const QString& nam);
    // Registered for the institution with the fee kind of its care type.
    int insertChild(int eltId, const QString& nam, const QString& betreuung, int kitaId);
    // A contract on the second period's fee kind of the care type; the voucher is its id.
    int insertContract(int eltId, int kindId, int kitaId, const QString& status,
                       const QString& betreuung, TDateTime datum);
    // Admission, change a year later and the extras of the row.
    void insertStandardChild(int kitaId, int bezirkId, const QString& betreuung, TDateTime aufnahme,
                             int behinderungId, bool schwerpunkt);
    void setLanguages();

    int behinBSHG_ = 0;
    int behinKJHG_ = 0;
    int beitragGT_ = 0;
    int beitragH_ = 0;
    int neukoelln_ = 0;
    int pankow_ = 0;
    int ruecknahmeKind_ = 0;
    int abmeldungKind_ = 0;
    int abmeldungElt_ = 0;
    std::array<int, 2> berlinpassKinder_{};
};

// The single instance, made on first use with the application as owner.
TdmDemo* DemoBerlinInstance();
