#pragma once

#include "demo/dm_demo.h"

#include <array>

// The Mecklenburg-Vorpommern scenarios: state report forms with the staff data the statistics
// ask for, the Drumlin institutions and their central office, central offices for incoming mail
// and transfers of children, the Harvel centres with meal prices per presence status, the cash
// run of a carrier with payer splits, and an institution with the Wittenberge fee table.
class TdmDemoMV : public TdmDemo
{
public:
    explicit TdmDemoMV(QObject* owner = nullptr);

protected:
    bool CreateScenario(const TDemodaten_Record& scenario) override;

private:
    enum Kommune
    {
        Bergen,
        Stralsund,
        Harvel
    };

    bool createScenario(int code);
    bool start(const QString& referenzDatum);
    // The settings of the report institution, shared by the Stralsund and the empty ones.
    void setReportSettings();
    void setImportSettings(std::initializer_list<const char*> namen);

    // Eleven kinds with the state's care times; the unreduced fee is shared out.
    int createMVOrt(const QString& kurz, const QString& bez);
    int createStralsundOrt(const QString& bez);
    int insertTraeger(const QString& kurz, const QString& kontakt = QString());
    int insertMVKita(int nummer, const QString& kurz, int ortId, int traegerId);
    void insertGruppen(int kitaId, std::initializer_list<int> arten);
    int gruppe(int kitaId, int nummer);
    void raisePrices();

    // The team of twelve of an institution; the head's id.
    int createStaff(int kitaId);
    // Eleven families with one child each, contracts from the frame date; Drumlin's families have
    // two children with meal money and one extra each.
    void createStandardKinder(int kitaId, int ortId, const QString& start, bool drumlin,
                              bool mitKasseUndArzt);

    bool createReport(int code);
    bool createDrumlin(int code);
    bool createDrumlinZentrale();
    void createStralsund(int code);
    bool createVerlegung(int code);
    bool createHarvel(int code);
    bool createKassenlauf();
    bool createWittenberge();

    std::array<int, 3> kommunen_{};
    int behinderungB_ = 0;
    int behinderungK_ = 0;
};

// The single instance, made on first use with the application as owner.
TdmDemo* DemoMVInstance();
