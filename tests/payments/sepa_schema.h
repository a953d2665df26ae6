#pragma once

#include <QString>
#include <gtest/gtest.h>

namespace vt::test {

// Runs xmllint on a SEPA file with the schema its xmlns names and, for the ISO names, with the
// stricter DK v3.0 schema of the same name too; fails with the validator's message.
::testing::AssertionResult SEPASchemaValid(const QString& fileName);
// Whether xmllint reads the file as well-formed XML.
::testing::AssertionResult XmlWellFormed(const QString& fileName);

} // namespace vt::test
