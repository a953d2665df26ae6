#pragma once

// Registers with the form settings the controls of the framework they keep beyond the basic
// kinds: radio groups, colour buttons, period buttons and check group boxes. The program's
// start-up runs it once (later calls change nothing), so no kind depends on a static
// initialiser that a static library may drop.
void QuyRegisterParameterControlKinds();
