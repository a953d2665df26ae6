#pragma once

class TZymIBDef;

// Declares the suite's stored procedures, in their collection order, and the triggers of its
// tables. Runs after the tables exist in the component, since triggers attach to them by name.
void addSuiteProceduresAndTriggers(TZymIBDef& def);
