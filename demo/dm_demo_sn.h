#pragma once

#include "demo/dm_demo.h"

#include <array>

// The Saxony scenarios: the Dresden institution for the planning-program link, half-month
// contracts, the yearly application, the Velmar institutions and central offices for outgoing
// and incoming mail, and meal money for needy children.
class TdmDemoSN : public TdmDemo
{
public:
    explicit TdmDemoSN(QObject* owner = nullptr);

protected:
    bool CreateScenario(const TDemodaten_Record& scenario) override;

private:
    // One Saxon place with its 22 fee kinds in the order of the place table.
    struct TOrtInSN
    {
        QString ort;
        QString plz;
        int kommuneId = 0; // 0: none written
        int landkreisId = 0;
        int ortId = 0;
        int beiOrtId = 0;
        std::array<int, 22> beitragIds{};
        int beitrag(const QString& art) const;
    };

    bool start();
    TOrtInSN createOrt(const QString& ort, const QString& plz, int landkreisId, bool mitKommune);
    void createKita(int nummer, const QString& name, bool planer, bool kinder, int traegerId,
                    const TOrtInSN& ort);

    // One child of the care type with drawn dates, its contract, extra contract, group and
    // meal money or planner days.
    struct Standardkind
    {
        const char* betreuung;
        const char* art;
        int gruppe;      // 1 .. 3
        int behinderung; // 0 none, 1 "B", 2 "K"
        const char* status;
    };
    void insertStandardkind(int kitaId, const TOrtInSN& ort, int eltId, int eb1, const QString& nam,
                            const Standardkind& kind, bool planer);
    int insertFamilie(const QString& nam, bool eb1Berufstaetig, bool eb2Berufstaetig,
                      const QString& famSt, int& eb1);

    bool createDresden();
    bool createVelmar(int code);
    bool createHalberMonat();
    bool createJahresantrag();
    bool createBeduerftige();
    // Carrier "Ferolia", place Hollmark and institution 601 of codes 30, 31 and 36.
    TOrtInSN createHollmark(int landkreisId, bool planer, bool kinder);

    int goerlitz_ = 0;
    int bautzen_ = 0;
    std::array<int, 3> gruppen_{};
    int behinderungB_ = 0;
    int behinderungK_ = 0;
    int statusA_ = 0;
    int statusM_ = 0;
};

// The single instance, made on first use with the application as owner.
TdmDemo* DemoSNInstance();
