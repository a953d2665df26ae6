#pragma once

#include <QByteArray>

class TZymIBDef;

// Fills an empty schema component with the suite's whole structural schema: component settings,
// domains, the exception, tables, generators, users and the InitSql statement. Stored procedures
// and the table triggers are declared elsewhere and attach to these tables by name.
void fillSuiteSchema(TZymIBDef& def);
// The two halves of it: the component settings, and every item.
void setSuiteSchemaSettings(TZymIBDef& def);
void addSuiteSchemaItems(TZymIBDef& def);
// The tables alone, with name and description and without their parts: enough to list them at a
// fraction of the cost of the whole model.
void addSuiteTableNames(TZymIBDef& def);

// The fingerprint (SchemaScriptFingerprint) of the create script the suite schema makes.
QByteArray MakeSuiteSchemaFingerprint();
