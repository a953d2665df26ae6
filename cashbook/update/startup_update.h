#pragma once

// The online update around the program's run: one check once the main window shows, when the
// installation permits the update, and the downloaded installer handed over at the end.

// Asks the server once the event loop runs; a failure is a message and never stops the start.
// Without the installation's permission nothing goes to the network.
void ScheduleStartupUpdateCheck();
// After the event loop: launches a pending installer that still verifies, else removes it.
void FinishOnlineUpdate();
