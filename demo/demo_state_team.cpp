/*
 * Creates the fixed staff of a demo institution from a table, one row per person. For a row it
 * adds the person, then the post, enters the person's id in a column of the institution and, for
 * those who lead a group, links person and group both ways.
 */
#include "demo/demo_state_team.h"

#include "demo/dm_demo.h"

void InsertDemoTeam(TdmDemo& demo, int kitaId, const std::array<int, 3>& gruppen)
{
    struct Kraft
    {
        const char* vor;
        const char* geschl;
        const char* geb;
        bool paedagogisch;
        const char* als;
        const char* code;
        const char* seit;
        const char* feld;
        // Counts from 1, so that 0 can mean no group: 1 stands for gruppen[0] and 3 for
        // gruppen[2].
        int gruppe; // 0: none
    };
    static constexpr Kraft kraefte[] = {
        {"Lisa", "W", "01.12.1970", true, "Leiterin", "400", "01.09.1990", "MIT_LEITERIN", 0},
        {"Monika", "W", "01.12.1960", true, "Stellv. Leiterin", "403", "01.09.1990", "MIT_STELLV",
         1},
        {"Susanne", "W", "01.01.1980", true, "Gruppenleiterin", "408", "01.09.2000", "MIT_HYGIENE",
         2},
        {"Petra", "W", "12.03.1982", true, "Gruppenleiterin", "408", "01.09.2001", "MIT_SICHERHEIT",
         3},
        {"Harry", "M", "03.04.1958", false, "Hausmeister", "370", "01.09.2006", "MIT_ERSTHELFER",
         0},
    };
    const int paedagogisch = demo.GetParInt(QStringLiteral("MITKRAFTART_MV_P_ID"));
    const int hauswirtschaft = demo.GetParInt(QStringLiteral("MITKRAFTART_MV_W_ID"));
    // Surnames come from the rotating pool, so the order of the rows decides who gets which name.
    for (const Kraft& k : kraefte) {
        const QString nam = demo.NextSurname();
        // The person has to exist first, because the post, the institution's column and the group
        // links below all use the returned id.
        const int mit = demo.InsertMitarbeiterStr(
            kitaId, nam, QLatin1String(k.vor), QLatin1String(k.geschl), QLatin1String(k.geb),
            k.paedagogisch ? QStringLiteral("302") : QStringLiteral("370"),
            k.paedagogisch ? paedagogisch : hauswirtschaft, true, true);
        demo.InsertMitHisStr(mit, kitaId, 0, 40, QString::fromUtf8(k.als), QLatin1String(k.code),
                             QLatin1String(k.seit), QString());
        demo.SetKitaInt(kitaId, k.feld, mit);
        if (k.gruppe != 0) {
            const int gruppe = gruppen[size_t(k.gruppe - 1)];
            demo.SetGruppeInt(gruppe, "MIT1_ID", mit);
            demo.InsertMitGruppeStr(mit, gruppe, QStringLiteral("01.08.2006"), QString());
        }
    }
}
