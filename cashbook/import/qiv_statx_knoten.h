#pragma once

#include "framework/controls/quy_baum.h"

#include <QString>

// One line of a user statistic as a node of the statistic's tree: a free heading or a category
// or cost centre, whose entries the line sums together with those of the lines below it.

// The kinds of item a statistic line refers to.
constexpr int QivStatQuelleKategorie = 21;
constexpr int QivStatQuelleKostenstelle = 22;

class TQIVStatX_Knoten : public TQuyBaumObj
{
public:
    int VaterId = 0;  // the stored parent line, written back as read
    int Quelle = 0;   // QivStatQuelleKategorie, QivStatQuelleKostenstelle; others filter nothing
    int QuelleId = 0; // the category or cost centre; 0 for a heading
};

// "(KAT_ID=a OR KST_ID=b ...)" over the node and every node below it that refers to an item, in
// tree order; empty when none does.
QString StatXKnotenFilter(TQIVStatX_Knoten* knoten);
