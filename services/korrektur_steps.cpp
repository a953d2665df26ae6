/*
 * Supplies the numbered steps that bring an older database up to date: they fill columns, rebuild
 * references, change constraints and reload print templates. RegisterKorrekturSteps appends them
 * to two lists, pairing a number with a function that takes the TdmKorrektur. The steps work on
 * that object's shared members: k.dt and k.dt2 hold the rows being walked, k.qu runs statements
 * and k.tr is the transaction. As the helpers share k.qu, a step has to take what it needs from it
 * before the next statement. Simple steps are built from literals by small factories, longer ones
 * have their own function.
 */
#include "services/korrektur_steps.h"

#include "base/busy_cursor.h"
#include "base/command_line.h"
#include "base/constant_tables.h"
#include "base/dates/date_format.h"
#include "base/dates/program_date.h"
#include "base/db/db_exec.h"
#include "base/db/db_metadata.h"
#include "base/db/db_params.h"
#include "base/db/db_read.h"
#include "base/db/db_transactions.h"
#include "base/db/sql_conditions.h"
#include "base/db/sql_quotes.h"
#include "base/errors.h"
#include "base/file_utils.h"
#include "base/folder_utils.h"
#include "base/message_boxes.h"
#include "base/message_sink.h"
#include "base/text/number_format.h"
#include "base/text/string_search.h"
#include "base/text/string_utils.h"
#include "database/datenbank.h"
#include "database/dm_delete.h"
#include "database/korrektur.h"
#include "database/par_rows.h"
#include "services/dm_ot.h"
#include "services/list_viewer.h"
#include "services/sp_wrappers.h"

#include <QCoreApplication>
#include <QFile>
#include <QScopeGuard>
#include <QTextStream>
#include <vector>

