/*
 * Keeps run headers in VQ_DTA, payer totals in VQ_DTAY and run lines in VQ_DTAX, with one class
 * per table. The header class works from a column table that ties column names to members of
 * TDtaKopf: INSERT and SELECT are built from it, and insert and read move their values through it,
 * so text and values stay in step. Later changes to a header use small updates that name their
 * columns and find the row by ID. The methods for a returned debit select by run and payer
 * together.
 */
#include "services/tables/dta_rows.h"

#include "base/db/db_exec.h"
#include "base/db/db_params.h"

#include <QStringList>

namespace {

// A new field of TDtaKopf takes part in insert and read only once it is listed here. The name
// serves both as column and as parameter, so it must be the exact column name in VQ_DTA. CSATZANZ,
// SUMKONTO, SUMBLZ, DATEINAME, DISKETTE and AUSGABEVON are left out: other methods write them, and
// read does not return them.
constexpr RecordColumn<TDtaKopf> kColumns[] = {
    {"ID", &TDtaKopf::ID},
    {"DATUM", &TDtaKopf::DATUM},
    {"STATUS", &TDtaKopf::STATUS},
    {"VON", &TDtaKopf::VON},
    {"BIS", &TDtaKopf::BIS},
    {"DTAART", &TDtaKopf::DTAART},
    {"SUMME", &TDtaKopf::SUMME},
    {"BEZ", &TDtaKopf::BEZ},
    {"BEZ2", &TDtaKopf::BEZ2},
    {"EINREICHER_ID", &TDtaKopf::EINREICHER_ID},
    {"ERSTELLTAM", &TDtaKopf::ERSTELLTAM},
    {"ERSTELLTVON", &TDtaKopf::ERSTELLTVON},
    {"FAELLIGAM", &TDtaKopf::FAELLIGAM},
    {"SEPA_SEQTP", &TDtaKopf::SEPA_SEQTP},
    {"SEPA_OHNEBIC", &TDtaKopf::SEPA_OHNEBIC},
    {"SEPA_FUERKUNDE", &TDtaKopf::SEPA_FUERKUNDE},
    {"NURFUERKITA", &TDtaKopf::NURFUERKITA},
    {"POSMASKE", &TDtaKopf::POSMASKE},
    {"VZWECKMASKE", &TDtaKopf::VZWECKMASKE},
    {"DTAFUER", &TDtaKopf::DTAFUER},
    {"FIRMA", &TDtaKopf::FIRMA},
    {"ABSTIMMKR", &TDtaKopf::ABSTIMMKR},
    {"GEGENKONTO", &TDtaKopf::GEGENKONTO},
    {"STEUERKEY", &TDtaKopf::STEUERKEY},
    {"TEXTKEY", &TDtaKopf::TEXTKEY},
    {"BELEGDAT", &TDtaKopf::BELEGDAT},
    {"BELEGNUM", &TDtaKopf::BELEGNUM},
    {"LAUFART_ID", &TDtaKopf::LAUFART_ID},
    {"MICOS_FUERKUNDE", &TDtaKopf::MICOS_FUERKUNDE},
    {"INFOMA_FUERKUNDE", &TDtaKopf::INFOMA_FUERKUNDE},
    {"AUSGABEFORMAT", &TDtaKopf::AUSGABEFORMAT},
    {"SAGE_STEUERART", &TDtaKopf::SAGE_STEUERART},
    {"SAGE_STEUERCODE", &TDtaKopf::SAGE_STEUERCODE},
    {"CXFIBU_FUERKUNDE", &TDtaKopf::CXFIBU_FUERKUNDE},
    {"DATEV_FUERKUNDE", &TDtaKopf::DATEV_FUERKUNDE},
};

QStringList columnNames()
{
    QStringList names;
    for (const RecordColumn<TDtaKopf>& column : kColumns)
        names << QLatin1String(column.name);
    return names;
}

// The widths of the text columns: a longer description is cut, not refused.
int textLength(const QString& column)
{
    if (column == u"BEZ" || column == u"BEZ2")
        return 128;
    if (column == u"POSMASKE" || column == u"VZWECKMASKE")
        return 255;
    // The other columns, such as STATUS or FIRMA, have no width here, and 0 is passed on in its
    // place.
    return 0;
}

} // namespace

// The span points to a constant array of static lifetime, so it stays valid without any DtaRows
// object.
std::span<const RecordColumn<TDtaKopf>> DtaRows::columns()
{
    return kColumns;
}

