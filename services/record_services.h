#pragma once

// Imports the standard print templates of the template base folder into VQ_DRUCKV in a
// transaction of its own, committed; the number of files of the import.
int DruckVImportStandard(int flags);

// Connects the shared operations to the database core's start-up: the template import of a new
// database, the person-account numbers and the data migrations.
void InstallRecordServices();
