/*
 * Turns a scenario code, a state or a test name into a call on the generator module that builds
 * the data. States and test names are reduced to a code where one exists and then pass through
 * RunDemoData, which finds the record and picks the module. A state without a default code gets a
 * record made on the spot, which skips the scenario table.
 */
#include "demo/demo_dispatch.h"

#include "base/constant_tables.h"
#include "base/message_boxes.h"
#include "database/datenbank.h"
#include "demo/demo_modules.h"
#include "demo/dm_demo.h"
#include "framework/forms/am_eingabe_key_combo_box.h"
#include "services/dm_par.h"

namespace {

// The generic scenario of a state without a scenario of its own.
bool runGeneric(int state, int kind, int code)
{
    TDemodaten_Record record;
    record.Name = QStringLiteral("Demodaten für ") + RegionalisierungNameById(state);
    record.Kind = kind;
    record.State = state;
    record.Code = code;
    return dmDemoBRB()->CreateDemoData(record);
}

} // namespace

TDemoModul DemoModulOfScenario(const TDemodaten_Record& record)
{
    // Tested before the state, so a record with code 79 goes to the test-case module whatever its
    // State is.
    if (record.Code == 79 || record.Code == 80 || record.Code == 81 || record.Kind == 4 ||
        record.Kind == 5 || record.Kind == 9)
        return TDemoModul::Testfaelle;
    return DemoModulOfState(record.State);
}

bool RunDemoData(int code)
{
    if (!Datenbank()->Demodaten) {
        QuyInfoBox(QStringLiteral("Demodaten dürfen nur in einer Demodatenbank angelegt werden."));
        return false;
    }
    const std::optional<TDemodaten_Record> record = FindDemoScenario(code);
    if (!record) {
        QuyErrorBox(QStringLiteral("Die Testdaten \r\r wurden nicht angelegt."));
        return false;
    }
    TdmDemo* generator = DemoModul(DemoModulOfScenario(*record));
    // These three codes use another creation method. DemoModulOfScenario names the same three, so
    // the two lists must be changed together.
    if (code == 79 || code == 80 || code == 81)
        return generator->CreateSupplementaryData(*record);
    return generator->CreateDemoData(*record);
}

std::optional<int> DefaultDemoCode(int state, bool zentrale)
{
    const struct
    {
        int state;
        int single;
        // For example, state 10 gives code 25 for a single institution and 26 for a central
        // office. State 3 gives 0 for both, a real code, which is why "none" needs an optional.
        int central;
    } defaults[] = {{3, 0, 0},    {4, 1, 7},    {6, 8, 9},    {8, 16, 15},
                    {10, 25, 26}, {13, 32, 35}, {15, 39, 37}, {16, 42, 43}};
    for (const auto& entry : defaults)
        if (entry.state == state)
            return zentrale ? entry.central : entry.single;
    return std::nullopt;
}

bool RunDefaultDemoData(int state)
{
    // Tests whether a code is present, not its value, so code 0 still runs.
    if (const std::optional<int> code = DefaultDemoCode(state, false))
        return RunDemoData(*code);
    return runGeneric(state, 1, 72);
}

bool RunDefaultCentralDemoData(int state)
{
    if (const std::optional<int> code = DefaultDemoCode(state, true))
        return RunDemoData(*code);
    return runGeneric(state, 2, 73);
}

bool InstallDemoData(int state, bool zentrale)
{
    bool created = false;
    try {
        created = zentrale ? RunDefaultCentralDemoData(state) : RunDefaultDemoData(state);
    } catch (...) {
        // The setting is written on the failing path too, before the exception goes on to the
        // caller.
        dmPAR()->SetBool(QStringLiteral("DEMODATENENABLED"), true);
        throw;
    }
    dmPAR()->SetBool(QStringLiteral("DEMODATENENABLED"), true);
    return created;
}

bool InstallTestData(const QString& name)
{
    // " test_velmar_51 " becomes "TEST_VELMAR_51" and runs code 32.
    const QString test = name.trimmed().toUpper();
    const struct
    {
        const char* name;
        int code;
    } tests[] = {
        {"TEST_VELMAR_Z", 34},    {"TEST_VELMAR_51", 32},   {"TEST_VELMAR_52", 33},
        {"TEST_VERLEGUNG_Z", 17}, {"TEST_VERLEGUNG_1", 18}, {"TEST_VERLEGUNG_2", 19},
    };
    for (const auto& entry : tests)
        if (test == QLatin1String(entry.name))
            return RunDemoData(entry.code);
    if (test == QLatin1String("TEST_TERMINAL_Z")) {
        int state = 0;
        // A cancelled choice or state 0 falls back to state 10, whose central default is code 26.
        if (!am_EingabeKeyComboBox()->SelectBundesland(state) || state == 0)
            state = 10;
        return InstallDemoData(state, true);
    }
    return true;
}
