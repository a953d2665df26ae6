#pragma once

// True on a developer workstation started with "/OHNEERSTESCHRITTE": a first start asks nothing
// (a new database gets federal state 10 and is created without asking), so it runs headless.
bool QuyOhneErsteSchritte();
