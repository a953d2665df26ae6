#pragma once

// Connects the start of the database module and the rights module to the windows: the splash
// window in progress and login mode, the password prompts, and the rights answers that the start
// and the settings store ask for. The program entry calls it once before the start.
void QuyInstallLoginHooks();
