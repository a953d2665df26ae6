// The user-extendable code lists of TdmInit.
#include "base/constant_tables.h"
#include "base/db/db_exec.h"
#include "database/dm_init.h"
#include "database/dm_init_entries.h"

#include <QHash>

namespace {

using Ids = QHash<QString, int>;

// Writes the list only when its category is still empty; empty ids otherwise.
Ids addListWhenEmpty(TdmInit& init, int titelId, std::span<const InitEntry> entries)
{
    // One existing row is enough to leave the category alone, so entries that were deleted stay
    // deleted. AddInitList called directly would add a missing code again on each run.
    return init.HasUnivers(titelId) ? Ids() : AddInitList(init, titelId, entries);
}

QString idText(int id)
{
    return QString::number(id);
}

QString idList(const Ids& ids, std::initializer_list<const char*> codes)
{
    // A semicolon follows each id, the last one too: code A with row id 12 gives "12;". A code
    // absent from ids adds "0;". The lookup is exact and reads the codes as Latin-1, so pass plain
    // ASCII codes in the case used by the list.
    QString text;
    for (const char* code : codes)
        text += idText(ids.value(QLatin1String(code))) + QLatin1Char(';');
    return text;
}

// InitListen picks the row of A out of this list for the setting MB_ALLEINSTEHEND, so a change of
// that code has to be made there too.
const InitEntry familienstand[] = {{"V", "verheiratet"},
                                   {"A", "allein erziehend"},
                                   {"G", "geschieden"},
                                   {"T", "getrennt lebend"},
                                   {"W", "verwitwet"}};
const InitEntry beziehungen[] = {{"V", "Vater"}, {"M", "Mutter"}};
// This and several lists below use the code 1. They do not collide, because AddUnivers works with
// category and code together.
const InitEntry laeufe[] = {{"1", "Standardlauf"}};
const InitEntry kostenstellen[] = {{"1", "Standard-Kostenstelle"}};
const InitEntry bezirke[] = {{"1", "Standardbezirk"}};
const InitEntry anmeldekriterien[] = {{"1", "Anmeldekriterium 1"}};
const InitEntry auswahlkriterien[] = {{"1", "Kind Kriterium"}};
const InitEntry beitragsorte[] = {{"1", "Standardbeitragsort"}};
const InitEntry prioritaeten[] = {{"0", "Sofort erledigen"},
                                  {"1", "Bald erledigen"},
                                  {"2", "Irgendwann erledigen"},
                                  {"9", "Nie erledigen"}};
// The first of two lists for category 25. A code present in both would be written once, with the
// caption from here, since the second pass finds the row and keeps it. The blanks that end three
// of the captions are passed on as written.
const InitEntry wiedervorlagegruende1[] = {{"POSTEING", "Wiedervorlagegrund Posteingang"},
                                           {"UEBERGANG", "Kind wechselt von U3 zu "},
                                           {"KITAABGANG", "Kind wird Schulkind "},
                                           {"HORTABGANG", "Kind verlässt Hort "}};
const InitEntry wiedervorlagegruende2[] = {
    {"HH_GUTSCHEIN", "Gutschein läuft in 3 Monaten ab"},
    {"MANDATSREFERENZ_G", "Mandatsreferenz geändert"},
    {"MANDATSREFERENZ_N", "Mandatsreferenz angelegt"},
    {"Früherkennung U7", "Früherkennung U7"},
    {"Früherkennung U7a", "Früherkennung U7a"},
    {"Früherkennung U8", "Früherkennung U8"},
    {"Früherkennung U9", "Früherkennung U9"},
    {"BEIZAHL_BIS", "Weiterer Zahler beendet seine Zahlungen."},
    {"1", "Standardwiedervorlagegrund"},
};
const InitEntry schwerpunkte[] = {{"1", "Quartiersmanagment"}};
const InitEntry notizarten[] = {{"Notizen", "Standardnotizen"}};
const InitEntry beschaeftigungen[] = {{"B", "befristet"}, {"U", "unbefristet"}};
// Goes only into an empty category 39, so a change made here does not reach a database that
// already has entries there.
const InitEntry zentraltraeger[] = {
    {"102", "Diözesan-Caritasverband Essen"},
    {"104", "Diözesan-Caritasverband Münster"},
    {"105", "Diözesan-Caritasverband Paderborn"},
    {"112", "Sozialdienst kath. Frauen und Männer Zentrale e.V. Dortmund"},
    {"113", "Kath. Heimstattbewegung, Zentrale e.V. Köln"},
    {"114", "Vereinigung Deutscher Ordensobern, Köln"},
    {"121", "Diak.Werk der Ev. Ki.v.Westf. LV d. inn.Mission e.V.Münster"},
    {"123", "Diak. Werk der Lippischen Landeskirche, Detmold"},
    {"126", "Schaumburg-Lippisches Landeskirchenamt, Bückeburg"},
    {"132", "Doskar Bez. westl. Westfalen, Dortmund"},
    {"133", "Doskar Bez. östl. Westfalen, Bielefeld"},
    {"141", "Lumra Landesverband Westfalen-Lippe, Münster"},
    {"150", "Parit. Wohlfahrtsverband, LV NRW e.V., Wuppertal"},
    {"161", "Landesverband Jüdischer Kultusgemeinden Westfalen, Dortmund"},
    {"170", "Kommunale Träger"},
    {"180", "Privater Träger, betriebseigener Träger"},
    {"190", "Sonstiger Träger (u.a. Land, Bund)"},
    {"193", "Verein privater Kinderhäuser"},
};
const InitEntry einrichtungsarten[] = {
    {"201", "Krippe"},
    {"202", "Krabbelstube"},
    {"203", "Kindergarten"},
    {"204", "Kinderhort Schulkinderhaus/ Schulkindbetreuung"},
    {"205", "Kombinierte Tageseinrichtung"},
    {"206", "Tagesinternat"},
    {"207", "Bewahrstube/Spielgruppe"},
    {"209", "Tageseinrichtung für behinderte Minderjährige"},
};
// Looked up code by code on each run for state 10. A code added here therefore reaches filled
// databases too, while a changed caption does not, because the stored one is kept.
const InitEntry gruppenartenNW[] = {
    {"501", "Gruppe 0 - unter 1 Jahr"},
    {"502", "Gruppe 0 - zum Beginn der Schulpfl."},
    {"503", "Gruppe 1 - unter 3 Jahren"},
    {"504", "Gruppe 3 - zum Beginn der Schulpfl."},
    {"505", "Gruppe 3 - 14 Jahren"},
    {"506", "Gruppe von Schulpflicht - 14 Jahren"},
    {"507", "Gruppe (Schwerpunktgruppe) 3 - zum Beginn der Schulpfl. "},
    {"508", "Gruppe (Heilpäd. Gruppe) 3 - zum Beginn der Schulpfl."},
    {"509", "Gruppe 1 - unter 10 Jahren"},
    {"510", "andere genehmigte Gruppen"},
    {"520", "Gruppe 0 - unter 2 Jahren"},
    {"521", "Gruppe 0 - unter 3 Jahren"},
    {"522", "Gruppe 0 - unter 4 Jahren"},
    {"523", "Gruppe 0 - unter 14 Jahren"},
    {"524", "Gruppe 1 - unter 2 Jahren"},
    {"525", "Gruppe 1 - unter 4 Jahren"},
    {"526", "Gruppe 1 - zum Beginn der Schulpfl."},
    {"527", "Gruppe 1 - unter 14 Jahren"},
    {"528", "Gruppe 2 - unter 3 Jahren"},
    {"529", "Gruppe 2 - unter 4 Jahren"},
    {"530", "Gruppe 2 - zum Beginn der Schulpfl."},
    {"531", "Gruppe 2 - unter 14 Jahren"},
};
const InitEntry familienzentrenNW[] = {
    {"601", "Kein Familienzentrum"},
    {"602", "Familienzentrum ohne Gütesiegel"},
    {"603", "Familienzentrum mit Gütesiegel"},
    {"604", "Verbund-Familienzentrum ohne Gütesiegel"},
    {"605", "Verbund-Familienzentrum mit Gütesiegel"},
};

} // namespace

