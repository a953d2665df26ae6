/*
 * Hands out demo names, addresses, bank codes and colours by walking round fixed tables. One
 * shared set of positions, placed at random on first use or by PlaceDemoPools(), says where the
 * walks stand; a call moves the position of its table and reads the row there. Random numbers are
 * drawn only for the placing, so after it the results depend on nothing but the order of the
 * calls. The IBAN builder stands apart and uses none of the positions.
 */
#include "demo/demo_pools.h"

#include "base/banking/iban.h"
#include "base/text/string_join.h"
#include "base/text/string_utils.h"
#include "demo/demo_random.h"

#include <array>
#include <iterator>
#include <optional>

namespace {

struct AdrRow
{
    const char* street;
    const char* town;
    const char* postCode;
    const char* areaCode;
};

constexpr std::array<AdrRow, 4> adressen{{
    {"Untere Hauptstr.", "Wiesenbrunn", "04916", "03647"},
    {"Obere Hauptstr.", "Wiesenbrunn", "04916", "03647"},
    {"Parkring", "Selvik", "36912", "0344281"},
    {"Am Markt", "Neustadt", "12345", "123456"},
}};

// Alphabetical; "Schulz" stands twice.
constexpr const char* nachnamen[] = {
    "Albrecht",   "Arnold",   "Bauer",       "Baumann",   "Beck",       "Becker",    "Berger",
    "Bergmann",   "Böhm",     "Brandt",      "Braun",     "Busch",      "Dietrich",  "Engel",
    "Ernst",      "Falk",     "Fischer",     "Frank",     "Franke",     "Friedrich", "Fuchs",
    "Graf",       "Groß",     "Günther",     "Haas",      "Hahn",       "Hartmann",  "Heinrich",
    "Herrmann",   "Hoffmann", "Hofmann",     "Horn",      "Huber",      "Jäger",     "Jung",
    "Kaiser",     "Keller",   "Klein",       "Koch",      "Köhler",     "König",     "Krämer",
    "Kraus",      "Krause",   "Krüger",      "Kühn",      "Kuhn",       "Lang",      "Lange",
    "Lehmann",    "Lorenz",   "Ludwig",      "Maier",     "Martin",     "Mayer",     "Meier",
    "Meyer",      "Möller",   "Morgenstern", "Müller",    "Neumann",    "Otto",      "Peters",
    "Pohl",       "Richter",  "Roth",        "Sauer",     "Schäfer",    "Scheller",  "Schmid",
    "Schmidt",    "Schmitt",  "Schmitz",     "Schneider", "Scholz",     "Schröder",  "Schubert",
    "Schulte",    "Schulz",   "Schulz",      "Schulze",   "Schumacher", "Schuster",  "Schwarz",
    "Seidel",     "Simon",    "Sommer",      "Stein",     "Thomas",     "Vogel",     "Vogt",
    "Voigt",      "Wagner",   "Walter",      "Weber",     "Weiß",       "Werner",    "Winkler",
    "Winter",     "Wolf",     "Wolff",       "Zander",    "Zeller",     "Ziegel",    "Ziegler",
    "Zimmermann", "Zorn",     "Zuse",        "Zwick",
};
// The count is also the range of the surname draw in placed(), so one name more or less can change
// what a fixed seed gives. The assertion keeps such a change from slipping in unnoticed.
static_assert(std::size(nachnamen) == 109);

struct VornameRow
{
    const char* name;
    const char* sex;
};

constexpr VornameRow vornamen[] = {
    {"Alexander", "M"},  {"Amelie", "W"},    {"Anna", "W"},   {"Antonia", "W"}, {"Ben", "M"},
    {"Carla", "W"},      {"Charlotte", "W"}, {"Clara", "W"},  {"David", "M"},   {"Elias", "M"},
    {"Ella", "W"},       {"Emilia", "W"},    {"Emma", "W"},   {"Felix", "M"},   {"Finn", "M"},
    {"Frieda", "W"},     {"Greta", "W"},     {"Hanna", "W"},  {"Ida", "W"},     {"Jakob", "M"},
    {"Johanna", "W"},    {"Jonas", "M"},     {"Julian", "M"}, {"Karla", "W"},   {"Lara", "W"},
    {"Lea", "W"},        {"Lena", "W"},      {"Leni", "W"},   {"Leon", "M"},    {"Lina", "W"},
    {"Luca", "M"},       {"Luis", "M"},      {"Luise", "W"},  {"Marie", "W"},   {"Matilda", "W"},
    {"Maximilian", "M"}, {"Mia", "W"},       {"Mila", "W"},   {"Nele", "W"},    {"Noah", "M"},
    {"Oskar", "M"},      {"Paul", "M"},      {"Paula", "W"},  {"Romy", "W"},    {"Sophia", "W"},
    {"Sophie", "W"},     {"Theo", "M"},      {"Tim", "M"},    {"Wilma", "W"},   {"Xaver", "M"},
    {"Ylvi", "W"},       {"Zoe", "W"},
};
static_assert(std::size(vornamen) == 52);

struct BankRow
{
    const char* code;
    const char* name;
};
constexpr std::array<BankRow, 4> banken{{
    {"87050000", "Sparkasse Chemnitz"},
    {"87040000", "Commerzbank Chemnitz"},
    {"10020890", "UniCredit Bank-HypoVereinbk"},
    {"12070000", "Deutsche Bank Lübben"},
}};

constexpr std::array<int, 8> farben{10841658, 16093585, 15780518, 9981440,
                                    14518894, 12615680, 8421376,  6711039};

// The indexes stay within 0 .. size - 1 of their tables. houseNumber is no index but a running
// count that does not wrap.
struct Positions
{
    int adr = 0;
    int surname = 0;
    int vorname = 0;
    int bank = 0;
    int color = 0;
    int houseNumber = 0;
};

// Takes five draws in this order and leaves houseNumber at 0. Another order, or one more draw,
// would change the rows that a fixed seed gives.
Positions placed()
{
    Positions p;
    p.adr = DemoRandom(int(adressen.size()));
    p.surname = DemoRandom(int(std::size(nachnamen)));
    p.vorname = DemoRandom(int(std::size(vornamen)));
    p.bank = DemoRandom(int(banken.size()));
    p.color = DemoRandom(int(farben.size()));
    return p;
}

// Empty until the first placing, so that positions() can tell "not placed yet" from positions that
// happen to be 0.
std::optional<Positions>& current()
{
    static std::optional<Positions> p;
    return p;
}

// Placed on first use, so that the first draws of a fixed seed are those of every later one.
Positions& positions()
{
    if (!current())
        current() = placed();
    return *current();
}

// Steps first and returns the new position, so the row a pool was placed on comes last in its
// first round: with size 4 and position 3 the results are 0, 1, 2, 3.
int forward(int& position, int size)
{
    position = (position + 1) % size;
    return position;
}

} // namespace

