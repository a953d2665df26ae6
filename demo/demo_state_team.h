#pragma once

#include <array>

class TdmDemo;

// The team of five of a Saxon or Schleswig-Holstein institution: head, deputy, two group leaders
// and a caretaker with 40-hour posts; deputy and group leaders lead the three groups from
// 01.08.2006 (frame date).
void InsertDemoTeam(TdmDemo& demo, int kitaId, const std::array<int, 3>& gruppen);
