/*
 * Empties tables and resets generators by running fixed SQL statements one after another through
 * the single shared query qu_. A public method first puts the caller's transaction into qu_ and
 * then calls exec or deleteQiv, which rely on it being there. DeleteAllData walks alleDaten from
 * top to bottom and switches to deleteQiv at the gap in that list. ResetGenerators belongs after
 * the deletions, because it stops at a table that still holds rows.
 */
#include "database/dm_delete.h"

#include "base/db/db_error_report.h"
#include "base/db/db_exec.h"
#include "base/db/sql_quotes.h"
#include "base/instances.h"
#include "base/internal_error.h"
#include "database/datenbank.h"

#include <QCoreApplication>
#include <QPointer>

namespace {

QPointer<TdmDelete> instance;

// Children and households before their addresses, institutions before theirs, users last.
const char* const alleDaten[] = {
    "DELETE FROM VQ_DOSVELLAUFX",
    "DELETE FROM VQ_DOSVELLAUF",
    "DELETE FROM VQ_KLASSE",
    "DELETE FROM VQ_BLOGG",
    "DELETE FROM VQ_BLOG",
    "DELETE FROM VQ_BLOGK",
    "DELETE FROM VQ_ADR WHERE ART=\"U\"",
    "DELETE FROM VQ_TERMIN",
    "DELETE FROM VQ_NOTIZ",
    "DELETE FROM VQ_TODO",
    "DELETE FROM VQ_BRIEF",
    "DELETE FROM VQ_VERS",
    "DELETE FROM VQ_DTA",
    nullptr, // the cash-book area
    "DELETE FROM VQ_DRUCKV",
    "DELETE FROM VQ_STATK",
    "SET GENERATOR VQ_STATK TO 0",
    "SET GENERATOR VQ_STATKX TO 0",
    "SET GENERATOR VQ_STATKB TO 0",
    "DELETE FROM VQ_STATDRESDEN",
    "SET GENERATOR VQ_STATDRESDEN TO 0",
    "DELETE FROM VQ_VVWKASSIERUNG",
    "DELETE FROM VQ_VVWHIS",
    "DELETE FROM VQ_MAHN",
    "DELETE FROM VQ_KIND",
    "DELETE FROM VQ_OLDNUM WHERE QUELLE_ID=4",
    "DELETE FROM VQ_ELTERN",
    "DELETE FROM VQ_ADR WHERE ART=\"1\" OR ART=\"2\"",
    "DELETE FROM VQ_OLDNUM WHERE QUELLE_ID=3",
    "DELETE FROM VQ_BEISAMMEL",
    "UPDATE VQ_KIND SET GRP_ID=NULL",
    "DELETE FROM VQ_GRUPPE",
    "DELETE FROM VQ_OLDNUM WHERE QUELLE_ID=6",
    "DELETE FROM VQ_UNFALL_MIT",
    "DELETE FROM VQ_GRUPPE",
    "DELETE FROM VQ_MITGRUPPE",
    "DELETE FROM VQ_KINDGRUPPE",
    "DELETE FROM VQ_KITA_V",
    "DELETE FROM VQ_KITA",
    "DELETE FROM VQ_ADR WHERE ART=\"E\"",
    "DELETE FROM VQ_ZE2CSV",
    "DELETE FROM VQ_BEILISE",
    "DELETE FROM VQ_ADR_G",
    "DELETE FROM VQ_ADR_V",
    "DELETE FROM VQ_ADR",
    "DELETE FROM VQ_OLDNUM WHERE QUELLE_ID=1",
    "DELETE FROM VQ_OLDNUM WHERE QUELLE_ID=8",
    "DELETE FROM VQ_OLDNUM WHERE QUELLE_ID=2",
    "DELETE FROM VQ_ADR WHERE ART=\"M\"",
    "DELETE FROM VQ_JAADRNUM WHERE ART=\"M\"",
    "DELETE FROM VQ_OLDNUM WHERE QUELLE_ID=7",
    "DELETE FROM VQ_POST2X WHERE QUELLE=7",
    "DELETE FROM VQ_ROLLE",
    "DELETE FROM VQ_RECHTE",
    "DELETE FROM VQ_ADR WHERE ART=\"B\"",
    "DELETE FROM VQ_CALCW",
    "DELETE FROM VQ_CALCT",
    "DELETE FROM VQ_OLDNUM WHERE QUELLE_ID=11",
    "DELETE FROM VQ_BEITAB",
    "DELETE FROM VQ_BEITRAG",
    "DELETE FROM VQ_BEIORT",
    "DELETE FROM VQ_BEIORTBFM",
    "DELETE FROM VQ_BEISTUFE_S",
    "DELETE FROM VQ_BEISTUFE_Z",
    "DELETE FROM VQ_UNIVERS WHERE TITEL_ID=9",
    "DELETE FROM VQ_PLANER",
    "DELETE FROM VQ_KALSTA",
    "DELETE FROM VQ_PAR",
    "DELETE FROM VQ_UNIVERS",
    "DELETE FROM VQ_STATUS",
    "DELETE FROM VQ_BLZ",
    "DELETE FROM VQ_POSTEINGANG",
    "DELETE FROM VQ_RECH",
    "DELETE FROM VQ_EGEINGABE",
    "DELETE FROM VQ_PREISE",
    "DELETE FROM VQ_KINDIMPFUNG",
    "DELETE FROM VQ_IMPFUNG",
    "DELETE FROM VQ_KINDKRANKHEIT",
    "DELETE FROM VQ_KRANKHEIT",
    "DELETE FROM VQ_INVINSP",
    "DELETE FROM VQ_INVENTAR",
    "DELETE FROM VQ_LOGBUCH",
    "DELETE FROM VQ_POST2X",
};

// Each name serves twice in ResetGenerators, as the table to count and as the generator to set to
// 0, so an entry needs both under one name in the database. The order decides which table is
// reported when several still hold rows.
const char* const generatorTabellen[] = {
    "VQ_ADR",
    "VQ_BEILIS",
    "VQ_BEILISE",
    "VQ_BEILISEX",
    "VQ_BEILISX",
    "VQ_BEILISY",
    "VQ_BEIORT",
    "VQ_BEITAB",
    "VQ_BEITRAG",
    "VQ_BEIZAHL",
    "VQ_BLZ",
    "VQ_BRIEF",
    "VQ_BRIEFADR",
    "VQ_CALCF",
    "VQ_CALCT",
    "VQ_CALCW",
    "VQ_DRUCKV",
    "VQ_DTA",
    "VQ_DTAX",
    "VQ_DTAY",
    "VQ_ELTERN",
    "VQ_ELTHIS",
    "VQ_GRUPPE",
    "VQ_IMPFUNG",
    "VQ_KIND",
    "VQ_KINDHIS",
    "VQ_KINDHISV",
    "VQ_KINDIMPFUNG",
    "VQ_KINDKRANKHEIT",
    "VQ_KINDBEHIN",
    "VQ_KINDGRUPPE",
    "VQ_BERLINPASS",
    "VQ_GRUPPE",
    "VQ_KITA",
    "VQ_KRANKHEIT",
    "VQ_LOCK",
    "VQ_MAHN",
    "VQ_MAHNG",
    "VQ_MAHNK",
    "VQ_MAHNX",
    "VQ_OLDNUM",
    "VQ_PAR",
    "VQ_POST2X",
    "VQ_STATK",
    "VQ_STATKX",
    "VQ_STATUS",
    "VQ_TERMIN",
    "VQ_TODO",
    "VQ_UNIVERS",
    "VQ_WIEDERV",
    "VQ_PREISE",
    "VQ_RECH",
    "VQ_REX",
    "VQ_BUENDENV",
    "VQ_BUENDENVX",
    "VQ_PLANER",
    "VQ_KALSTA",
    "VQ_INVENTAR",
    "VQ_INVINSP",
    "VQ_LOGBUCH",
    "VQ_ZE2CSV",
    "VQ_ZE2CSVX",
    "VQ_QIV",
    "VQ_QIVKAT",
    "VQ_QIVEA",
    "VQ_QIVUDGET",
    "VQ_KINDGUTSCHEIN",
    "VQ_SCHICHT",
    "VQ_SCHICHTX",
    "VQ_ROLLE",
    "VQ_GROUPBOX",
    "VQ_XPELVARNOLAUF",
    "VQ_XPELVARNOLAUFX",
};

} // namespace

