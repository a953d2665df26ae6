#pragma once

#include "base/program_version.h"

#include <QString>

// Inserts or updates one VQ_PAR row by name on the database module's query; the caller commits.
void SetProjectPar(const QString& name, const QString& value);
// The build stored in PROJEKTBUILD; 0 when missing, empty or not a number.
int ReadProjectBuild();
// "Die Datenbank wurde bereits mit einer neueren Programmversion ..." for the stored build.
QString NewerBuildMessage(int storedBuild);
