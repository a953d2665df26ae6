#pragma once

#include <QString>
#include <optional>

// The demo generator's random numbers. A Mersenne twister with our own mapping onto a range, so
// that one seed gives the same numbers with every compiler and standard library. At program start
// it is seeded from the clock; the switch "/DemoSeed=<n>" (or DemoSetSeed in tests) makes every
// generation start again from n.

// A whole number 0 .. n - 1; 0 for n below 1.
int DemoRandom(int n);
// A GUID text "{xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx}" in upper case drawn from the generator.
QString DemoNewGuid();

// The fixed seed of the generations; none: seeded from the clock once.
std::optional<int> DemoSeed();
void DemoSetSeed(std::optional<int> seed);
// Seeds the generator again with the fixed seed; nothing without one.
void DemoReseed();

// Reads "/DemoSeed=" from the command line into the fixed seed. False, after an error box, when
// the switch is given without a whole number.
bool DemoReadSeedSwitch();