DtaRows::DtaRows(fb::Transaction& transaction)
    : insert_(&transaction), update_(&transaction), select_(&transaction), datei_(&transaction),
      ergebnis_(&transaction), bez2_(&transaction)
{
    const QStringList names = columnNames();
    // join puts its separator only between names, so the colon of the first parameter stands in
    // the literal before it. With ID and DATUM alone the text would be "INSERT INTO VQ_DTA (ID,
    // DATUM) VALUES (:ID, :DATUM)".
    insert_.setSql(QStringLiteral("INSERT INTO VQ_DTA (") + names.join(QStringLiteral(", ")) +
                   QStringLiteral(") VALUES (:") + names.join(QStringLiteral(", :")) +
                   QStringLiteral(")"));
    update_.setSql(QStringLiteral("UPDATE VQ_DTA SET ERSTELLTAM = :ERSTELLTAM, ERSTELLTVON = "
                                  ":ERSTELLTVON, SUMME = :SUMME WHERE ID = :ID"));
    select_.setSql(QStringLiteral("SELECT ") + names.join(QStringLiteral(", ")) +
                   QStringLiteral(" FROM VQ_DTA WHERE ID = :ID"));
    datei_.setSql(QStringLiteral(
        "UPDATE VQ_DTA SET CSATZANZ = :CSATZANZ, SUMKONTO = :SUMKONTO, SUMBLZ = :SUMBLZ, "
        "DATEINAME = :DATEINAME, DISKETTE = :DISKETTE, AUSGABEVON = :AUSGABEVON WHERE ID = :ID"));
    ergebnis_.setSql(
        QStringLiteral("UPDATE VQ_DTA SET SUMME = :SUMME, CSATZANZ = :CSATZANZ WHERE ID = :ID"));
    bez2_.setSql(QStringLiteral("UPDATE VQ_DTA SET BEZ2 = :BEZ2 WHERE ID = :ID"));
}

void DtaRows::insert(const TDtaKopf& kopf)
{
    for (const RecordColumn<TDtaKopf>& column : kColumns) {
        const QString name = QLatin1String(column.name);
        // The member pointer is a variant over the field types, and visit compiles the lambda once
        // for each of them, so the matching setter is chosen by type and not by column name.
        std::visit(
            [&](auto member) {
                using Value = std::remove_cvref_t<decltype(kopf.*member)>;
                // As kopf is const, an int field has the type const int& here. Without stripping
                // that, no comparison would match and every value would go to the last branch, the
                // one for Currency. A further field type needs a branch of its own for the same
                // reason.
                if constexpr (std::is_same_v<Value, int>)
                    QuySetParamInt(insert_, name, kopf.*member);
                else if constexpr (std::is_same_v<Value, QString>)
                    QuySetParamStr(insert_, name, kopf.*member, textLength(name));
                else if constexpr (std::is_same_v<Value, TDateTime>)
                    QuySetParamDateTime(insert_, name, kopf.*member);
                else
                    QuySetParamCurr(insert_, name, kopf.*member);
            },
            column.member);
    }
    QuyExecQuery(insert_);
}

// SUMME is written by setErgebnis too, so for the same run the later of the two calls decides.
void DtaRows::setErstellt(int id, TDateTime am, int von, Currency summe)
{
    QuySetParamDateTime(update_, QStringLiteral("ERSTELLTAM"), am);
    QuySetParamInt(update_, QStringLiteral("ERSTELLTVON"), von);
    QuySetParamCurr(update_, QStringLiteral("SUMME"), summe);
    QuySetParamInt(update_, QStringLiteral("ID"), id);
    QuyExecQuery(update_);
}

void DtaRows::setDatum(int id, TDateTime datum)
{
    // A query of its own on the same transaction, so that update_ keeps the statement that
    // setErstellt runs.
    fb::Query query(update_.transaction());
    QuyExecSQL(query, QStringLiteral("UPDATE VQ_DTA SET DATUM = :DATUM WHERE ID = :ID"),
               {{"DATUM", datum}, {"ID", id}});
}

void DtaRows::setErgebnis(int id, Currency summe, int anzahl)
{
    QuySetParamCurr(ergebnis_, QStringLiteral("SUMME"), summe);
    QuySetParamIntValue(ergebnis_, QStringLiteral("CSATZANZ"), anzahl);
    QuySetParamInt(ergebnis_, QStringLiteral("ID"), id);
    QuyExecQuery(ergebnis_);
}

void DtaRows::setBez2(int id, const QString& text)
{
    // Takes the same width as insert does, so a text is cut alike on both ways: 140 characters
    // become 128.
    QuySetParamStr(bez2_, QStringLiteral("BEZ2"), text, textLength(QStringLiteral("BEZ2")));
    QuySetParamInt(bez2_, QStringLiteral("ID"), id);
    QuyExecQuery(bez2_);
}

