#pragma once

#include <QString>

namespace fb {
class Transaction;
}

// A line of a user statistic (VQ_QIVSTATX) as its set-up writes it.
struct TQivStatXZeile
{
    QString text;
    int quelle = 0;
    int quelleId = 0;
    int vaterId = 0;
    int lfdNr = 0;
    int ebene = 0;
};

// The lines of a user statistic, on the caller's transaction, which the caller ends. Saving marks
// the stored lines as stale (QUELLE 0), writes the tree over them in order and removes what stays
// stale, so the rows are re-used instead of counted up.
class QivStatXRows
{
public:
    QivStatXRows(fb::Transaction& transaction, int statistikId)
        : transaction_(transaction), statistikId_(statistikId)
    {
    }

    void markStale();
    // Overwrites the first stale line or makes a new one; KURZ takes the text's first 60
    // characters, BEZ its first 128 (blank: NULL).
    void write(const TQivStatXZeile& zeile);
    void removeStale();

private:
    fb::Transaction& transaction_;
    int statistikId_;
};