TdmDelete* dmDelete()
{
    return QuyModuleInstance(instance, [] { return new TdmDelete(QCoreApplication::instance()); });
}

TdmDelete::TdmDelete(QObject* parent) : QObject(parent) {}

// Closing right after the run frees qu_ for the next statement, so no result can be read through
// this method; ResetGenerators therefore runs its count through QuyExecSQL directly.
void TdmDelete::exec(const QString& sql, QuySqlParams params)
{
    QuyExecSQL(qu_, sql, params);
    qu_.close();
}

// Runs the list strictly in order. An entry is either a statement or nullptr, which marks the
// point where deleteQiv has to run; that area has its own statements and generator resets, shared
// with DeleteQivDaten.
bool TdmDelete::DeleteAllData(fb::Transaction& transaction)
{
    try {
        qu_.setTransaction(&transaction);
        for (const char* sql : alleDaten) {
            if (sql)
                exec(QString::fromUtf8(sql));
            else
                deleteQiv();
        }
        Datenbank()->ClearAllTables(qu_);
    } catch (const std::exception& e) {
        // The error is shown under the operation's name, then the same exception goes on to the
        // caller, who decides what becomes of the statements that already ran.
        QuyShowDbError(e, QStringLiteral("TdmDelete.DeleteAllData"));
        throw;
    }
    return true;
}

