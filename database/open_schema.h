#pragma once

#include "base/dates/date_time.h"
#include "database/schema_model.h"
#include "database/schema_types.h"

#include <QStringList>

class TZymFIBDatabase;
class TZymIBDefProgress;

// The schema date of this build: 10.07.2023, unless the program entry installed its own.
TDateTime SchemaDatum();

// Runs the schema component's open on the database: connect or create, compare, upgrade. With
// the developer flag every script about to run is also saved in the temporary folder. A refusal
// of the schema component is shown ("Eine Verbindung zur Datenbank konnte nicht hergestellt
// werden.") and ends the start with QuyAbort; a failing connect passes on to the caller.
TibDBOpenResult OpenSchema(TZymFIBDatabase& database, bool developer, TZymIBDefProgress* progress,
                           QStringList* tableDescriptions);

// Appends "name;description;" per table; nothing for an empty collection.
void TableDescriptionsToList(const TIBdefTableCollection& tables, QStringList& list);