void DtaRows::setDtausDatei(int id, const TDtausDatei& datei)
{
    QuySetParamIntValue(datei_, QStringLiteral("CSATZANZ"), datei.CSATZANZ);
    // An int holds only the low 32 bits of a control sum, so a large one can be negative:
    // 3000000000 is kept as -1294967296.
    QuySetParamIntValue(datei_, QStringLiteral("SUMKONTO"), datei.SUMKONTO);
    QuySetParamIntValue(datei_, QStringLiteral("SUMBLZ"), datei.SUMBLZ);
    // A long file name must not undo a run whose file is written.
    QuySetParamStr(datei_, QStringLiteral("DATEINAME"), datei.DATEINAME, 60);
    QuySetParamStr(datei_, QStringLiteral("DISKETTE"), datei.DISKETTE, 60);
    QuySetParamStr(datei_, QStringLiteral("AUSGABEVON"), datei.AUSGABEVON, 128);
    QuySetParamInt(datei_, QStringLiteral("ID"), id);
    QuyExecQuery(datei_);
}

TDtaKopf DtaRows::read(int id)
{
    TDtaKopf kopf;
    QuySetParamInt(select_, QStringLiteral("ID"), id);
    QuyExecQuery(select_);
    // Without a row the defaults of TDtaKopf stay, so callers can tell a missing run by its ID of
    // 0.
    if (!select_.eof())
        loadRecord(select_, kColumns, kopf);
    select_.close();
    return kopf;
}

DtayRows::DtayRows(fb::Transaction& transaction) : update_(&transaction)
{
    update_.setSql(
        QStringLiteral("UPDATE VQ_DTAY SET VZWECK1 = :VZWECK1, VZWECK2 = :VZWECK2 WHERE ID = :ID"));
}

// The id is that of the VQ_DTAY row itself, not that of the run.
void DtayRows::setVZweck(int id, const QString& vzweck1, const QString& vzweck2)
{
    QuySetParamStr(update_, QStringLiteral("VZWECK1"), vzweck1.left(30));
    QuySetParamStr(update_, QStringLiteral("VZWECK2"), vzweck2.left(30));
    QuySetParamInt(update_, QStringLiteral("ID"), id);
    QuyExecQuery(update_);
}

void DtayRows::removePayer(int dtaId, int zahlerId)
{
    QuyExecSQL(update_,
               QStringLiteral("DELETE FROM VQ_DTAY WHERE DTA_ID = :DTA_ID AND ZAHLER_ID = "
                              ":ZAHLER_ID"),
               {{"DTA_ID", dtaId}, {"ZAHLER_ID", zahlerId}});
}

// The row stays and only gets the time, so this is the alternative to removePayer: once the totals
// are removed, there is nothing left to mark.
void DtayRows::setRueckbuchung(int dtaId, int zahlerId, TDateTime am)
{
    QuyExecSQL(update_,
               QStringLiteral("UPDATE VQ_DTAY SET RUECKBUCHUNG = :AM WHERE DTA_ID = :DTA_ID AND "
                              "ZAHLER_ID = :ZAHLER_ID"),
               {{"AM", am}, {"DTA_ID", dtaId}, {"ZAHLER_ID", zahlerId}});
}

namespace {

// BEILIS_ID is no column of VQ_DTAX here but comes from the joined VQ_BEILISX. The names must
// match those that payerLines selects.
constexpr RecordColumn<TDtaxZeile> dtaxColumns[] = {
    {"BEILISX_ID", &TDtaxZeile::BEILISX_ID},
    {"BEILIS_ID", &TDtaxZeile::BEILIS_ID},
    {"BETRAG", &TDtaxZeile::BETRAG},
};

} // namespace

// No text is set yet, because each method gives query_ its own statement when it runs.
DtaxRows::DtaxRows(fb::Transaction& transaction) : query_(&transaction) {}

std::vector<TDtaxZeile> DtaxRows::payerLines(int dtaId, int zahlerId)
{
    // The LEFT JOIN keeps a line whose position no longer exists; an inner join would drop it and
    // its amount. Sorting by X.ID gives the lines a fixed order.
    QuyExecSQL(query_,
               QStringLiteral("SELECT X.BEILISX_ID, P.BEILIS_ID, X.BETRAG FROM VQ_DTAX X LEFT JOIN "
                              "VQ_BEILISX P ON P.ID = X.BEILISX_ID WHERE X.DTA_ID = :DTA_ID AND "
                              "X.ZAHLER_ID = :ZAHLER_ID ORDER BY X.ID"),
               {{"DTA_ID", dtaId}, {"ZAHLER_ID", zahlerId}});
    std::vector<TDtaxZeile> lines;
    // emplace_back returns the new default line, which is filled in place. A payer without lines
    // in the run gives an empty vector.
    for (; !query_.eof(); query_.next())
        loadRecord(query_, dtaxColumns, lines.emplace_back());
    query_.close();
    return lines;
}

// Lines that are still needed must be read with payerLines first, as they cannot be read after
// this.
void DtaxRows::removePayer(int dtaId, int zahlerId)
{
    QuyExecSQL(query_,
               QStringLiteral("DELETE FROM VQ_DTAX WHERE DTA_ID = :DTA_ID AND ZAHLER_ID = "
                              ":ZAHLER_ID"),
               {{"DTA_ID", dtaId}, {"ZAHLER_ID", zahlerId}});
}
