#pragma once

// Whether nobody watches this run (/HALT, a platform without a screen): boxes then answer
// themselves, and a start that would need an answer ends instead. Set by the application object.
bool QuyUnattendedRun();
void QuySetUnattendedRun(bool on);
