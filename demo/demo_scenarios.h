#pragma once

#include <QString>
#include <optional>
#include <span>

// The demo scenarios: the table of the 79 that the list shows, in its order, and the names of
// institutions and towns per federal state.

struct TDemodaten_Record
{
    QString Name;
    // 1 institution, 2 central office, 3 youth office, 4 test case, 5 test case of a central
    // office, 8 supplementary data, 9 test case shown only on a developer machine.
    int Kind = 0;
    int State = 0; // federal state 1-16
    int Code = 0;
};

struct TDemodatenBundesland_Record
{
    int StateIndex = 0; // state minus 1
    int State = 0;
    QString StateName;
    int Kita1Number = 0;
    QString Kita1Name;
    int Kita2Number = 0;
    QString Kita2Name;
    QString Town;
};

// Row order.
std::span<const TDemodaten_Record> DemoScenarios();
// The first row of the code in row order.
std::optional<TDemodaten_Record> FindDemoScenario(int code);
// Brandenburg, Berlin, then the others.
std::span<const TDemodatenBundesland_Record> DemoBundeslaender();
