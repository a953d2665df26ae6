#pragma once

// Adds the program's data migrations and structure corrections to the lists of the migration
// module; idempotent.
void RegisterKorrekturSteps();
