#pragma once

#include <QString>
#include <array>

class TdmDemo;

// Pieces that several state scenarios build alike.

// The price of the short name; 0 when there is none.
int DemoPreisId(TdmDemo& demo, const QString& kurz);

// The team of five of a Saxon or Schleswig-Holstein institution: head, deputy, two group leaders
// and a caretaker with 40-hour posts; deputy and group leaders lead the three groups from
// 01.08.2006 (frame date).
void InsertDemoTeam(TdmDemo& demo, int kitaId, const std::array<int, 3>& gruppen);