TdemoAdr_Record NextDemoAdr()
{
    Positions& p = positions();
    const AdrRow& row = adressen[size_t(forward(p.adr, int(adressen.size())))];
    // Counts on across the streets: placed with adr at 3, the first call gives row 0 with number 1
    // and the second row 1 with number 2.
    ++p.houseNumber;
    return {
        QuyJoin(QString::fromUtf8(row.street), QString::number(p.houseNumber), QStringLiteral(" ")),
        QString::fromUtf8(row.town), QLatin1String(row.postCode), QLatin1String(row.areaCode)};
}

QString NextDemoSurname()
{
    Positions& p = positions();
    // The test for 0 comes before the subtraction, so the index wraps from 0 to 108 and never
    // turns negative.
    p.surname = p.surname == 0 ? int(std::size(nachnamen)) - 1 : p.surname - 1;
    return QString::fromUtf8(nachnamen[p.surname]);
}

TdemoVornamen_Record NextDemoVorname()
{
    const VornameRow& row = vornamen[forward(positions().vorname, int(std::size(vornamen)))];
    return {QString::fromUtf8(row.name), QLatin1String(row.sex)};
}

namespace {

// Ends because vornamen holds rows of both sexes; a text other than "M" or "W" would loop forever.
// It goes through NextDemoVorname(), so the calls with and without a sex share one position.
QString nextOfSex(const QString& sex)
{
    for (;;) {
        const TdemoVornamen_Record record = NextDemoVorname();
        if (record.Sex == sex)
            return record.FirstName;
    }
}

} // namespace

QString NextDemoVornameW()
{
    return nextOfSex(QStringLiteral("W"));
}

QString NextDemoVornameM()
{
    return nextOfSex(QStringLiteral("M"));
}

QString NextDemoBLZ()
{
    return QLatin1String(banken[size_t(forward(positions().bank, int(banken.size())))].code);
}

int NextDemoColor()
{
    return farben[size_t(forward(positions().color, int(farben.size())))];
}

QString DemoIban(const QString& country, qint64 account)
{
    const QString code = country.trimmed().toUpper();
    // The width brings the text to its fixed length: country 2, check digits 2 and account 18 make
    // 22 characters for "DE", and 21 for "CH".
    const int width = code == QLatin1String("CH") ? 17 : code == QLatin1String("DE") ? 18 : 30;
    const QString konto = QuyPadZerosLeft(QString::number(account), width);
    // The check digits are computed over the account, then the country code, then "00" in the
    // place of the digits still to be found, as the IBAN standard lays down. The upper-case form
    // is used for the sum only.
    const int check = IbanCheckDigits(konto + country.toUpper() + QStringLiteral("00"));
    // A check number below 10 needs its leading zero, so 7 becomes "07"; otherwise the account
    // would move one place to the left.
    return country + QuyPadZerosLeft(QString::number(check), 2) + konto;
}

// Draws from the generator as it stands, so a fixed seed has to be set again before this call, not
// after it.
void PlaceDemoPools()
{
    current() = placed();
}

int DemoSurnameCount()
{
    return int(std::size(nachnamen));
}

int DemoVornameCount()
{
    return int(std::size(vornamen));
}
