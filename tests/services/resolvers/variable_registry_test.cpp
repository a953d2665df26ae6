/*
 * Runs lookups against small tables of named entries and checks which entry answers. A lookup
 * hands back the matching entry's function, or null, and fills in the rest of the name, which the
 * function then reads from the call object. The second test checks the listing of names with their
 * descriptions.
 */
#include "services/resolvers/variable_registry.h"

#include <gtest/gtest.h>

namespace {

struct Call
{
    QString rest;
};

TEST(VariableRegistry, ExactNamesThenAnyCaseThenPrefixesInTableOrderFirstEntryWins)
{
    using M = VariableMatch;
    // ARZT stands here three times: the first exact entry beats the second, and the prefix entry
    // serves longer names such as ARZT_TEL. ARZT must come before AR, or ARZT_TEL would be
    // answered by the shorter prefix.
    static const VariableRegistry<Call> variables{
        {"ARZT", M::Exact, [](Call&) { return QStringLiteral("exact"); }},
        {"ARZT", M::Exact, [](Call&) { return QStringLiteral("second"); }},
        {"ABGANG_U", M::IgnoreCase, [](Call&) { return QStringLiteral("any case"); }},
        {"ARZT", M::Prefix, [](Call& c) { return QStringLiteral("prefix ") + c.rest; }},
        {"AR", M::Prefix, [](Call& c) { return QStringLiteral("short ") + c.rest; }},
        {"_ENDE", M::Contains, [](Call& c) { return QStringLiteral("contains ") + c.rest; }},
        {"K", M::Prefix, [](Call& c) { return QStringLiteral("k ") + c.rest; }},
    };
    const struct
    {
        const char* name;
        const char* text; // nullptr: not in the table
    } cases[] = {
        {"ARZT", "exact"},
        {"abgang_u", "any case"},
        {" Abgang_U ", "any case"},
        {"ARZT_TEL", "prefix _TEL"},
        {"ARTEN", "short TEN"},
        {"arzt", nullptr},
        {"LISTE_ENDE", "contains LISTE_ENDE"},
        {"K_ENDE", "contains K_ENDE"},
        {"KURZ", "k URZ"},
        {"NAME", nullptr},
    };
    for (const auto& c : cases) {
        Call call;
        // The lookup writes the rest of the name into the call, so it has to run before the
        // function is invoked.
        const auto source = variables.find(QLatin1String(c.name), call.rest);
        ASSERT_EQ(source != nullptr, c.text != nullptr) << c.name;
        if (source) {
            EXPECT_EQ(source(call), QLatin1String(c.text)) << c.name;
        }
    }
}

TEST(VariableRegistry, ListsEveryEntryWithItsDescriptionInTableOrder)
{
    using M = VariableMatch;
    static const VariableRegistry<Call> variables{
        {"VON", M::Exact, [](Call&) { return QString(); }, "Erster Tag"},
        {"STAMM.", M::Prefix, [](Call&) { return QString(); }, "Feld der eigenen Adresse"},
        {"BIS", M::IgnoreCase, [](Call&) { return QString(); }},
    };
    QStringList listed;
    for (const VariableInfo& info : variables.infos())
        listed << info.name + u'=' + info.description;
    EXPECT_EQ(listed, (QStringList{"VON=Erster Tag", "STAMM.=Feld der eigenen Adresse", "BIS="}));
}

} // namespace
