// The further data of a whole demo database, so that every window shows something: reminders,
// grandparents and emergency contacts, letters, an accident, extra contracts, an address of
// every kind, appointments, a to-do, notes, the children's municipalities and an observation.

#include "base/constant_tables.h"
#include "base/dates/calendar.h"
#include "base/dates/program_date.h"
#include "base/db/db_exec.h"
#include "base/db/db_transactions.h"
#include "base/developer_flag.h"
#include "base/password_hash.h"
#include "demo/dm_demo.h"
#include "services/dm_ot.h"
#include "services/dm_recht.h"
#include "services/user_passwords.h"

#include <vector>

namespace {

constexpr int TitelWiedervorlage = 25;
// The scenario that must not get the extra contracts.
constexpr int OhneZusatzvertraege = 66;
// Put on the reminders below as their remark, which marks them as generated.
const QString Bemerkung = QStringLiteral("Demodaten");
// The developer user exists only with a password given at run time.
const char* const EntwicklerPasswort = "VAXO_DEMO_ENTWICKLER_PASSWORT";
const QString Entwickler = QStringLiteral("Entwickler");

} // namespace

// The reason is looked up before it is inserted, so it is not doubled, whereas each call adds a
// new VQ_WVUSER row and returns its id.
int TdmDemo::InsertWVUser()
{
    const int grund = GetOrInsertUnivers(TitelWiedervorlage, QStringLiteral("WV 60"),
                                         QStringLiteral("benutzerdefiniert"));
    DemoRow row = rows_.begin(QStringLiteral("VQ_WVUSER"));
    row.setStr("WVART", QStringLiteral("K"));
    // The coded fields and the 60 together express what BEZ says in words; change them and the two
    // texts together.
    row.setIntValue("EREIGNIS", 1);
    row.setIntValue("ZEITPUNKT", 60);
    row.setIntValue("VORNACH", 1);
    row.setIntValue("EINHEIT", 2);
    row.setStr("KURZ", QStringLiteral("60 Monate"));
    row.setStr("BEZ", QStringLiteral("60 Monate nach der Geburt"));
    row.setInt("WVGRUND", grund);
    row.setNull("GUID");
    row.setNull("KITA_ID");
    return row.insert();
}

