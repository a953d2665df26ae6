#include "cashbook/entries/qiv_ea_filter.h"

#include "base/db/sql_conditions.h"
#include "base/text/string_join.h"

#include <QStringList>

QString QivEABedingung(const TQivEAFilter& filter)
{
    QString where = QStringLiteral("QIV_ID=%1").arg(filter.kontoId);
    where = QuySqlAnd(where, filter.suche);
    where = QuySqlAnd(where, filter.zeitraum);
    if (filter.nurOhneKatKst) {
        where = QuySqlAnd(where, QStringLiteral("(KAT_ID IS NULL OR KST_ID IS NULL)"));
    } else {
        if (filter.katId != 0)
            where = QuySqlAnd(where, QStringLiteral("KAT_ID=%1").arg(filter.katId));
        if (filter.kstId != 0)
            where = QuySqlAnd(where, QStringLiteral("KST_ID=%1").arg(filter.kstId));
    }
    if (filter.nurEinnahmen)
        where = QuySqlAnd(where, QStringLiteral("BETRAG>0"));
    if (filter.nurAusgaben)
        where = QuySqlAnd(where, QStringLiteral("BETRAG<0"));
    if (filter.nurBetraegeAb) {
        // The bound as a positive number: "-" before a negative one would open an SQL comment.
        const Currency ab = filter.betragAb < Currency() ? -filter.betragAb : filter.betragAb;
        const QString x = QuyCurrToSqlStr(ab);
        where = QuySqlAnd(where, QStringLiteral("BETRAG NOT BETWEEN -%1 AND %1").arg(x));
    }
    if (filter.ignorierte == TQivEAFilter::NurIgnorierte)
        where = QuySqlAnd(where, QStringLiteral("IGNORIEREN<>0"));
    else if (filter.ignorierte == TQivEAFilter::OhneIgnorierte)
        where = QuySqlAnd(where, QStringLiteral("IGNORIEREN=0"));
    return where;
}

QString QivEAListeSql(const TQivEAFilter& filter, int orderKey)
{
    return QStringLiteral("SELECT ID, QIV_ID, ZAHLER_ID, KAT_ID, KST_ID, BELEG, BETRAG, KURZ, BEZ, "
                          "DATUM, ERFASSTVON, ERFASSTAM, BEM, GEGENKONTO, GEGENBLZ, GEGENINHABER, "
                          "BELEGDATUM, GEGENKENNUNG, IGNORIEREN FROM VQ_QIVEA WHERE ") +
           QivEABedingung(filter) + u' ' + QivEAOrderBy(orderKey);
}

QString QivEASummenSql(const TQivEAFilter& filter)
{
    return QStringLiteral("SELECT COUNT(*), SUM(IIF(BETRAG > 0, BETRAG, 0)), "
                          "SUM(IIF(BETRAG < 0, -BETRAG, 0)) FROM VQ_QIVEA WHERE ") +
           QivEABedingung(filter);
}

QString QivEAOrderBy(int key)
{
    switch (key) {
    case 1:
        return QStringLiteral("ORDER BY DATUM ASC, BELEG, KURZ, ID");
    case 2:
        return QStringLiteral("ORDER BY BETRAG ASC, DATUM DESC, BELEG, KURZ, ID");
    case 3:
        return QStringLiteral("ORDER BY BETRAG DESC, DATUM DESC, BELEG, KURZ, ID");
    default:
        return QStringLiteral("ORDER BY DATUM DESC, BELEG, KURZ, ID");
    }
}

QString QivEASuche(const std::function<QString(const QString& column)>& suchBedingung)
{
    QStringList teile;
    for (const char* column : {"KURZ", "BEZ", "GEGENKENNUNG"}) {
        const QString teil = suchBedingung(QLatin1String(column)).trimmed();
        if (!teil.isEmpty())
            teile.append(teil);
    }
    return teile.isEmpty() ? QString() : u'(' + teile.join(QStringLiteral(" OR ")) + u')';
}
