#pragma once

#include "database/datenbank.h"
#include "tests/support/schema_database.h"

#include <gtest/gtest.h>

namespace vt::test {

// A full-schema database, and the database module connected to it as the services use it.
class ServicesDatabaseTest : public ::testing::Test
{
protected:
    ServicesDatabaseTest() { datenbank.dbMandant.attach(db.params()); }

    SchemaDatabase db;
    TDatenbank datenbank;
};

} // namespace vt::test