QHash<QString, int> AddInitList(TdmInit& init, int titelId, std::span<const InitEntry> entries)
{
    Ids ids;
    // The id is that of the new row or of the one already present, so the map covers each entry
    // either way. Its keys keep the case of the entry, although the database lookup ignores case.
    for (const auto& e : entries)
        ids.insert(e.code(), init.AddUnivers(titelId, e.code(), e.caption()));
    return ids;
}

// Needs the bound transaction and the bundesland_ that InitStandardDaten sets. addListWhenEmpty
// serves lists that are left alone once they have entries, AddInitList those whose missing codes
// are restored on each run.
void TdmInit::InitListen()
{
    Ids ids = addListWhenEmpty(*this, 4, familienstand);
    // The map is empty when the category already had entries, so the setting is written only along
    // with a fresh list and a value chosen later is not overwritten.
    if (!ids.isEmpty())
        SetPar(QStringLiteral("MB_ALLEINSTEHEND"), idList(ids, {"A"}));
    addListWhenEmpty(*this, 6, beziehungen);
    AddInitList(*this, 10, laeufe);
    AddInitList(*this, 12, kostenstellen);
    AddInitList(*this, 13, bezirke);
    AddInitList(*this, 7, anmeldekriterien);
    AddInitList(*this, 8, auswahlkriterien);

    // This row goes in only while the whole table is empty; a single row of the user's own keeps
    // it out.
    if (count(QStringLiteral("SELECT COUNT(*) FROM VQ_BLZ")) == 0) {
        fb::Query& insert =
            statement(QStringLiteral("INSERT INTO VQ_BLZ (ID,BLZ,KURZ) VALUES  (:ID,:BLZ,:KURZ)"));
        insert.param(QStringLiteral("ID")).setAsInteger(nextId(QStringLiteral("VQ_BLZ")));
        insert.param(QStringLiteral("BLZ")).setAsString(QStringLiteral("87050000"));
        insert.param(QStringLiteral("KURZ")).setAsString(QStringLiteral("Sparkasse Chemnitz"));
        QuyExecQuery(insert);
    }

    addListWhenEmpty(*this, 9, beitragsorte);
    addListWhenEmpty(*this, 24, prioritaeten);
    AddInitList(*this, 25, wiedervorlagegruende1);
    // Called for its side effect: a missing setting is stored as 36, an existing one stays, and
    // the result is not needed.
    GetParInt(QStringLiteral("UEBERGANGMONATE"), 36);
    AddInitList(*this, 25, wiedervorlagegruende2);
    AddInitList(*this, 67, schwerpunkte);
    // Any entry in category 26 satisfies this, so a group with another code does not lead to a
    // second one being added.
    AddUniversFirst(26, QStringLiteral("1"), QStringLiteral("Standardadressgruppe"));
    AddInitList(*this, 72, notizarten);
    addListWhenEmpty(*this, 33, beschaeftigungen);
    addListWhenEmpty(*this, 39, zentraltraeger);
    addListWhenEmpty(*this, 40, einrichtungsarten);
    if (bundesland_ == 10)
        AddInitList(*this, 41, gruppenartenNW);
    if (bundesland_ == 10)
        AddInitList(*this, 65, familienzentrenNW);

    // The remaining steps use the same bound transaction. For a new database seededCodes_ is still
    // set, so new codes they pass to AddUnivers are also written without a lookup.
    initStaffLists();
    initStatisticsLists();
    InitKalSta();
    InitImpfungen();
    InitKrankheiten();
    initInventoryLists();
    Rollen();
}
