// Care-end dates of the lookup cache: the rule chosen by federal state and settings.

#include "base/care_rules.h"
#include "base/dates/periods.h"
#include "services/cache/dm_fast.h"

TDateTime TdmFast::GetUebergangsdatum(TDateTime geburt) const
{
    return QuyStartOfMonthPlus(s_.UEBERGANGMONATE, geburt);
}

TDateTime TdmFast::GetStichtagsdatum(int bundesland, TDateTime geburt)
{
    // The cast keeps only the low byte, so 266 picks the same rule as 10, and -1 becomes 255. A
    // number without a case of its own, such as 5 or 255, gets the standard date.
    switch (quint8(bundesland)) {
    case 1:
        return QuyKitaEndBW(geburt);
    case 2:
        return QuyKitaEndBY(geburt);
    case 3:
        return QuyKitaEndBE(geburt);
    case 4:
        return QuyKitaEndBB(geburt);
    case 6:
        return QuyKitaEndHH(geburt);
    case 9:
        return QuyKitaEndNI(geburt);
    case 10:
        return QuyKitaEndNW(geburt);
    case 11:
        return QuyKitaEndRP(geburt);
    case 13:
        return QuyKitaEndSN(geburt);
    case 16:
        return QuyKitaEndTH(geburt);
    default:
        return QuyKitaEndStandard(geburt);
    }
}

TDateTime TdmFast::GetKitaEnde(TDateTime geburt) const
{
    return GetStichtagsdatum(s_.BundeslandId, geburt);
}

TDateTime TdmFast::GetHortEnde(TDateTime geburt) const
{
    // Any nonzero mode overrides the state: the end then follows from age 14 alone. With mode 0,
    // only state 10 has a rule of its own.
    if (s_.HORTABGANGMODUS != 0)
        return QuyEndOfMonthAge14(geburt);
    return s_.BundeslandId == 10 ? QuyHortEndNW(geburt) : QuyHortEnd(geburt);
}

TDateTime TdmFast::GetBetreuungsendeByArt(const QString& betreuung, TDateTime geburt) const
{
    if (betreuung == QLatin1String("U"))
        return GetUebergangsdatum(geburt);
    if (betreuung == QLatin1String("K"))
        return GetKitaEnde(geburt);
    // Everything but an exact, upper-case "U" or "K" ends here, so "H", "k" and an empty text all
    // get the Hort date.
    return GetHortEnde(geburt);
}

TDateTime TdmFast::GetBetreuungsendeByBeitrag(int beitragId, TDateTime geburt)
{
    return GetBetreuungsendeByArt(GetBeitragBetreuung(beitragId), geburt);
}
