#pragma once

#include <QString>

// The folder that exports and PDF files are proposed in: the database's export folder, or the
// user's documents folder while no database is open. Ends with "/".
QString QuyExportFolder();
