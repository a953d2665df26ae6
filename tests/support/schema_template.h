#pragma once

#include <QString>

namespace vt::test {

// A database with the program's whole schema, made by the schema component once per test run
// (shared by the test processes through a file named after the schema's create script), so a
// test that needs the full schema copies a file instead of creating 168 tables.
QString SchemaTemplateDatabase();
// Copies the template to the path; true on success.
bool CopySchemaTemplate(const QString& target);

} // namespace vt::test