// Runs on a database that a scenario has already filled, because nearly everything hangs on rows
// found there. Query results are copied into vectors and the query closed before writing starts,
// since qu2 is needed again. Many steps first count the rows of their table, so data the scenario
// brought along is not doubled.
void TdmDemo::CreateExtraData()
{
    const TDateTime heute = QuySystemDate();
    const TDateTime jahrBeginn = QuyThisKitaYearStart();
    // Uses one text as both short and long name of the reminder reason and returns its id.
    const auto grund = [this](const char* kurz) {
        return GetOrInsertUnivers(TitelWiedervorlage, QLatin1String(kurz), QLatin1String(kurz));
    };

    // A scenario need not name a user; the one of an earlier generation is gone with the data.
    if (scalarInt(QStringLiteral("SELECT COUNT(*) FROM VQ_ADR WHERE ID=:ID"),
                  {{"ID", fb::Value(currentUser_)}}) == 0)
        EnsureDemoBearbeiter();

    InsertWVUser();

    struct Kind
    {
        int id, elt, eb1;
        QString kurz;
    };
    std::vector<Kind> kinder;
    QuyExecSQL(qu2,
               QStringLiteral("SELECT KIND_ID, ELT_ID, EB1_ID, KIND_KURZ FROM "
                              "VQ_VIEW_KINDER(:STICHTAG) ORDER BY KIND_ID"),
               {{"STICHTAG", fb::Value(heute)}});
    // The list is kept beyond the reminders: the invitation letter goes through it again.
    for (; !qu2.eof(); qu2.next())
        kinder.push_back({qu2.field(0).asInteger(), qu2.field(1).asInteger(),
                          qu2.field(2).asInteger(), qu2.field(3).asString()});
    qu2.close();
    const int demoKind = grund("DEMO_KIND");
    const int demoElternhaus = grund("DEMO_ELTERNHAUS");
    // Advances by one month per child, so the reminders spread out. With a year starting on 1
    // August, datum - 1 gives 31 July, 31 August, 30 September and so on.
    TDateTime datum = jahrBeginn;
    for (const Kind& k : kinder) {
        dmOT()->SetWiedervorlage(dt, qu, Bemerkung, demoKind, datum - 1, k.id, QStringLiteral("K"));
        // Set per child, not per family: a home with two children in the list gets two reminders,
        // a month apart.
        dmOT()->SetWiedervorlage(dt, qu, Bemerkung, demoElternhaus, datum - 1, k.elt,
                                 QStringLiteral("E"));
        datum = QuyIncMonth(datum, 1);
    }
    QuyCommitRetaining(&tr);

    struct Familie
    {
        int id, eb1, eb2;
        QString nam;
    };
    std::vector<Familie> familien;
    // Leaves out families that already have an address of kind "W", so their grandparents are not
    // added again. The name comes from the first guardian and falls back to the family's short
    // name when that address is missing.
    QuyExecSQL(qu2,
               QStringLiteral("SELECT E.ID, E.EB1ID, E.EB2ID, COALESCE(A.NAM, E.KURZ) FROM "
                              "VQ_ELTERN E LEFT JOIN VQ_ADR A ON A.ID=E.EB1ID WHERE NOT "
                              "EXISTS(SELECT * FROM VQ_ADR W WHERE W.ELT_ID=E.ID AND "
                              "W.ART=:ART) ORDER BY E.ID"),
               {{"ART", fb::Value(QStringLiteral("W"))}});
    for (; !qu2.eof(); qu2.next())
        familien.push_back({qu2.field(0).asInteger(), qu2.field(1).asInteger(),
                            qu2.field(2).asInteger(), qu2.field(3).asString()});
    qu2.close();
    for (const Familie& f : familien) {
        // Made once per family and then linked to each of its children.
        const int oma = InsertElternAdr(QStringLiteral("Oma ") + f.nam, f.id);
        const int opa = InsertElternAdr(QStringLiteral("Opa ") + f.nam, f.id);
        QuyExecSQL(qu2, QStringLiteral("SELECT ID FROM VQ_KIND WHERE ELT_ID=:ELT_ID ORDER BY ID"),
                   {{"ELT_ID", fb::Value(f.id)}});
        // The ids are copied so that qu2 is closed before the inserts for these children begin.
        std::vector<int> kindIds;
        for (; !qu2.eof(); qu2.next())
            kindIds.push_back(qu2.field(0).asInteger());
        qu2.close();
        for (int kind : kindIds) {
            InsertKindW(kind, oma);
            InsertKindW(kind, opa);
            // Contact order: grandfather, grandmother, second guardian, first guardian. An id of 0
            // is skipped without renumbering, so a family without a second guardian has the
            // priorities 1, 2 and 4.
            const std::pair<int, int> notfall[] = {{opa, 1}, {oma, 2}, {f.eb2, 3}, {f.eb1, 4}};
            for (const auto& [adr, prio] : notfall)
                if (adr != 0)
                    InsertKindNotfall(kind, adr, prio);
        }
    }
    QuyCommitRetaining(&tr);

    const int einladung =
        InsertBrief(QStringLiteral("E"), heute, QStringLiteral("Einladung"), currentUser_);
    // Goes by child, so a guardian with two children is entered twice, each time with the other
    // child's name. Children without a first guardian are passed over.
    for (const Kind& k : kinder)
        if (k.eb1 != 0)
            InsertBriefAdr(einladung, k.eb1, 2, QStringLiteral("für Kind ") + k.kurz);
    const int versammlung =
        InsertBrief(QStringLiteral("A"), heute, QStringLiteral("Dienstversammlung"), currentUser_);
    // Filled for the letter and used again below for the staff accident and the address reminders.
    std::vector<std::pair<int, QString>> mitarbeiter;
    QuyExecSQL(qu2, QStringLiteral("SELECT ID, KURZ FROM VQ_ADR WHERE ART=:ART ORDER BY ID"),
               {{"ART", fb::Value(QStringLiteral("M"))}});
    for (; !qu2.eof(); qu2.next())
        mitarbeiter.emplace_back(qu2.field(0).asInteger(), qu2.field(1).asString());
    qu2.close();
    for (const auto& [id, kurz] : mitarbeiter)
        InsertBriefAdr(versammlung, id, 3, QStringLiteral("für Mitarbeiter ") + kurz);

    // Areas in tenths, so 33 means 3.3. Multiplying by the currency scale before dividing by 10
    // keeps the calculation in whole numbers. Areas already set stay, because the update is
    // limited to NULL.
    const std::pair<const char*, qint64> flaechen[] = {{"U", 33}, {"K", 22}, {"H", 25}};
    for (const auto& [betreuung, zehntel] : flaechen) {
        QuyExecSQL(qu,
                   QStringLiteral("UPDATE VQ_BEITRAG SET FLAECHE=:FLAECHE WHERE BETREUUNG=:B AND "
                                  "FLAECHE IS NULL"),
                   {{"FLAECHE", fb::Value(Currency::fromRaw(zehntel * Currency::Scale / 10))},
                    {"B", fb::Value(QLatin1String(betreuung))}});
        qu.close();
    }

    // Ordering by id makes the choice repeatable: the child with status "X" and the lowest id
    // carries the accident, the extra contracts and the observation.
    QuyExecSQL(qu,
               QStringLiteral("SELECT FIRST 1 ID, ELT_ID, KITA_ID FROM VQ_KIND WHERE "
                              "STATUS=:STATUS ORDER BY ID"),
               {{"STATUS", fb::Value(QStringLiteral("X"))}});
    // Without such a child the three ids become 0, and mitKita then switches off the steps that
    // need a child and an institution.
    const int kindX = qu.eof() ? 0 : qu.field(0).asInteger();
    const int eltX = qu.eof() ? 0 : qu.field(1).asInteger();
    const int kitaX = qu.eof() ? 0 : qu.field(2).asInteger();
    qu.close();
    const bool mitKita = kindX != 0 && kitaX != 0;
    // Becomes true when extra contracts or an employee are added here, and then moves the address
    // reminders three months back.
    bool spaeter = false;
    if (mitKita) {
        if (scalarInt(QStringLiteral("SELECT COUNT(*) FROM VQ_UNFALL")) == 0)
            InsertUnfall(kindX, kitaX, heute - 3);
        if (scalarInt(QStringLiteral("SELECT COUNT(*) FROM VQ_KINDZUS")) == 0 &&
            scenario_.Code != OhneZusatzvertraege) {
            const auto preis = [this](const char* kurz) {
                return scalarInt(
                    QStringLiteral("SELECT FIRST 1 ID FROM VQ_PREISE WHERE KURZ=:KURZ ORDER BY ID"),
                    {{"KURZ", fb::Value(QLatin1String(kurz))}});
            };
            // Splits the care year so that the two contracts meet without gap or overlap: with a
            // start on 1 August the first runs to 31 October, the second from 1 November to the
            // end of the year.
            const TDateTime wechsel = QuyIncMonth(jahrBeginn, 3);
            const int schulgeld = InsertKindZus(eltX, kindX, jahrBeginn, wechsel - 1,
                                                QStringLiteral("Fördervertrag + Schulgeld"));
            InsertKindZusX(schulgeld, preis("FB"));
            InsertKindZusX(schulgeld, preis("SG"));
            // The second contract carries "FB" alone; the school fee "SG" ends with the first.
            const int foerder = InsertKindZus(eltX, kindX, wechsel, QuyThisKitaYearEnd(),
                                              QStringLiteral("Fördervertrag"));
            InsertKindZusX(foerder, preis("FB"));
            spaeter = true;
        }
    }
    if (mitKita && scalarInt(QStringLiteral("SELECT COUNT(*) FROM VQ_MITHIS")) == 0) {
        const QString nam = NextSurname();
        // Born 240 months before today, so the new employee is exactly twenty.
        const int id = InsertMitarbeiter(kitaX, nam, NextFemaleFirstName(), QStringLiteral("W"),
                                         QuyIncMonth(heute, -240), QStringLiteral("302"),
                                         mitKraftArten_[0], true, true);
        InsertMitXF(id, QStringLiteral("200"), jahrBeginn, QuyIncMonth(jahrBeginn, 3));
        InsertMitHisMonate(id, kitaX, 0, 40, QStringLiteral("Gruppenleiterin"), QStringLiteral("G"),
                           24, 0);
        // The name can stay empty because the letter has already been written; from here on the id
        // alone is read.
        mitarbeiter.emplace_back(id, QString());
        spaeter = true;
    }
    // The employee just added, or else the one with the highest id; 0 when there is none, which
    // the steps below check.
    const int letzter = mitarbeiter.empty() ? 0 : mitarbeiter.back().first;
    if (mitKita && letzter != 0 &&
        scalarInt(QStringLiteral("SELECT COUNT(*) FROM VQ_UNFALL_MIT")) == 0) {
        dmOT()->AddDemoUnfall(qu, letzter);
        qu.close();
    }

    const int demoAdresse = grund("DEMO_ADRESSE");
    // Starts three months later when spaeter is set, then moves on one month per employee.
    datum = spaeter ? QuyIncMonth(jahrBeginn, 3) : jahrBeginn;
    for (const auto& [id, kurz] : mitarbeiter) {
        insertWiedervorlage(QStringLiteral("A"), id, Bemerkung, demoAdresse, datum);
        datum = QuyIncMonth(datum, 1);
    }
    QuyCommitRetaining(&tr);
    if (letzter != 0) {
        // Done, then written again: the reminder is open once more.
        const int wv =
            insertWiedervorlage(QStringLiteral("A"), letzter, Bemerkung, demoAdresse, heute);
        updateField(QStringLiteral("VQ_WIEDERV"), "WVERLEDIGT", wv, fb::Value(QStringLiteral("J")));
        insertWiedervorlage(QStringLiteral("A"), letzter, Bemerkung, demoAdresse, heute);
        QuyCommitRetaining(&tr);
    }

    // Comes after the grandparents and staff, so that just the address kinds still without a row
    // get one. EXISTS on the one-row table RDB$DATABASE yields 0 or 1 and spares counting the
    // addresses.
    for (const TAdressart_Record& art : Adressarten()) {
        const QString code(art.code);
        if (scalarInt(QStringLiteral("SELECT COUNT(*) FROM RDB$DATABASE WHERE EXISTS(SELECT * "
                                     "FROM VQ_ADR WHERE ART=:ART)"),
                      {{"ART", fb::Value(code)}}) == 0)
            InsertAdr(code, art.caption);
    }

    InsertTerminZeitraum(currentUser_, QStringLiteral("Testen Vaxo"), heute, heute + 28, 0);
    // Begins on the day the first appointment ends, so the two cover 56 days in a row.
    InsertTerminZeitraum(currentUser_, QStringLiteral("Einführen Vaxo"), heute + 28, heute + 56, 0);
    InsertTerminJaehrlich(currentUser_, QStringLiteral("Lenthos"),
                          TDateTime::encodeDate(1996, 4, 1), 0);
    const std::tuple<const char*, int, int, int> geburtstage[] = {
        {"Geburtstag Anna", 1975, 3, 14},
        {"Geburtstag Bernd", 1968, 7, 2},
        {"Geburtstag Clara", 1981, 11, 23},
    };
    for (const auto& [kurz, jahr, monat, tag] : geburtstage)
        InsertTerminJaehrlich(currentUser_, QLatin1String(kurz),
                              TDateTime::encodeDate(jahr, monat, tag), 1);
    InsertToDo(currentUser_, 1, QStringLiteral("Passwort ändern"));
    if (scalarInt(QStringLiteral("SELECT COUNT(*) FROM VQ_NOTIZ")) == 0)
        InsertNotizTree(currentUser_);

    const QString passwort = qEnvironmentVariable(EntwicklerPasswort);
    // Both conditions must hold: the developer's computer and a password in the environment.
    // Otherwise no developer user is touched.
    if (QuyIsMeinComputer() && !passwort.isEmpty()) {
        const int id = EnsureBenutzer(Entwickler, rolleSuperUser_);
        SetAdrStr(id, "SIGNUM", 0, Entwickler);
        // The salt has to be loaded before HashString is called in the next step.
        if (PasswordHashSalt().isEmpty())
            QuyLoadPasswortSalz();
        QuyStoreBearbeiterPasswort(qu, id, HashString(passwort));
    }

    // Placed late so that it finds the children complete.
    dmOT()->FillKindKommune(dt, qu, false);
    dt.close();
    qu.close();

    // Entered under the last employee, and skipped when observations already exist.
    if (mitKita && scalarInt(QStringLiteral("SELECT COUNT(*) FROM VQ_BEOBHIS")) == 0)
        InsertBeobHis(kindX, QStringLiteral("Testbeobachtung"), letzter, QuySystemNow());
}
