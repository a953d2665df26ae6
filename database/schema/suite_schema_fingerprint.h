#pragma once

// The fingerprint of the suite schema's create script (SchemaScriptFingerprint), recorded by the
// build: defined in the generated source that the program's library compiles, not in this one,
// whose schema the generator reads.
extern const char* const SuiteSchemaFingerprint;
