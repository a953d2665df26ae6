#pragma once

#include "base/fb/query.h"

#include <QString>

// The person placeholders "VORNAMEN", "NACHNAMEN", "PKKIND" and "PKZAHLER" of a payment run's
// purposes, resolved in each payer total of the run (VQ_DTAY) from the children whose positions
// it holds: the placeholders removed, then the children's last names, first names, person
// accounts and the payer's person account appended, each once and followed by a blank, both
// lines cut to 30 characters. Nothing happens when neither mask holds a placeholder. Runs on the
// query's transaction.
void ResolvePersonPurposes(fb::Query& qu, int dtaId, const QString& mask1, const QString& mask2);
