#pragma once

namespace fb {
class AbstractDataSet;
}

// Fills the fields of a newly inserted address row that are still NULL with the program's
// defaults: payment kind cash, the yes/no marks "N", active "J".
void SetNewAdrDefaults(fb::AbstractDataSet& address);
