#pragma once

#include "base/currency.h"

#include <QString>
#include <functional>

// The list of a cash book's entries as the cash-book window filters and sorts it: the filter
// choices turned into the WHERE condition and the ORDER BY of the select on VQ_QIVEA. Only keys,
// amounts and program-built conditions go into the text; the search text stays a parameter.
struct TQivEAFilter
{
    enum Ignorierte
    {
        Alle = 0,
        NurIgnorierte = 1,
        OhneIgnorierte = 2,
    };

    int kontoId = 0;
    // The search condition with its parameter, empty without a search text.
    QString suche;
    // The period condition on DATUM, empty when unrestricted.
    QString zeitraum;
    // Entries lacking a category or a cost centre; overrides the two keys.
    bool nurOhneKatKst = false;
    int katId = 0;
    int kstId = 0;
    bool nurEinnahmen = false;
    bool nurAusgaben = false;
    // Leaves out amounts from -|betragAb| to |betragAb|, both included.
    bool nurBetraegeAb = false;
    Currency betragAb;
    Ignorierte ignorierte = OhneIgnorierte;
};

// Rows the window's list reads at a time: a screen or two, so an account of any size opens at once.
constexpr int kQivEAListePaket = 256;

// The conditions joined with " AND ".
QString QivEABedingung(const TQivEAFilter& filter);
// The window's select: the columns its grid and its actions read, the filter, the sort order.
// Sorted by date without a period it is an EXECUTE BLOCK that reads the rows date by date.
QString QivEAListeSql(const TQivEAFilter& filter, int orderKey);
// The count, the income and the expense (a positive amount) of the same rows, one row.
QString QivEASummenSql(const TQivEAFilter& filter);
// "ORDER BY ..." of a sort key of the window's sort list; an unknown key sorts as 0.
QString QivEAOrderBy(int key);
// The search over short text, description and the bank's identification, built by the given
// builder of one column's search condition; empty when it gives none.
QString QivEASuche(const std::function<QString(const QString& column)>& suchBedingung);
