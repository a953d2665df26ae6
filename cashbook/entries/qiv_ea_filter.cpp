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

namespace {

const char* const kListenSpalten[] = {
    "ID",       "QIV_ID",       "ZAHLER_ID",  "KAT_ID",       "KST_ID",    "BELEG", "BETRAG",
    "KURZ",     "BEZ",          "DATUM",      "ERFASSTVON",   "ERFASSTAM", "BEM",   "GEGENKONTO",
    "GEGENBLZ", "GEGENINHABER", "BELEGDATUM", "GEGENKENNUNG", "IGNORIEREN"};

QString spalten(const QString& prefix)
{
    QStringList list;
    for (const char* spalte : kListenSpalten)
        list.append(prefix + QLatin1String(spalte));
    return list.join(QStringLiteral(", "));
}

// The list sorted by date, read date by date: the next date through the account's date index
// in the sort's direction, that date's rows sorted by the rest of the order. The first rows come
// without sorting the whole account, and the cursor goes on the same way as the view scrolls.
// Rows without a date come where the sort puts NULL: last when descending, first ascending.
QString nachDatumSql(const TQivEAFilter& filter, bool absteigend)
{
    QStringList ausgaben;
    for (const char* spalte : kListenSpalten)
        ausgaben.append(QStringLiteral("%1 TYPE OF COLUMN VQ_QIVEA.%1").arg(QLatin1String(spalte)));
    const QString bedingung = QivEABedingung(filter);
    const QString zeilen = QStringLiteral("FOR SELECT ") + spalten(QString()) +
                           QStringLiteral(" FROM VQ_QIVEA WHERE ") + bedingung +
                           QStringLiteral(" AND DATUM %1 ORDER BY BELEG, KURZ, ID INTO ") +
                           spalten(QStringLiteral(":")) + QStringLiteral(" DO SUSPEND; ");
    const QString tag = QStringLiteral("(SELECT %1(DATUM) FROM VQ_QIVEA WHERE QIV_ID=%2")
                            .arg(absteigend ? QStringLiteral("MAX") : QStringLiteral("MIN"))
                            .arg(filter.kontoId);
    const QString ohneDatum = zeilen.arg(QStringLiteral("IS NULL"));
    // The search text goes into the block as its parameter of the same name.
    const QString kopf = !filter.suche.isEmpty()
                             ? QStringLiteral("EXECUTE BLOCK (QUY_SUCH VARCHAR(8191) = :QUY_SUCH) ")
                             : QStringLiteral("EXECUTE BLOCK ");
    return kopf + QStringLiteral("RETURNS (") + ausgaben.join(QStringLiteral(", ")) +
           QStringLiteral(") AS DECLARE D TYPE OF COLUMN VQ_QIVEA.DATUM; BEGIN ") +
           (absteigend ? QString() : ohneDatum) + QStringLiteral("D = ") + tag +
           QStringLiteral("); WHILE (D IS NOT NULL) DO BEGIN ") +
           zeilen.arg(QStringLiteral("= :D")) + QStringLiteral("D = ") + tag +
           QStringLiteral(" AND DATUM %1 :D); END ")
               .arg(absteigend ? QStringLiteral("<") : QStringLiteral(">")) +
           (absteigend ? ohneDatum : QString()) + QStringLiteral("END");
}

} // namespace

QString QivEAListeSql(const TQivEAFilter& filter, int orderKey)
{
    // A period is read through the date index already and sorts only its own rows.
    if ((orderKey == 0 || orderKey == 1) && filter.zeitraum.isEmpty())
        return nachDatumSql(filter, orderKey == 0);
    return QStringLiteral("SELECT ") + spalten(QString()) +
           QStringLiteral(" FROM VQ_QIVEA WHERE ") + QivEABedingung(filter) + u' ' +
           QivEAOrderBy(orderKey);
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
