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
    if (code == 79 || code == 80 || code == 81)
        return dmDemoTestfaelle()->CreateSupplementaryData(*record);
    if (record->Kind == 4 || record->Kind == 5 || record->Kind == 9)
        return dmDemoTestfaelle()->CreateDemoData(*record);
    return DemoModul(DemoModulOfState(record->State))->CreateDemoData(*record);
}

bool RunDefaultDemoData(int state)
{
    switch (state) {
    case 3:
        return RunDemoData(0);
    case 4:
        return RunDemoData(1);
    case 6:
        return RunDemoData(8);
    case 8:
        return RunDemoData(16);
    case 10:
        return RunDemoData(25);
    case 13:
        return RunDemoData(32);
    case 15:
        return RunDemoData(39);
    case 16:
        return RunDemoData(42);
    default:
        return runGeneric(state, 1, 72);
    }
}

bool RunDefaultCentralDemoData(int state)
{
    switch (state) {
    case 3:
        return RunDemoData(0);
    case 4:
        return RunDemoData(7);
    case 6:
        return RunDemoData(9);
    case 8:
        return RunDemoData(15);
    case 10:
        return RunDemoData(26);
    case 13:
        return RunDemoData(35);
    case 15:
        return RunDemoData(37);
    case 16:
        return RunDemoData(43);
    default:
        return runGeneric(state, 2, 73);
    }
}

bool InstallDemoData(int state, bool zentrale)
{
    bool created = false;
    try {
        created = zentrale ? RunDefaultCentralDemoData(state) : RunDefaultDemoData(state);
    } catch (...) {
        dmPAR()->SetBool(QStringLiteral("DEMODATENENABLED"), true);
        throw;
    }
    dmPAR()->SetBool(QStringLiteral("DEMODATENENABLED"), true);
    return created;
}

bool InstallTestData(const QString& name)
{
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
        if (!am_EingabeKeyComboBox()->SelectBundesland(state) || state == 0)
            state = 10;
        return InstallDemoData(state, true);
    }
    return true;
}
