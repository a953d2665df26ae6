#pragma once

#include "services/services_database.h"
#include "tests/support/schema_database.h"

#include <gtest/gtest.h>

namespace vt::test {

// A full-schema database that the shared services use for the test.
class ServicesDatabaseTest : public ::testing::Test
{
protected:
    ServicesDatabaseTest() { QuySetServicesDatabase(&db.database()); }
    ~ServicesDatabaseTest() override { QuySetServicesDatabase(nullptr); }

    SchemaDatabase db;
};

} // namespace vt::test
