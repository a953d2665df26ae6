#pragma once

class TdmDemo;

// The generator modules: nine state modules and the test-case module, each one instance made on
// first use. One constant table says which module builds the scenarios of a state and where its
// instance comes from.

enum class TDemoModul
{
    Testfaelle,
    Berlin,
    BRB,
    HH,
    MV,
    NRW,
    SN,
    SAnhalt,
    SWH,
    TH
};

// The module of a state's scenarios; the test-case module for a state without one.
TDemoModul DemoModulOfState(int state);
TdmDemo* DemoModul(TDemoModul modul);

TdmDemo* dmDemoTestfaelle();
TdmDemo* dmDemoBerlin();
TdmDemo* dmDemoBRB();
TdmDemo* dmDemoHH();
TdmDemo* dmDemoMV();
TdmDemo* dmDemoNRW();
TdmDemo* dmDemoSN();
TdmDemo* dmDemoSAnhalt();
TdmDemo* dmDemoSWH();
TdmDemo* dmDemoTH();

// While alive, the module's accessor hands out the given generator (tests).
class DemoModulScope
{
public:
    DemoModulScope(TDemoModul modul, TdmDemo* generator);
    ~DemoModulScope();
    DemoModulScope(const DemoModulScope&) = delete;
    DemoModulScope& operator=(const DemoModulScope&) = delete;

private:
    TDemoModul modul_;
    TdmDemo* previous_;
};
