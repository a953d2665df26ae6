#pragma once

// The jump targets of this program: the start page and the links of the status page post them,
// Tam_Main::Sprung opens the window. One list, so sender and receiver cannot drift apart.
namespace jump {

constexpr int Finanzkonten = 20;
constexpr int Kassenbuch = 21; // the index is the account
constexpr int Kategorien = 22;
constexpr int Kostenstellen = 23;
constexpr int Projekte = 24;
constexpr int Statistik1 = 25;
constexpr int Statistik2 = 26;
constexpr int Statistik3 = 27;
constexpr int Statistik4 = 28;

} // namespace jump
