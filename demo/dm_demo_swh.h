#pragma once

#include "demo/dm_demo.h"

#include <array>

// The Schleswig-Holstein scenarios: the youth office of Heide with all institutions of three
// towns filled or waiting for incoming mail, one institution sending to its carrier, the carrier
// collecting for the youth office, and an institution in Husum with hourly prices.
class TdmDemoSWH : public TdmDemo
{
public:
    explicit TdmDemoSWH(QObject* owner = nullptr);

protected:
    bool CreateScenario(const TDemodaten_Record& scenario) override;

private:
    // One town of the scenario.
    struct TOrtInSWH
    {
        int ortId = 0;
        int beiOrtId = 0;
        int kommuneId = 0;
        std::array<int, 3> beitragIds{}; // U, K, H
    };
    // One institution being filled.
    struct TKitaInSWH
    {
        int nummer = 0;
        QString name;
        std::array<int, 3> gruppen{};
    };

    bool baseStep();
    TOrtInSWH createOrt(const QString& ort);
    void createKita(int nummer, const QString& name, bool mitKindern, int traegerId,
                    const TOrtInSWH& ort);
    void createFamilies(const TKitaInSWH& kita, const TOrtInSWH& ort);

    void setUserKurz(const QString& kurz);
    void setImportSettings();
    // EMAILEINGANG under the demo document folder, created; a folder that cannot be made stops
    // the generation.
    void setEmailEingang(const QString& unterordner);
    void createHeide(int code);

    std::array<TOrtInSWH, 3> orte_{};
    std::array<int, 3> traeger_{};
    int behinderungB_ = 0;
    int behinderungK_ = 0;
    std::array<int, 3> gruppenArten_{}; // 503, 504, 505
};

// The single instance, made on first use with the application as owner.
TdmDemo* DemoSWHInstance();
