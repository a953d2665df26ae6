#pragma once

// What every scenario leaves behind, one row per code: its institutions and its bookkeeping
// system.
struct InstallExpectation
{
    int code;
    const char* kitas;   // the institution numbers, ascending, blank-separated
    const char* zbvfibu; // the setting ZBVFIBU
};

// Nullptr for a code without a row.
const InstallExpectation* FindInstallExpectation(int code);
