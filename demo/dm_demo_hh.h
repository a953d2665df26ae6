#pragma once

#include "demo/dm_demo.h"

// The Hamburg scenarios: voucher contracts whose fee kind follows the Hamburg care-type code of
// the institution, with changes of care type, a child alternating weekly and the report date of
// the vouchers; the central office for incoming mail has its institutions only.
class TdmDemoHH : public TdmDemo
{
public:
    explicit TdmDemoHH(QObject* owner = nullptr);

protected:
    bool CreateScenario(const TDemodaten_Record& scenario) override;

private:
    // Settings, carrier and the fee places of the code.
    bool createBase(int code);
    int createFeePlace(const QString& kurz, const QString& bez, Currency offset);
    void createKita(int nummer, const QString& name, int ortId);
    void createChildren(int kitaId, int gruppeId);
    // A "B" contract on the institution's fee kind of the code, with its group and amount.
    int insertContract(int eltId, int kindId, int kitaId, int gruppeId, const QString& code,
                       Currency beitrag, TDateTime datum);
    void setVoucherReportDate(int kitaId);

    int traeger_ = 0;
    int hamburg1_ = 0;
    int hamburg2_ = 0;
};

// The single instance, made on first use with the application as owner.
TdmDemo* DemoHHInstance();
