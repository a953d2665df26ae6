/*
 * Builds the SQL condition for a statistic line by walking its subtree and joining the category
 * and cost-centre ids with OR.
 */
#include "cashbook/import/qiv_statx_knoten.h"

#include "base/text/string_join.h"

QString StatXKnotenFilter(TQIVStatX_Knoten* knoten)
{
    QString filter;
    if (!knoten || !knoten->Tree())
        return filter;
    knoten->Tree()->WalkSubtree(knoten, [&filter](TQuyBaumObj* object) {
        const auto* line = dynamic_cast<TQIVStatX_Knoten*>(object);
        if (!line || line->QuelleId == 0)
            return;
        if (line->Quelle == QivStatQuelleKategorie)
            filter = QuySqlOr(filter, QStringLiteral("KAT_ID=") + QString::number(line->QuelleId));
        else if (line->Quelle == QivStatQuelleKostenstelle)
            filter = QuySqlOr(filter, QStringLiteral("KST_ID=") + QString::number(line->QuelleId));
    });
    // The brackets hold the ORs together when the filter is combined with AND.
    return filter.isEmpty() ? filter : u'(' + filter + u')';
}