void TdmDelete::ResetGenerators(fb::Transaction& transaction)
{
    qu_.setTransaction(&transaction);
    // Count and reset alternate table by table. With VQ_ADR empty and 3 rows in VQ_BEILIS, the
    // generator VQ_ADR is set to 0, the error names VQ_BEILIS, and VQ_BEILISE is not reached.
    for (const char* name : generatorTabellen) {
        const QString table = QString::fromUtf8(name);
        // A table name cannot be a bound parameter, so it is joined into the text from the fixed
        // list. COUNT returns a row even for an empty table, hence no test for the end of the
        // result.
        QuyExecSQL(qu_, QStringLiteral("SELECT COUNT(*) FROM ") + table);
        const int rows = qu_.field(0).asInteger();
        qu_.close();
        if (rows > 0)
            QuyRaiseInternalError(QStringLiteral("dm_Delete"),
                                  QStringLiteral("Die Tabelle ") + table +
                                      QStringLiteral(" ist nicht leer.\r") +
                                      QStringLiteral("Deshalb kann der Generator nicht gelöscht "
                                                     "werden."));
        exec(QStringLiteral("SET GENERATOR ") + table + QStringLiteral(" TO 0"));
    }
    exec(QStringLiteral("SET GENERATOR VQ_AUTOBVAKTENZ TO 0"));
}

// Works on whatever transaction qu_ has, so both callers set it first. The rows go before the
// generators are reset, with VQ_QIV last among the tables.
void TdmDelete::deleteQiv()
{
    for (const char* sql :
         {"DELETE FROM VQ_QIVSTATX", "DELETE FROM VQ_QIVSTAT", "DELETE FROM VQ_QIVEA",
          "DELETE FROM VQ_QIVPROJEKT", "DELETE FROM VQ_QIVUDGET", "DELETE FROM VQ_QIVKAT",
          "DELETE FROM VQ_QIVKST", "DELETE FROM VQ_QIV"})
        exec(QString::fromUtf8(sql));
    // Emptied just now in the same transaction, so no count is needed.
    for (const char* generator : {"VQ_QIV", "VQ_QIVKAT", "VQ_QIVKST", "VQ_QIVEA", "VQ_QIVUDGET",
                                  "VQ_QIVSTATX", "VQ_QIVSTAT", "VQ_QIVPROJEKT"})
        exec(QStringLiteral("SET GENERATOR %1 TO 0").arg(QLatin1String(generator)));
}

bool TdmDelete::DeleteQivDaten(fb::Transaction& transaction)
{
    qu_.setTransaction(&transaction);
    deleteQiv();
    return true;
}

bool TdmDelete::ClearUserReferences(fb::Transaction& transaction, int bearbeiterId)
{
    qu_.setTransaction(&transaction);
    // Pairs of table and column in which a user's id may stand; VQ_VVWKASSIERUNG appears twice
    // because it has two such columns. A further column of this kind needs a pair here, or it
    // would keep the id of a deleted user.
    const struct
    {
        const char* table;
        const char* field;
    } references[] = {
        {"VQ_BEILISY", "ERFASSTVON"},        {"VQ_KINDHIS", "ERFASSTVON"},
        {"VQ_ELTHIS", "ERFASSTVON"},         {"VQ_ELTERN", "BEARBEITER"},
        {"VQ_VVWHIS", "ERFASSTVON"},         {"VQ_VVWKASSIERUNG", "ERFASST_VON"},
        {"VQ_VVWKASSIERUNG", "BEZAHLT_VON"},
    };
    // %2 is the column in both places. For id 17 the second pair gives UPDATE VQ_KINDHIS SET
    // ERFASSTVON=NULL WHERE ERFASSTVON=:ID with 17 bound, so other users' entries keep their
    // value.
    for (const auto& r : references)
        exec(QStringLiteral("UPDATE %1 SET %2=NULL WHERE %2=:ID")
                 .arg(QLatin1String(r.table), QLatin1String(r.field)),
             {{"ID", bearbeiterId}});
    // Runs last, when the listed columns no longer point to the address. Only ID is compared, not
    // ART, so the caller must pass the id of a user.
    exec(QStringLiteral("DELETE FROM VQ_ADR WHERE ID=:ID"), {{"ID", bearbeiterId}});
    return true;
}

bool TdmDelete::DeleteDruckvorlagenPfad(fb::Transaction& transaction, const QString& pfad)
{
    qu_.setTransaction(&transaction);
    // Relies on PFAD being stored in upper case: the path vorlagen/brief.rtf is searched as
    // VORLAGEN/BRIEF.RTF.
    exec(QStringLiteral("DELETE FROM VQ_DRUCKV WHERE PFAD=:PFAD"), {{"PFAD", pfad.toUpper()}});
    return true;
}

bool TdmDelete::DeleteNotizen(fb::Transaction& transaction)
{
    qu_.setTransaction(&transaction);
    exec(QStringLiteral("DELETE FROM VQ_NOTIZ"));
    return true;
}

// Expects the row's ID, not the value of its BLZ column. With no such row nothing is deleted and
// the result is still true.
bool TdmDelete::DeleteBLZ(fb::Transaction& transaction, int id)
{
    qu_.setTransaction(&transaction);
    exec(QStringLiteral("DELETE FROM VQ_BLZ WHERE ID=:ID"), {{"ID", id}});
    return true;
}