namespace {

using Step = std::function<void(TdmKorrektur&)>;

// Runs on the shared k.qu and so replaces a result still open there. Loops therefore walk k.dt or
// k.dt2 and leave k.qu to the statements.
void exec(TdmKorrektur& k, const QString& sql, QuySqlParams params = {})
{
    QuyExecSQL(k.qu, sql, params);
}

// The steps are registered at every start and run only on an older database: they keep the
// literals and make texts of them when they run.
Step sql(std::initializer_list<const char*> statements)
{
    // The vector copies the pointers because the array behind an initializer_list ends with the
    // call that built the step. The texts are string literals and live as long as the program; a
    // pointer to a temporary text would dangle by the time the step runs.
    return [list = std::vector<const char*>(statements)](TdmKorrektur& k) {
        for (const char* statement : list)
            exec(k, QString::fromUtf8(statement));
    };
}

// The folders are imported in the order given. Unlike importAndRelease, this sends no release
// update of its own.
Step importStandard(std::initializer_list<const char*> folders)
{
    return [list = std::vector<const char*>(folders)](TdmKorrektur& k) {
        for (const char* folder : list)
            dmOT()->ImportStandardDruckvorlagen(k.dt, k.qu, QString::fromUtf8(folder));
    };
}

// Imports the whole template base folder and releases the rows of the given folders.
void importAndRelease(TdmKorrektur& k, const QStringList& folders, bool commit)
{
    QuyHourglass busy;
    // A path on the command line wins over the stored setting, and the Druckvorlagen folder beside
    // the program is the default handed to GetPar. If the resulting folder does not exist, the
    // function ends quietly with nothing imported, released or committed.
    QString base = QuyCmdLineValue(QStringLiteral("/Reportpfad="));
    if (base.isEmpty())
        dmOT()->GetPar(k.qu, QStringLiteral("DRUCKV_IMPORTPFAD"), base,
                       QuyExeDir() + QStringLiteral("Druckvorlagen/"));
    if (!QuyDirExists(base))
        return;
    dmOT()->ImportDruckvorlagenDir(k.dt, k.qu, QString(), false, base);
    // The names are put in upper case to match PFAD. Planer and Planer_Jahresliste give a
    // condition that PFAD is PLANER or PLANER_JAHRESLISTE. At least one name is required: an empty
    // list would leave the statement cut off after the equals sign.
    QStringList conditions;
    for (const QString& folder : folders)
        conditions << QuyQuotedSqlValue(QuyUpperNoQuotes(folder));
    exec(k, QStringLiteral("UPDATE VQ_DRUCKV SET FREIGEGEBEN=\"J\" WHERE PFAD=") +
                conditions.join(QStringLiteral(" OR PFAD=")));
    if (commit)
        k.tr.commitRetaining();
}

// The name becomes a QString at registration and is captured by value, so the step does not depend
// on the pointer passed in.
Step importRelease(const char* folder)
{
    const QString name = QString::fromUtf8(folder);
    return [name](TdmKorrektur& k) { importAndRelease(k, {name}, true); };
}

// Reads one number through k.qu, which discards a result open there. step839 takes 0 to mean that
// no row was found.
int queryInt(TdmKorrektur& k, const QString& statement, QuySqlParams params = {})
{
    return QuyQueryInt(k.qu, statement, params);
}

QString dateText(TDateTime date)
{
    return QuyDateToStr(date);
}

// Copies ORT_ID from VQ_BEIORT into VQ_BEITRAG, then BEIORT_ID from VQ_BEITRAG into VQ_BEITAB.
// Without the column BEIORT_ID there is no source for either copy, so the step leaves.
void step539(TdmKorrektur& k)
{
    // A scope guard, so the beep also comes on the early return and when an exception leaves the
    // step.
    const auto beep = qScopeGuard([] { messageSink().beep(); });
    if (!QuyFieldExists(k.qu, QStringLiteral("VQ_BEITRAG"), QStringLiteral("BEIORT_ID")))
        return;
    // Carries the update while k.qu still holds the VQ_BEIORT row just read.
    auto second = QuyNewQuery(k.qu);
    QuyOpenSQL(k.dt, QStringLiteral("SELECT DISTINCT BEIORT_ID FROM VQ_BEITRAG"), true);
    for (k.dt.first(); !k.dt.eof(); k.dt.next()) {
        const int beiOrt = k.dt.fieldByName(QStringLiteral("BEIORT_ID")).asInteger();
        if (beiOrt == 0)
            continue;
        QuySetSQL(k.qu, QStringLiteral("SELECT ORT_ID FROM VQ_BEIORT WHERE ID=:BEIORT_ID"));
        QuySetParamInt(k.qu, QStringLiteral("BEIORT_ID"), beiOrt);
        QuyExecQuery(k.qu);
        // A missing VQ_BEIORT row and an ORT_ID of 0 both end as 0 and are skipped, so that an
        // ORT_ID already in VQ_BEITRAG is not overwritten with 0.
        const int ort = k.qu.eof() ? 0 : k.qu.fieldByName(QStringLiteral("ORT_ID")).asInteger();
        if (ort == 0)
            continue;
        QuySetSQL(*second, QStringLiteral(
                               "UPDATE VQ_BEITRAG SET ORT_ID=:ORT_ID WHERE BEIORT_ID=:BEIORT_ID"));
        QuySetParamInt(*second, QStringLiteral("ORT_ID"), ort);
        QuySetParamInt(*second, QStringLiteral("BEIORT_ID"), beiOrt);
        QuyExecQuery(*second);
    }
    // The ID of a VQ_BEITRAG row is the BEITRAG_ID in VQ_BEITAB, so one update per row reaches all
    // its dependent rows, whatever BEIORT_ID they held before.
    QuyOpenSQL(k.dt, QStringLiteral("SELECT ID, BEIORT_ID FROM VQ_BEITRAG"), true);
    for (k.dt.first(); !k.dt.eof(); k.dt.next()) {
        QuySetSQL(k.qu, QStringLiteral("UPDATE VQ_BEITAB SET BEIORT_ID=:BEIORT_ID WHERE "
                                       "BEITRAG_ID=:BEITRAG_ID"));
        QuySetParamInt(k.qu, QStringLiteral("BEIORT_ID"),
                       k.dt.fieldByName(QStringLiteral("BEIORT_ID")).asInteger());
        QuySetParamInt(k.qu, QStringLiteral("BEITRAG_ID"),
                       k.dt.fieldByName(QStringLiteral("ID")).asInteger());
        QuyExecQuery(k.qu);
    }
}

// The two files are matched by exact name within PFAD KINDERLISTEN. Once moved, a row no longer
// meets the condition, so a second run changes nothing.
void step592(TdmKorrektur& k)
{
    for (const char* file : {"_KINDERLISTE (BUCHHALTUNG).VOR", "_KINDERLISTE (BUCHHALTUNG).TXT"})
        exec(k, QStringLiteral("UPDATE VQ_DRUCKV SET PFAD=\"KINDERLISTENA\" , "
                               "BEZPFAD=\"KinderlistenA\" WHERE PFAD=\"KINDERLISTEN\" AND "
                               "DATEINAME=\"") +
                    QString::fromUtf8(file) + u'"');
}

// First gives the VQ_BEISTUFE_S rows the ORT_ID that belongs to their BEIORT_ID, then merges rows
// with the same KURZ that follow one another. The order matters because the sorting for the merge
// uses the ORT_ID written just before.
void step662(TdmKorrektur& k)
{
    QuyOpenSQL(k.dt, QStringLiteral("SELECT * FROM VQ_BEIORT ORDER BY ID"), true);
    for (k.dt.first(); !k.dt.eof(); k.dt.next())
        exec(k, QStringLiteral("UPDATE VQ_BEISTUFE_S SET ORT_ID=") +
                    QString::number(k.dt.fieldByName(QStringLiteral("ORT_ID")).asInteger()) +
                    QStringLiteral(" WHERE BEIORT_ID =") +
                    QString::number(k.dt.fieldByName(QStringLiteral("ID")).asInteger()));
    QuyOpenSQL(k.dt,
               QStringLiteral("SELECT ID,KURZ,ORT_ID FROM VQ_BEISTUFE_S ORDER BY ORT_ID,KURZ"),
               true);
    QString previous;
    int kept = 0;
    bool first = true;
    // kept is the ID of the first row in a run of equal KURZ values. With IDs 4 and 9 side by side
    // under one KURZ, 4 is kept, references to 9 are set to 4 and row 9 is deleted. The flag first
    // is needed because an empty KURZ in the very first row would equal the initial previous, and
    // that row would be merged into ID 0.
    for (k.dt.first(); !k.dt.eof(); k.dt.next()) {
        const QString kurz = k.dt.fieldByName(QStringLiteral("KURZ")).asString();
        const int id = k.dt.fieldByName(QStringLiteral("ID")).asInteger();
        if (first || kurz != previous) {
            kept = id;
            previous = kurz;
            first = false;
            continue;
        }
        // PERSONENANZ holds the ID of a VQ_BEISTUFE_S row here. It is redirected before the
        // delete, so that no VQ_BEISTUFE row keeps the ID of the row about to go.
        exec(k, QStringLiteral("UPDATE VQ_BEISTUFE SET PERSONENANZ=:KEPT WHERE PERSONENANZ=:ID"),
             {{"KEPT", kept}, {"ID", id}});
        exec(k, QStringLiteral("DELETE FROM VQ_BEISTUFE_S WHERE ID=:ID"), {{"ID", id}});
    }
}

// The deletes come before the import; the other way round they would remove the templates just
// loaded. With false, importAndRelease does not commit and leaves that to whoever runs the step.
void step680(TdmKorrektur& k)
{
    dmDelete()->DeleteDruckvorlagenPfad(k.tr, QStringLiteral("Planer"));
    dmDelete()->DeleteDruckvorlagenPfad(k.tr, QStringLiteral("Planer_Jahresliste"));
    importAndRelease(k, {QStringLiteral("Planer"), QStringLiteral("Planer_Jahresliste")}, false);
}

// Groups whose KITA_ID is NULL or 0 go to the kita with the smallest ID. On an empty VQ_KITA there
// is no minimum, m is 0 and the groups stay as they are.
void step839(TdmKorrektur& k)
{
    const int m = queryInt(k, QStringLiteral("SELECT MIN(ID) FROM VQ_KITA"));
    if (m != 0)
        exec(k,
             QStringLiteral("UPDATE VQ_GRUPPE SET KITA_ID =:KITA_ID WHERE KITA_ID IS NULL OR "
                            "KITA_ID=0"),
             {{"KITA_ID", m}});
}

// Turns the entries under TITEL_ID 46 into address rows with ART G and points BV_KOMMUNE in
// VQ_KIND and VQ_KITA to the new IDs. The entries are deleted after the loop, since until then it
// reads ID, KURZ and BEZ from them.
void step927(TdmKorrektur& k)
{
    QuyOpenSQL(k.dt, QStringLiteral("SELECT * FROM VQ_UNIVERS WHERE TITEL_ID=46"), true);
    for (k.dt.first(); !k.dt.eof(); k.dt.next()) {
        const int id = k.NeueNummer(QStringLiteral("VQ_ADR"));
        QuySetSQL(k.qu, QStringLiteral(
                            "INSERT INTO VQ_ADR ( ID,  ART,  KURZ) VALUES  (:ID, :ART, :KURZ)"));
        QuySetParamInt(k.qu, QStringLiteral("ID"), id);
        QuySetParamStr(k.qu, QStringLiteral("ART"), QStringLiteral("G"));
        // Both names are kept in the one field: KURZ "AB" and BEZ "Altstadt" become "AB -
        // Altstadt".
        QuySetParamStr(k.qu, QStringLiteral("KURZ"),
                       k.dt.fieldByName(QStringLiteral("KURZ")).asString() + QStringLiteral(" - ") +
                           k.dt.fieldByName(QStringLiteral("BEZ")).asString());
        QuyExecQuery(k.qu);
        // The old ID is what VQ_KIND and VQ_KITA still store. If entry 17 became address 503,
        // BV_KOMMUNE 17 is changed to 503 in both tables.
        const int entry = k.dt.fieldByName(QStringLiteral("ID")).asInteger();
        for (const char* table : {"VQ_KIND", "VQ_KITA"})
            exec(k,
                 QStringLiteral("UPDATE %1 SET  BV_KOMMUNE = :NEU WHERE BV_KOMMUNE = :ALT")
                     .arg(QLatin1String(table)),
                 {{"NEU", id}, {"ALT", entry}});
    }
    exec(k, QStringLiteral("DELETE FROM VQ_UNIVERS WHERE TITEL_ID=46"));
    // An unset BV_KOMMUNE is brought to the single form NULL, so that 0 does not look like a
    // reference to an address with that ID.
    exec(k, QStringLiteral("UPDATE VQ_KIND SET  BV_KOMMUNE = NULL  WHERE BV_KOMMUNE = 0"));
    exec(k, QStringLiteral("UPDATE VQ_KITA SET  BV_KOMMUNE = NULL  WHERE BV_KOMMUNE = 0"));
}

// Clears GUIDs carried by more than one contract, in all the rows that share them, and lists the
// contracts concerned in a text file and a viewer. A database without a single GUID leaves before
// the search and its progress display.
void step1041(TdmKorrektur& k)
{
    if (queryInt(k, QStringLiteral("SELECT COUNT(*) FROM VQ_KINDHIS WHERE NOT GUID IS NULL")) == 0)
        return;
    QStringList duplicates;
    QuyOpenSQL(k.dt,
               QStringLiteral("SELECT * FROM VQ_KINDHIS WHERE NOT GUID IS NULL ORDER BY GUID,ID"),
               true);
    QString previous;
    k.ProgressStart(QStringLiteral("Doppelte Vertrags-GUIDs suchen"), k.dt.recordCount());
    for (k.dt.first(); !k.dt.eof(); k.dt.next()) {
        k.ProgressStep();
        const QString guid = k.dt.fieldByName(QStringLiteral("GUID")).asString();
        // Sorting by GUID puts equal values next to each other, so comparing with the row before
        // is enough. For A, A, A, B the second A enters the list, contains() keeps the third out,
        // and B is no duplicate.
        if (guid == previous && !duplicates.contains(guid))
            duplicates << guid;
        previous = guid;
    }
    QStringList protocol;
    for (const QString& guid : duplicates) {
        // The contracts are read for the protocol before the UPDATE, because once the GUID is
        // cleared they can no longer be found by it.
        QuySetSelectSQL(k.dt2,
                        QStringLiteral("SELECT * FROM VQ_KINDHIS H LEFT JOIN VQ_KIND K ON "
                                       "K.ID=H.KIND_ID WHERE H.GUID=:GUID ORDER BY H.DATUM"));
        k.dt2.param(QStringLiteral("GUID")).setAsString(guid);
        QuyOpenTraced(k.dt2);
        for (k.dt2.first(); !k.dt2.eof(); k.dt2.next())
            protocol << QStringLiteral("Vertrag vom ") +
                            dateText(k.dt2.fieldByName(QStringLiteral("DATUM")).asDateTime()) +
                            QStringLiteral(" für Kind ") +
                            k.dt2.fieldByName(QStringLiteral("KURZ")).asString();
        k.dt2.close();
        QuySetSQL(k.qu, QStringLiteral("UPDATE VQ_KINDHIS SET GUID = NULL WHERE GUID=:GUID"));
        k.qu.param(QStringLiteral("GUID")).setAsString(guid);
        QuyExecQuery(k.qu);
    }
    // A duplicate GUID yields protocol lines, so an empty protocol means there is nothing to save
    // or show.
    if (protocol.isEmpty())
        return;
    const QString fileName = QuyPersonalFolder() + QStringLiteral("Lenthos_Korrektur_1041.txt");
    // prepend puts a line in front of those already there, so the heading is built from the bottom
    // up. The reader sees the note on saving first, then the file name, the dashes, the sentence
    // on the contracts and the row of equals signs.
    protocol.prepend(QString(80, u'='));
    protocol.prepend(QStringLiteral("Die folgenden Verträge haben eine neue GUID erhalten:"));
    protocol.prepend(QString(80, u'-'));
    protocol.prepend(fileName);
    protocol.prepend(QStringLiteral("Dieses Protokoll wurde gespeicher unter: "));
    protocol << QString(80, u'=');
    QFile file(fileName);
    // If the file cannot be opened, a message says so and the list is still shown below, since the
    // GUIDs have been cleared by then and the viewer is the other place where the contracts are
    // named.
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        file.write((protocol.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8());
    } else {
        QuyInfoBox(QStringLiteral("Fehler beim Speichern von ") + fileName);
    }
    ShowListLines(protocol, fileName);
}

// Recalculates BEITRAG for contracts that have a NACHART, but for one installation alone: the
// address with ART 0 must carry a fixed KURZ, compared without outer blanks and in upper case. If
// it does not, or BV_BEGINNTAM holds no date, no contract is touched.
void step1047(TdmKorrektur& k)
{
    QuyOpenSQL(k.dt, QStringLiteral("SELECT * FROM VQ_ADR WHERE ART=\"0\""), true);
    const bool owner =
        !k.dt.eof() &&
        QuyUpperCase(QuyTrimSpaces(k.dt.fieldByName(QStringLiteral("KURZ")).asString())) ==
            QStringLiteral("DOSKAR OSTRAVEL");
    k.dt.close();
    const TDateTime begin = dmOT()->GetParDate(k.qu, QStringLiteral("BV_BEGINNTAM"));
    if (!owner || begin.value() == 0)
        return;
    QuyOpenSQL(
        k.dt, QStringLiteral("SELECT * FROM VQ_KINDHIS H WHERE NOT NACHART IS NULL ORDER BY DATUM"),
        true);
    k.ProgressStart(QStringLiteral("Beiträge der Verträge prüfen"), k.dt.recordCount());
    for (k.dt.first(); !k.dt.eof(); k.dt.next()) {
        k.ProgressStep();
        // The amount is worked out for the date in BV_BEGINNTAM, not for the contract's own DATUM.
        // k.dt2 serves the lookup so that k.dt stays on the contract being checked.
        const Currency amount =
            GetBeitragVBetrag(k.dt2, k.dt.fieldByName(QStringLiteral("ELT_ID")).asInteger(),
                              k.dt.fieldByName(QStringLiteral("NACHKITA")).asInteger(),
                              k.dt.fieldByName(QStringLiteral("NACHART")).asInteger(), begin);
        // Contracts whose stored amount already agrees are passed over and get no UPDATE.
        if (amount == k.dt.fieldByName(QStringLiteral("BEITRAG")).asCurrency())
            continue;
        QuySetSQL(k.qu, QStringLiteral("UPDATE VQ_KINDHIS SET   BEITRAG = :BEITRAG WHERE ID =:ID"));
        QuySetParamCurr(k.qu, QStringLiteral("BEITRAG"), amount);
        QuySetParamInt(k.qu, QStringLiteral("ID"),
                       k.dt.fieldByName(QStringLiteral("ID")).asInteger());
        QuyExecQuery(k.qu);
    }
}

// Concerns Bundesland 13. Rows with BETREUUNG K and a VSBFREI still NULL get the value 1 when ART
// ends in VS; because of the upper-casing an ending "vs" counts too. A VSBFREI that is already
// set, 0 included, is not selected and stays.
void step1053(TdmKorrektur& k)
{
    if (k.Bundesland != 13)
        return;
    QuyOpenSQL(k.dt,
               QStringLiteral("SELECT * FROM VQ_BEITRAG WHERE BETREUUNG=\"K\" AND VSBFREI "
                              "IS NULL ORDER BY ID"),
               true);
    for (k.dt.first(); !k.dt.eof(); k.dt.next()) {
        if (!QuyUpperCase(k.dt.fieldByName(QStringLiteral("ART")).asString()).endsWith(u"VS"))
            continue;
        QuySetSQL(k.qu, QStringLiteral("UPDATE VQ_BEITRAG SET VSBFREI=:VSBFREI WHERE ID=:ID"));
        QuySetParamInt(k.qu, QStringLiteral("VSBFREI"), 1);
        QuySetParamInt(k.qu, QStringLiteral("ID"),
                       k.dt.fieldByName(QStringLiteral("ID")).asInteger());
        QuyExecQuery(k.qu);
    }
}

// Picks the highest ID among the VQ_BEIORT rows valid today. BETWEEN includes both end days, and a
// row with NULL in VON or BIS does not qualify.
void step1108(TdmKorrektur& k)
{
    const int place = queryInt(
        k, QStringLiteral("SELECT MAX(ID) FROM VQ_BEIORT WHERE CURRENT_DATE BETWEEN VON AND BIS"));
    dmOT()->WriteBeiOrtVStandard(k.qu, place);
}

// Turns a yes/no setting into a number: true gives 1, false gives 0, and false is also the default
// for a setting that is not there.
void step1197(TdmKorrektur& k)
{
    const bool visible = dmOT()->GetParBool(k.qu, QStringLiteral("KINDBRENNPUNKTVISIBLE"), false);
    dmOT()->SetParInt(k.qu, QStringLiteral("BRENNPUNKTMODUS"), visible ? 1 : 0);
}

// The two ANWESENHEIT settings start with the value of the setting whose name they extend, with
// false as the default. The older settings stay in place.
void step1221(TdmKorrektur& k)
{
    dmOT()->SetParBool(k.qu, QStringLiteral("IMPORTKINDANWESENHEIT"),
                       dmOT()->GetParBool(k.qu, QStringLiteral("IMPORTKIND"), false));
    dmOT()->SetParBool(k.qu, QStringLiteral("IMPORTMITANWESENHEIT"),
                       dmOT()->GetParBool(k.qu, QStringLiteral("IMPORTMIT"), false));
}

// With another Bundesland than 10 the step does nothing, so these two entries do not turn up in
// the lists there.
void step1272(TdmKorrektur& k)
{
    if (k.Bundesland != 10)
        return;
    dmOT()->FindOrAddUnivers(k.qu, 29,
                             QStringLiteral("Ergänzungskraft mit Ausnahmegenehmigung des "
                                            "örtlichen Jugendamtes gem. der (ergänzenden) "
                                            "Personalvereinbarung aus 2009"),
                             QStringLiteral("328"));
    dmOT()->FindOrAddUnivers(k.qu, 39, QStringLiteral("Verein privater Kinderhäuser"),
                             QStringLiteral("193"));
}

// Stores the ID of the entry under the name given in setting. The ID can differ from one database
// to the next, so the setting is the fixed way to reach the entry.
void staffKind(TdmKorrektur& k, const char* caption, const char* kurz, const char* setting)
{
    const int id =
        dmOT()->FindOrAddUnivers(k.qu, 28, QString::fromUtf8(caption), QString::fromUtf8(kurz));
    dmOT()->SetParInt(k.qu, QString::fromUtf8(setting), id);
}

// The template import stands before the Bundesland check and so runs everywhere. The staff kinds
// and the key tables follow for Bundesland 8.
void step1280(TdmKorrektur& k)
{
    dmOT()->ImportStandardDruckvorlagen(k.dt, k.qu, QStringLiteral("Meldebogen_MV"));
    if (k.Bundesland != 8)
        return;
    staffKind(k, "Assistenzkraft", "A", "MITKRAFTART_MV_A_ID");
    staffKind(k, "Zusatzkraft", "Z", "MITKRAFTART_MV_Z_ID");
    // Both tables go into the same list 29, with the caption before the key, as in step1272.
    for (const auto& table : {MVSchluesselPaedagogisch(), MVSchluesselSonstige()})
        for (const TMV_Schluessel_Record& row : table)
            dmOT()->FindOrAddUnivers(k.qu, 29, row.caption, row.key);
}

// Adds the two kinds step1280 does not set up. There is no Bundesland check here, so a database
// that runs this step gets the entries and settings whatever its state.
void step1286(TdmKorrektur& k)
{
    staffKind(k, "Fachkraft", "P", "MITKRAFTART_MV_P_ID");
    staffKind(k, "Wirtschaftskraft", "W", "MITKRAFTART_MV_W_ID");
}

// Moves two plain settings to the store written by SetParHisInt, under kind 1 and kind 2, and
// removes the plain ones.
void step1302(TdmKorrektur& k)
{
    const auto move = [&k](const QString& name, int kind, int replacement) {
        int value = dmOT()->GetParInt(k.qu, name);
        // Values from -6 to -2 are replaced, both ends included: -4 becomes 1 for ESSENGELD_AUS
        // and 0 for ESSENGELDMITARBEITER_AUS. Others, such as -1 or 5, are carried over unchanged.
        if (value >= -6 && value <= -2)
            value = replacement;
        dmOT()->SetParHisInt(k.qu, kind, value, TDateTime(0));
        k.qu.close();
        // The old row goes last, after its value has been stored under the new kind. ParRows works
        // on the transaction of k.qu, whose result is closed beforehand.
        ParRows(*k.qu.transaction()).remove(name);
    };
    move(QStringLiteral("ESSENGELD_AUS"), 1, 1);
    move(QStringLiteral("ESSENGELDMITARBEITER_AUS"), 2, 0);
    dmOT()->ImportStandardDruckvorlagen(k.dt, k.qu,
                                        QStringLiteral("WeitereZahlerEssengeldZeitraum"));
}

// Copies the program-wide BV_MODUS into VQ_BEIORT. The UPDATE has no WHERE clause, so a value
// already held by a row is overwritten.
void step1776(TdmKorrektur& k)
{
    const int modus = dmOT()->GetParInt(k.qu, QStringLiteral("BV_MODUS"));
    QuySetSQL(k.qu, QStringLiteral("UPDATE VQ_BEIORT SET   BV_MODUS = :BV_MODUS"));
    QuySetParamIntValue(k.qu, QStringLiteral("BV_MODUS"), modus);
    QuyExecQuery(k.qu);
}

// Replaces ICS_UID by ICS_UID_LONG, which must exist before this runs. The column ICS_UID is the
// sign that work is left: after it has been dropped, a later run returns at once.
void step1794(TdmKorrektur& k)
{
    const QString table = QStringLiteral("VQ_TERMIN");
    if (!QuyFieldExists(k.qu, table, QStringLiteral("ICS_UID")))
        return;
    if (QuyIndexExists(k.qu, QStringLiteral("IDX_VQ_TERMIN_ICS_UID")))
        exec(k, QStringLiteral("DROP INDEX IDX_VQ_TERMIN_ICS_UID"));
    // Two forms of the table are handled. With ICS_UID_2 the parts are joined, so "abc" and "def"
    // give "abcdef"; without it ICS_UID is copied alone. In both cases the copy has to come before
    // the DROP, which destroys its source.
    if (QuyFieldExists(k.qu, table, QStringLiteral("ICS_UID_2"))) {
        exec(k, QStringLiteral("UPDATE VQ_TERMIN  SET ICS_UID_LONG = ICS_UID || ICS_UID_2"));
        exec(k, QStringLiteral("ALTER TABLE VQ_TERMIN DROP ICS_UID"));
        exec(k, QStringLiteral("ALTER TABLE VQ_TERMIN DROP ICS_UID_2"));
    } else {
        exec(k, QStringLiteral("UPDATE VQ_TERMIN  SET ICS_UID_LONG = ICS_UID"));
        exec(k, QStringLiteral("ALTER TABLE VQ_TERMIN DROP ICS_UID"));
    }
}

// Runs VQ_AKT_KINDSTATUS with today's date for the children whose ARCHIVIERT is 0; a NULL there
// does not match and leaves the child out. The procedure is called through a SELECT, but its
// result is not read: the step is after the effect of running it.
void step1822(TdmKorrektur& k)
{
    QuyOpenSQL(
        k.dt, QStringLiteral("SELECT ID,KURZ,GEB FROM VQ_KIND WHERE ARCHIVIERT=0 ORDER BY KURZ,ID"),
        true);
    k.ProgressStart(QStringLiteral("Status der Kinder aktualisieren"), k.dt.recordCount());
    for (k.dt.first(); !k.dt.eof(); k.dt.next()) {
        k.ProgressStep();
        QuySetSQL(k.qu, QStringLiteral("SELECT * FROM VQ_AKT_KINDSTATUS(:AKIND_ID,:ASTICHTAG)"));
        QuySetParamInt(k.qu, QStringLiteral("AKIND_ID"),
                       k.dt.fieldByName(QStringLiteral("ID")).asInteger());
        QuySetParamDateTime(k.qu, QStringLiteral("ASTICHTAG"), QuyToday());
        QuyExecQuery(k.qu);
    }
    k.tr.commitRetaining();
}

// Copies ten labels to two further sets of settings. n is padded to two digits, so 1 leads to
// ADR_BEZ_FF_01 and 10 to ADR_BEZ_FF_10. For a label that is not set the default is an empty text,
// which is written to both targets as well.
void step1834(TdmKorrektur& k)
{
    for (int n = 1; n <= 10; ++n) {
        const QString nn = QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
        QString value;
        dmOT()->GetPar(k.qu, QStringLiteral("ADR_BEZ_FF_") + nn, value, QString());
        dmOT()->SetPar(k.qu, QStringLiteral("BEARBEITER_BEZ_FF_") + nn, value);
        dmOT()->SetPar(k.qu, QStringLiteral("EB12W_BEZ_FF_") + nn, value);
    }
}

// Asking for the constraint by name first lets a database that does not have it pass without an
// error.
void step1930(TdmKorrektur& k)
{
    if (QuyForeignKeyExists(k.qu, QStringLiteral("VQ_SCHICHT"),
                            QStringLiteral("FK_VQ_SCHICHT_KITA")))
        QuyDropConstraint(k.qu, QStringLiteral("VQ_SCHICHT"), QStringLiteral("FK_VQ_SCHICHT_KITA"));
}

// The columns are checked one by one, so a table that has just one of them also gets through.
void step1947(TdmKorrektur& k)
{
    for (const char* field : {"SAGE_KONTO", "SAGE_GKONTO"})
        if (QuyFieldExists(k.qu, QStringLiteral("VQ_DOSVELLAUFX"), QLatin1String(field)))
            QuyDropField(k.qu, QStringLiteral("VQ_DOSVELLAUFX"), QLatin1String(field));
}

// Fills VQ_DTAIBAN with the mandates found in the existing VQ_DTAX rows with DTAART L. It needs
// ZBVFIBU to read SEPA, ignoring case and outer blanks, and an empty VQ_DTAIBAN, so that a table
// already in use is not added to.
void step1954(TdmKorrektur& k)
{
    QString fibu;
    dmOT()->GetPar(k.qu, QStringLiteral("ZBVFIBU"), fibu, QString());
    if (QuyUpperCase(QuyTrimSpaces(fibu)) != QStringLiteral("SEPA") ||
        queryInt(k, QStringLiteral("SELECT COUNT(*) FROM VQ_DTAIBAN")) >= 1)
        return;
    QuyOpenSQL(
        k.dt,
        QStringLiteral(
            "SELECT D.DTA_ID, D.ZAHLER_ID, Z.IBAN, Z.MANDATDATUM AS ZAHLER_MANDATDATUM, "
            "Z.MANDATSREFERENZ AS ZAHLER_MANDATSREFERENZ,   C.SEPA_FUERKUNDE, X.KIND_ID, K.KURZ AS "
            "KIND_KURZ, K.MANDATDATUM AS KIND_MANDATDATUM, K.MANDATSREFERENZ AS "
            "KIND_MANDATSREFERENZ   FROM VQ_DTAX D  LEFT JOIN VQ_DTA C ON C.ID=D.DTA_ID  LEFT JOIN "
            "VQ_BEILISX X ON X.ID=D.BEILISX_ID  LEFT JOIN VQ_KIND K ON K.ID=X.KIND_ID  LEFT JOIN "
            "VQ_ADR Z ON Z.ID=D.ZAHLER_ID  WHERE NOT C.SEPA_FUERKUNDE IS NULL AND C.DTAART=\"L\" "
            "GROUP BY   D.DTA_ID, D.ZAHLER_ID, Z.IBAN, Z.MANDATDATUM, Z.MANDATSREFERENZ,   "
            "C.SEPA_FUERKUNDE, X.KIND_ID, K.KURZ, K.MANDATDATUM, K.MANDATSREFERENZ   ORDER BY  "
            "D.ZAHLER_ID,X.KIND_ID"),
        true);
    for (k.dt.first(); !k.dt.eof(); k.dt.next()) {
        const auto field = [&k](const char* name) { return k.dt.fieldByName(QLatin1String(name)); };
        // With SEPA_FUERKUNDE 1 the mandate is the child's: reference and date come from the KIND
        // fields and KIND_ID is stored. With another value they come from the payer and KIND_ID is
        // 0. A payer with three children then brings the same IBAN, reference and date three
        // times, and the check below lets one insert through.
        const bool perChild = field("SEPA_FUERKUNDE").asInteger() == 1;
        const QString iban = field("IBAN").asString();
        const QString referenz =
            field(perChild ? "KIND_MANDATSREFERENZ" : "ZAHLER_MANDATSREFERENZ").asString();
        const TDateTime datum =
            field(perChild ? "KIND_MANDATDATUM" : "ZAHLER_MANDATDATUM").asDateTime();
        const int kind = perChild ? field("KIND_ID").asInteger() : 0;
        // A mandate counts as known when IBAN, reference and date all agree. The reference is
        // compared in upper case on both sides but stored as it was found, and the first row met
        // supplies the DTA_ID.
        QuySetSQL(k.qu, QStringLiteral("SELECT ID FROM VQ_DTAIBAN WHERE IBAN=:IBAN AND "
                                       "UPPER(MANDATSREFERENZ)=:REFERENZ AND MANDATDATUM=:DATUM"));
        k.qu.param(QStringLiteral("IBAN")).setAsString(iban);
        k.qu.param(QStringLiteral("REFERENZ")).setAsString(QuyUpperCase(referenz));
        k.qu.param(QStringLiteral("DATUM")).setAsDateTime(datum);
        QuyExecQuery(k.qu);
        if (!k.qu.eof())
            continue;
        QuySetSQL(k.qu,
                  QStringLiteral("INSERT INTO VQ_DTAIBAN ( ID,  DTA_ID,  IBAN,  MANDATDATUM,  "
                                 "MANDATSREFERENZ,  ZAHLER_ID,  KIND_ID) VALUES  (:ID, "
                                 ":DTA_ID, :IBAN, :MANDATDATUM, :MANDATSREFERENZ, "
                                 ":ZAHLER_ID, :KIND_ID)"));
        QuySetParamInt(k.qu, QStringLiteral("ID"), k.NeueNummer(QStringLiteral("VQ_DTAIBAN")));
        QuySetParamInt(k.qu, QStringLiteral("DTA_ID"), field("DTA_ID").asInteger());
        QuySetParamStr(k.qu, QStringLiteral("IBAN"), iban);
        QuySetParamDateTime(k.qu, QStringLiteral("MANDATDATUM"), datum);
        QuySetParamStr(k.qu, QStringLiteral("MANDATSREFERENZ"), referenz);
        QuySetParamInt(k.qu, QStringLiteral("ZAHLER_ID"), field("ZAHLER_ID").asInteger());
        QuySetParamInt(k.qu, QStringLiteral("KIND_ID"), kind);
        QuyExecQuery(k.qu);
    }
}

// The notes' short names move to a fresh NOT NULL column; each statement is committed, and the
// old column goes only after its values have been copied.
void step2014(TdmKorrektur& k)
{
    // The value must be exactly 2013; with a lower or higher one the rebuild of VQ_NOTIZ is passed
    // over.
    if (k.AlterBuild != 2013)
        return;
    try {
        // The commit makes a column just added usable for the UPDATE that follows it. It also
        // means that a rollback after an error reaches back no further than the last successful
        // statement.
        const auto run = [&k](const QString& statement) {
            exec(k, statement);
            k.tr.commitRetaining();
        };
        // The entry has to exist first, because its ID is what the notes without an ART_ID
        // receive.
        const int art = dmOT()->FindOrAddUnivers(k.qu, 72, QStringLiteral("Notizen"),
                                                 QStringLiteral("Standardnotizen"));
        QuySetSQL(k.qu,
                  QStringLiteral("UPDATE VQ_NOTIZ SET   ART_ID = :ART_ID WHERE ART_ID IS NULL"));
        QuySetParamInt(k.qu, QStringLiteral("ART_ID"), art);
        QuyExecQuery(k.qu);
        k.tr.commitRetaining();
        // KURZX may be left from an attempt that broke off. It is then used again, as adding it a
        // second time would fail.
        if (!QuyFieldExists(k.qu, QStringLiteral("VQ_NOTIZ"), QStringLiteral("KURZX")))
            run(QStringLiteral("ALTER TABLE VQ_NOTIZ ADD KURZX VQ_KURZ"));
        run(QStringLiteral("UPDATE VQ_NOTIZ SET KURZX=KURZ"));
        // The index is dropped before the column it covers and is created again under the same
        // name once the new KURZ has been filled.
        if (QuyIndexExists(k.qu, QStringLiteral("IDX_VQ_NOTIZ_KURZ")))
            run(QStringLiteral("DROP INDEX IDX_VQ_NOTIZ_KURZ"));
        // From here until KURZ is filled again, KURZX is the sole holder of the short names. The
        // order of these statements must therefore not be changed.
        run(QStringLiteral("ALTER TABLE VQ_NOTIZ DROP KURZ"));
        // The default gives existing rows a value, which a NOT NULL column needs, until the next
        // statement brings the names back.
        run(QStringLiteral("ALTER TABLE VQ_NOTIZ ADD KURZ VQ_KURZ DEFAULT '' NOT NULL"));
        run(QStringLiteral("UPDATE VQ_NOTIZ SET KURZ=KURZX"));
        run(QStringLiteral("CREATE INDEX IDX_VQ_NOTIZ_KURZ ON VQ_NOTIZ (KURZ)"));
        run(QStringLiteral("ALTER TABLE VQ_NOTIZ DROP KURZX"));
    } catch (const std::exception& error) {
        // The open query is closed before the rollback. What run has committed stays in place; the
        // rollback takes back the statement that failed. The error is shown to the user and not
        // passed on to the caller.
        k.qu.close();
        if (k.tr.active())
            k.tr.rollbackRetaining();
        QuyInfoBox(QStringLiteral("Korrektur 2014 fehlerhaft.\r") +
                   QString::fromUtf8(error.what()));
    }
}

// Takes a missing ELT_ID in VQ_BEILISE from the child's row in VQ_KIND. Rows without a KIND_ID are
// not selected, as there is no child to take it from.
void step2164(TdmKorrektur& k)
{
    QuyOpenSQL(k.dt,
               QStringLiteral("SELECT  E.ID, E.ZAHLER_ID, E.KIND_ID, K.ELT_ID   FROM "
                              "VQ_BEILISE E LEFT JOIN VQ_KIND K ON K.ID=E.KIND_ID  WHERE "
                              "E.ELT_ID IS NULL AND NOT E.KIND_ID IS NULL"),
               true);
    for (k.dt.first(); !k.dt.eof(); k.dt.next()) {
        QuySetSQL(k.qu, QStringLiteral("UPDATE VQ_BEILISE SET   ELT_ID = :ELT_ID WHERE ID =:ID"));
        QuySetParamInt(k.qu, QStringLiteral("ELT_ID"),
                       k.dt.fieldByName(QStringLiteral("ELT_ID")).asInteger());
        QuySetParamInt(k.qu, QStringLiteral("ID"),
                       k.dt.fieldByName(QStringLiteral("ID")).asInteger());
        QuyExecQuery(k.qu);
    }
}

// Rows whose KIND_ID is 0 get the child from their list head, reached through BEILIS_ID. A KIND_ID
// of NULL does not match the condition and stays as it is.
void step2225(TdmKorrektur& k)
{
    QuyOpenSQL(k.dt,
               QStringLiteral("SELECT  X.ID,  L.KIND_ID FROM VQ_BEILISX X LEFT JOIN "
                              "VQ_BEILIS L ON L.ID=X.BEILIS_ID  WHERE X.KIND_ID=0"),
               true);
    for (k.dt.first(); !k.dt.eof(); k.dt.next()) {
        QuySetSQL(k.qu, QStringLiteral("UPDATE VQ_BEILISX SET   KIND_ID = :KIND_ID WHERE ID =:ID"));
        QuySetParamInt(k.qu, QStringLiteral("KIND_ID"),
                       k.dt.fieldByName(QStringLiteral("KIND_ID")).asInteger());
        QuySetParamInt(k.qu, QStringLiteral("ID"),
                       k.dt.fieldByName(QStringLiteral("ID")).asInteger());
        QuyExecQuery(k.qu);
    }
}

// The two forms are named singly, so the step asks for no other template of PDF_Vorlagen.
void step2388(TdmKorrektur& k)
{
    for (const char* file :
         {"_Vaxo_Unfallanzeige_Kinder_2019.pdf", "_Vaxo_Unfallanzeige_Mitarbeiter_2019.pdf"})
        dmOT()->ReimportDruckvorlage(k.dt, k.qu, QString::fromUtf8(file),
                                     QStringLiteral("PDF_Vorlagen"));
}

// Presence entries of one person on one day: the newest survives.
void presenceDuplicates(TdmKorrektur& k)
{
    // Entries without a PERSON_ID go first, since several on one day would otherwise form a group
    // of their own in the search below.
    exec(k, QStringLiteral("DELETE FROM VQ_PLANER WHERE PERSON_ID IS NULL"));
    // PERSON_ID refers to VQ_KIND for ART K and to VQ_ADR for ART M, hence two queries joined by
    // UNION. The ORDER BY counts result columns: 5 is KITA_ID, 3 is ART, 6 is KURZ and 2 is DATUM,
    // which is also the order of the lines in the log file.
    QuyOpenSQL(
        k.dt,
        QStringLiteral(
            "SELECT  COUNT(*), P.DATUM, P.ART, P.PERSON_ID, K.KITA_ID, K.KURZ  FROM VQ_PLANER P  "
            "LEFT JOIN VQ_KIND K ON K.ID=P.PERSON_ID  WHERE P.ART=\"K\" GROUP BY  P.DATUM, P.ART, "
            "P.PERSON_ID, K.KITA_ID, K.KURZ  HAVING COUNT(*) > 1  UNION SELECT  COUNT(*), P.DATUM, "
            "P.ART, P.PERSON_ID, K.KITA_ID, K.KURZ  FROM VQ_PLANER P  LEFT JOIN VQ_ADR K ON "
            "K.ID=P.PERSON_ID  WHERE P.ART=\"M\" GROUP BY  P.DATUM, P.ART, P.PERSON_ID, K.KITA_ID, "
            "K.KURZ  HAVING COUNT(*) > 1  ORDER BY  5,3,6,2"),
        true);
    // Without duplicates there is neither a log nor a message, but the delete above still has to
    // be committed.
    if (k.dt.eof()) {
        k.dt.close();
        k.tr.commitRetaining();
        return;
    }
    const QString fileName = QuyPersonalFolder() + QCoreApplication::applicationName() +
                             QStringLiteral("_update_") + QuyIntToStr4(1969) +
                             QStringLiteral(".txt");
    k.ProgressStart(QStringLiteral("Doppelte Anwesenheiten korrigieren"), k.dt.recordCount());
    try {
        for (k.dt.first(); !k.dt.eof(); k.dt.next()) {
            k.ProgressStep();
            const TDateTime datum = k.dt.fieldByName(QStringLiteral("DATUM")).asDateTime();
            const QString art = k.dt.fieldByName(QStringLiteral("ART")).asString();
            const int person = k.dt.fieldByName(QStringLiteral("PERSON_ID")).asInteger();
            // One line is written per person, day and ART, not per deleted entry: four entries on
            // one day give one line.
            QuyAppendLineToFile(
                fileName,
                QStringLiteral("Doppelte Anwesenheit korrigiert: ") +
                    QuyIntToStr4(k.dt.fieldByName(QStringLiteral("KITA_ID")).asInteger()) + u' ' +
                    art + u' ' + dateText(datum) + u' ' +
                    k.dt.fieldByName(QStringLiteral("KURZ")).asString());
            const QString where =
                QStringLiteral(" WHERE DATUM=:DATUM AND PERSON_ID=:PERSON AND ART=:ART");
            // The highest ID counts as the newest. Entries 12, 15 and 19 of one group give 19, and
            // the delete that follows takes 12 and 15.
            const int newest = queryInt(k, QStringLiteral("SELECT MAX(ID) FROM VQ_PLANER") + where,
                                        {{"DATUM", datum}, {"PERSON", person}, {"ART", art}});
            exec(k,
                 QStringLiteral("DELETE FROM VQ_PLANER") + where + QStringLiteral(" AND ID<>:ID"),
                 {{"DATUM", datum}, {"PERSON", person}, {"ART", art}, {"ID", newest}});
        }
    } catch (const QuyAbort&) {
        // A cancel takes back the whole step, as with every step.
        throw;
    } catch (...) {
        // Any error other than a cancel keeps the work done so far: the user is pointed to the
        // log, the deletions are committed and the error goes on to the caller. The QuyAbort
        // handler must stay in front of this one, or a cancel would be committed too.
        QuyInfoBox(QStringLiteral("Bitte kontrollieren Sie die Datei \r") + fileName +
                   QStringLiteral("\rwegen korrigierter doppelter Anwesenheiten."));
        k.tr.commitRetaining();
        throw;
    }
    QuyInfoBox(QStringLiteral("Bitte kontrollieren Sie die Datei \r") + fileName +
               QStringLiteral("\rwegen korrigierter doppelter Anwesenheiten."));
    k.tr.commitRetaining();
}

// Sets BETRIFFT to 255 characters in up to three mail tables. The tables are looked up first, so a
// database that lacks one of them passes without an error.
void mailSubjects(TdmKorrektur& k)
{
    // The column changes commit on their own; the run commits the module's transaction after.
    const auto keepActive = qScopeGuard([&k] {
        // Done in a guard and not as a last statement, so that a transaction is also started again
        // when one of the column changes throws.
        if (!k.tr.active())
            k.tr.start();
    });
    const QString betrifft = QStringLiteral("BETRIFFT");
    const QString temp = QStringLiteral("C_TEMP");
    if (QuyTableExists(k.qu, QStringLiteral("VQ_MAIL"))) {
        if (QuyIndexExists(k.qu, QStringLiteral("IDX_VQ_MAIL_BETRIFFT")))
            QuyDropIndex(k.qu, QStringLiteral("IDX_VQ_MAIL_BETRIFFT"));
        // A C_TEMP column still in the table is removed before the change, so that the name is
        // free.
        if (QuyFieldExists(k.qu, QStringLiteral("VQ_MAIL"), temp))
            QuyDropField(k.qu, QStringLiteral("VQ_MAIL"), temp);
        QuyAlterColumnToVarchar(k.qu, QStringLiteral("VQ_MAIL"), betrifft, 255);
    }
    for (const char* name : {"VQ_MAILX", "VQ_MAILK"}) {
        const QString table = QLatin1String(name);
        if (!QuyTableExists(k.qu, table))
            continue;
        if (QuyFieldExists(k.qu, table, temp))
            QuyDropField(k.qu, table, temp);
        // Here the column itself is checked as well, so a table without BETRIFFT is passed over.
        if (QuyFieldExists(k.qu, table, betrifft))
            QuyAlterColumnToVarchar(k.qu, table, betrifft, 255);
    }
}

// The entries stand in ascending order of their numbers, and a new one belongs at its place in
// that order. Number 1279 has an empty function, so nothing is done for it. The vector is built
// anew by the call, which lets the caller move the entries out.
std::vector<TKorrekturStep> steps()
{
    // Updates that ask for IS NULL fill gaps and spare values already set; those without a
    // condition, such as 756, 1115 and 1871, overwrite the whole column. In 1401 a STUNDEN of 6
    // gives an MB_WSTUNDEN of 30. In 1498 the date 30.12.1899 is the day a TDateTime of 0 stands
    // for, so it is turned back into NULL. In 1103 and 2503 the foreign key is dropped first
    // because the new one takes the same name.
    return {
        {539, step539},
        {549, sql({"UPDATE VQ_KIND SET BRENNPUNKT=\"N\" WHERE BRENNPUNKT IS NULL "})},
        {580, sql({"UPDATE VQ_BEIORT SET EINKOMMEN=\"J\" WHERE EINKOMMEN IS NULL "})},
        {592, step592},
        {662, step662},
        {680, step680},
        {726, sql({"DELETE FROM VQ_RVMODULE"})},
        {749,
         [](TdmKorrektur& k) {
             // step592 moves two rows into this folder. Its lower number matters: run after this
             // step, it would fill the folder again.
             dmDelete()->DeleteDruckvorlagenPfad(k.tr, QStringLiteral("KinderlistenA"));
         }},
        {756, sql({"UPDATE VQ_BEIORT SET OHNEBEITRAG=\"N\""})},
        {775, sql({"UPDATE VQ_ADR SET MITMELDEBOGEN=\"N\" WHERE MITMELDEBOGEN IS NULL"})},
        {839, step839},
        {853, [](TdmKorrektur& k) { dmOT()->GrantRechtAllUsers(k.dt, k.qu, 103); }},
        {896, sql({"UPDATE VQ_TERMIN SET ART  =\"E\" WHERE ART IS NULL OR ART=\" \""})},
        {902, sql({"UPDATE VQ_BEILISY SET QUELLE  =\"H\" WHERE POSART =\"B\" AND QUELLE<>\"H\""})},
        {923, sql({"UPDATE VQ_TODO SET  ANGELEGT_AM = ERFASST_AM WHERE ANGELEGT_AM IS NULL"})},
        {924, sql({"UPDATE VQ_ADR SET  BERUFSTAETIG = \"N\" WHERE BERUFSTAETIG IS NULL"})},
        {927, step927},
        {987, sql({"UPDATE VQ_BEILISY SET QUELLE  =\"V\" WHERE POSART =\"B\" AND (QUELLE<>\"V\" "
                   "OR QUELLE IS NULL)"})},
        {1010, sql({"UPDATE VQ_EGEINGABE SET QUELLE=1 WHERE QUELLE IS NULL AND NOT KIND_ID IS "
                    "NULL"})},
        {1024, sql({"UPDATE VQ_KINDHIS SET HPZ_ZUBRINGER=\"N\" WHERE HPZ_ZUBRINGER IS NULL"})},
        {1041, step1041},
        {1047, step1047},
        {1053, step1053},
        {1061, sql({"DELETE FROM VQ_PLANER P WHERE (P.ART=\"K\" AND NOT EXISTS(SELECT * FROM "
                    "VQ_KIND K WHERE P.PERSON_ID = K.ID)) OR (P.ART=\"M\" AND NOT EXISTS(SELECT "
                    "* FROM VQ_ADR A WHERE P.PERSON_ID = A.ID))"})},
        {1069, importStandard({"PDF_Vorlagen"})},
        {1103, sql({"ALTER TABLE VQ_KINDKRANKHEIT DROP CONSTRAINT FK_VQ_KINDKRANKHEIT_KIND",
                    "alter table VQ_KINDKRANKHEIT add constraint FK_VQ_KINDKRANKHEIT_KIND "
                    "foreign key (KIND_ID) references VQ_KIND(ID) on delete CASCADE"})},
        {1108, step1108},
        {1115, sql({"UPDATE VQ_PREISE SET AKTIV=\"J\""})},
        {1159, sql({"UPDATE VQ_RVMODULE SET QUELLE=1 WHERE QUELLE IS NULL"})},
        {1182, importStandard({"Meldebogen"})},
        {1197, step1197},
        {1221, step1221},
        {1272, step1272},
        {1279, [](TdmKorrektur&) {}},
        {1280, step1280},
        {1286, step1286},
        {1288, importStandard({"WeitereZahlerKinderliste"})},
        {1291, importStandard({"WeitereZahlerKinderlisteZeitraum"})},
        {1292, importStandard({"Adresslisten"})},
        {1302, step1302},
        {1322, importStandard({"Mitarbeiter"})},
        {1328, importStandard({"KindZus"})},
        {1355, importStandard({"KitaZumStichtag"})},
        {1400,
         [](TdmKorrektur& k) {
             dmOT()->CopyKindVorlagenToUsers(k.dt, k.qu);
             // Entries with no value in PRIVAT become 1; those already set to 0 or 1 are left
             // alone.
             exec(k, QStringLiteral("UPDATE VQ_TODO SET PRIVAT=1 WHERE PRIVAT IS NULL"));
             exec(k, QStringLiteral("UPDATE VQ_TERMIN SET PRIVAT=1 WHERE PRIVAT IS NULL"));
         }},
        {1401, sql({"UPDATE VQ_BEITRAG SET MB_WSTUNDEN= 5 * STUNDEN WHERE MB_WSTUNDEN IS NULL "
                    "AND NOT STUNDEN IS NULL",
                    "UPDATE VQ_BEITRAG SET MB_WTAGE= 5 WHERE MB_WTAGE IS NULL",
                    "UPDATE VQ_BEITRAG SET MB_WENDE= 0 WHERE MB_WENDE IS NULL",
                    "UPDATE VQ_BEITRAG SET MB_VORUNDNACHM= 0 WHERE MB_VORUNDNACHM IS NULL"})},
        {1432, sql({"UPDATE VQ_KIND SET EB1BERECHTIGT = 1, EB2BERECHTIGT = 1 WHERE "
                    "EB1BERECHTIGT IS NULL OR EB2BERECHTIGT IS NULL",
                    "UPDATE VQ_ELTERN SET OHNEEB2 = 0 WHERE OHNEEB2 IS NULL"})},
        {1464, sql({"UPDATE VQ_PREISE SET STATKAT_1 = 0 WHERE STATKAT_1 IS NULL",
                    "UPDATE VQ_PREISE SET STATKAT_2 = 0 WHERE STATKAT_2 IS NULL",
                    "UPDATE VQ_PREISE SET STATKAT_3 = 0 WHERE STATKAT_3 IS NULL",
                    "UPDATE VQ_PREISE SET STATKAT_4 = 0 WHERE STATKAT_4 IS NULL"})},
        {1498, sql({"UPDATE VQ_KINDGRUPPE G SET BIS = NULL  WHERE G.BIS = \"30.12.1899\""})},
        {1776, step1776},
        {1794, step1794},
        {1822, step1822},
        {1834, step1834},
        {1835, importStandard({"ToDoBlatt", "TerminBlatt", "AdressBlatt", "GruppenBlatt"})},
        {1871, sql({"UPDATE VQ_KINDHIS SET   BEITRAGSFREI = 0"})},
        {1909, importStandard({"StatistikKommuneZeitraum", "StatistikLandkreisZeitraum",
                               "StatistikKommune", "StatistikLandkreis"})},
        {1930, step1930},
        {1947, step1947},
        {1954, step1954},
        {1967, sql({"UPDATE VQ_TERMIN SET  ERLEDIGT = \"N\" WHERE ERLEDIGT IS NULL"})},
        {1975, sql({"UPDATE VQ_ADR_U SET  UNTERLAGENART = 0 WHERE UNTERLAGENART IS NULL",
                    "UPDATE VQ_KIND_U SET  UNTERLAGENART = 0 WHERE UNTERLAGENART IS NULL"})},
        {1989, sql({"UPDATE VQ_BEITRAG SET  MB_IGNORE = 0 WHERE MB_IGNORE IS NULL"})},
        {1997, sql({"UPDATE VQ_EGEINGABE SET   BEZAHLT = 0 WHERE BEZAHLT IS NULL"})},
        {2014, step2014},
        {2057, [](TdmKorrektur& k) { dmOT()->FillQivIBAN(k.dt, k.qu); }},
        {2064, [](TdmKorrektur& k) { dmOT()->FillKindKommune(k.dt, k.qu, true); }},
        {2109, importStandard({"Meldebogen_MV"})},
        {2116, importStandard({"KindGesundheitsUntersuchungen"})},
        {2121, importStandard({"Qiv_Projektblatt"})},
        {2147, importStandard({"KinderWochenListen"})},
        {2164, step2164},
        {2188, sql({"UPDATE VQ_BEITAB SET   FAKTOR2 = 1,  FAKTOR3 = 1 WHERE CALCMODUS =\"W\""})},
        {2225, step2225},
        {2243, sql({"UPDATE VQ_BEIORT SET   PROGVERSION = 1000 WHERE PROGVERSION IS NULL"})},
        {2330,
         sql({"UPDATE VQ_KINDHIS SET YQ_EXPORT_AM = NULL", "UPDATE VQ_KIND SET YQ_EXPORT_AM = NULL",
              "UPDATE VQ_KIND SET YQ_KIND_ID_EXTERN = NULL"})},
        {2358, sql({"UPDATE VQ_SQL SET ENABLED = 1 WHERE ENABLED IS NULL"})},
        {2388, step2388},
        {2394, sql({"UPDATE VQ_KALSTA SET ENABLED = 1 WHERE ENABLED IS NULL"})},
        {2420, importRelease("KinderImpfungenlisten")},
        {2422, importRelease("Meldebogen_TH")},
        {2424, importRelease("Meldebogen_BRB")},
        {2471, importStandard({"Personalbedarf_BRB_2021"})},
        {2475, importRelease("BV_AbrechnungProZahlerUndKind")},
        {2503, sql({"ALTER TABLE VQ_UNFALL DROP CONSTRAINT FK_VQ_UNFALL_BEARBEITER",
                    "ALTER TABLE VQ_UNFALL ADD CONSTRAINT FK_VQ_UNFALL_BEARBEITER FOREIGN KEY "
                    "(BEARBEITER_ID) REFERENCES VQ_ADR(ID) ON DELETE SET NULL"})},
    };
}

} // namespace

// The flag makes further calls return at once. Without it a second call would append the steps
// again and the lists would hold them twice.
void RegisterKorrekturSteps()
{
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    // The temporary vector lives until the loop ends and nobody uses it afterwards, so the entries
    // can be moved instead of copied.
    for (TKorrekturStep& step : steps())
        KorrekturSteps().push_back(std::move(step));
    // These two go to a list of their own. Their numbers fall within the range of the steps above,
    // so a look at that table alone does not show that 1969 and 2251 are taken.
    StructureKorrekturSteps().push_back({1969, presenceDuplicates});
    StructureKorrekturSteps().push_back({2251, mailSubjects});
}
