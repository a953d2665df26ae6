#pragma once

#include <QByteArray>

class TZymIBDef;

// Fills an empty schema component with the suite's whole structural schema: component settings,
// domains, the exception, tables, generators, users and the InitSql statement. Stored procedures
// and the table triggers are declared elsewhere and attach to these tables by name.
void fillSuiteSchema(TZymIBDef& def);

// The fingerprint (SchemaScriptFingerprint) of the create script the suite schema makes.
QByteArray MakeSuiteSchemaFingerprint();
