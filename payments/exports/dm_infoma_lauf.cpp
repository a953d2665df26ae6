/*
 * Settles the open items of the months up to a date as one run, and prints a stored run in one of
 * two record layouts. Execute checks the settings, inserts the run header, settles month by month
 * through a database procedure and then commits or rolls back the whole. PrintRun loads the run's
 * lines, has GetAbgabeart assign levy kinds and accounts, and shows fields of the records built
 * from them. Both queries share tr, and lists are copied into memory first because qu and dt are
 * reused by the steps that follow.
 */
#include "payments/exports/dm_infoma_lauf.h"

#include "base/dates/date_format.h"
#include "base/dates/date_text.h"
#include "base/db/db_error_report.h"
#include "base/db/db_exec.h"
#include "base/db/db_params.h"
#include "base/db/db_record_columns.h"
#include "base/db/db_transactions.h"
#include "base/instances.h"
#include "base/internal_error.h"
#include "base/message_boxes.h"
#include "base/text/number_format.h"
#include "base/text/string_numbers.h"
#include "database/datenbank.h"
#include "framework/report/report_canvas.h"
#include "framework/report/report_routines.h"
#include "payments/exports/run_header.h"
#include "payments/exports/run_protocol.h"
#include "services/cache/dm_fast.h"
#include "services/list_viewer.h"
#include "services/resolvers/variables.h"
#include "services/tables/dta_rows.h"

#include <QCoreApplication>
#include <QPointer>
#include <vector>

namespace {

const QString kModul = QStringLiteral("dm_InfomaLauf");

// Values of the FinanzwesenCode setting handled here. PrintRun refuses other codes and picks the
// layout by them; CheckSettings demands more accounts for INFOMA_9200.
enum Finanzwesen
{
    INFOMA = 3,
    INFOMA_9200 = 11,
};

// An item is open when IST and SOLL differ or exactly one of them is NULL.
const QString kOffen =
    QStringLiteral("((X.IST <> X.SOLL) OR (X.IST IS NULL AND X.SOLL IS NOT NULL) "
                   "OR (X.IST IS NOT NULL AND X.SOLL IS NULL))");

// Column names as lines selects them. Payer, child and institution all have a KURZ and are told
// apart by aliases such as KIND_KURZ, so a renamed alias has to be changed in both places.
constexpr RecordColumn<TInfomaZeile> kZeile[] = {
    {"BVAKTENZ", &TInfomaZeile::BVAKTENZ},
    {"KURZ", &TInfomaZeile::KURZ},
    {"ZAHLART", &TInfomaZeile::ZAHLART},
    {"BLZ", &TInfomaZeile::BLZ},
    {"KONTO", &TInfomaZeile::KONTO},
    {"KONTOINHABER", &TInfomaZeile::KONTOINHABER},
    {"KIND_KURZ", &TInfomaZeile::KIND_KURZ},
    {"KIND_ID", &TInfomaZeile::KIND_ID},
    {"BEILISX_ID", &TInfomaZeile::BEILISX_ID},
    {"BEILIS_ID", &TInfomaZeile::BEILIS_ID},
    {"KITA_ID", &TInfomaZeile::KITA_ID},
    {"ABGABEART_B", &TInfomaZeile::ABGABEART_B},
    {"ABGABEART_S", &TInfomaZeile::ABGABEART_S},
    {"ABGABEART_V", &TInfomaZeile::ABGABEART_V},
    {"ABGABEART_Z", &TInfomaZeile::ABGABEART_Z},
    {"KITA_KURZ", &TInfomaZeile::KITA_KURZ},
    {"ERSTELLTAM", &TInfomaZeile::ERSTELLTAM},
    {"FAELLIGAM", &TInfomaZeile::FAELLIGAM},
    {"BELEGNUM", &TInfomaZeile::BELEGNUM},
    {"INFOMA_FUERKUNDE", &TInfomaZeile::INFOMA_FUERKUNDE},
    {"DATUM", &TInfomaZeile::DATUM},
    {"POSART", &TInfomaZeile::POSART},
    {"BETRAG", &TInfomaZeile::BETRAG},
    {"BEZ", &TInfomaZeile::BEZ},
    {"DTAX_ID", &TInfomaZeile::DTAX_ID},
};

// A row of VQ_BEILIS that Execute has to settle. The rows are collected before the first
// settlement because dt is then needed for the procedure calls.
struct Monat
{
    int ID = 0;
    TDateTime DATUM;
    int KIND_ID = 0;
};

constexpr RecordColumn<Monat> kMonat[] = {
    {"ID", &Monat::ID},
    {"DATUM", &Monat::DATUM},
    {"KIND_ID", &Monat::KIND_ID},
};

// The institution variable of a kind's account: base + 1 fees, + 2 meals, drinks and flat meal
// rates, + 4 extra care, + 3 anything else.
int kontoArt(int base, const QString& posArt)
{
    // With base 15200, B gives 15201, H 15202, S 15203 and D 15204. CheckSettings walks through
    // the same offsets 1 to 4, so a change here has to be made there too.
    if (posArt == u"B")
        return base + 1;
    if (posArt == u"V" || posArt == u"G" || posArt == u"H")
        return base + 2;
    if (posArt == u"Z" || posArt == u"D")
        return base + 4;
    return base + 3;
}

// Which of the four levy kinds a position kind is booked with ('\0' none); a refund that finds
// none looks at its child's institution with the wider set.
QChar abgabeGruppe(const QString& posArt, bool rueckfall, bool fuer9200)
{
    if (posArt == u"B")
        return u'B';
    // H belongs to this group at the first attempt in both layouts, but at the second attempt only
    // with fuer9200. D is the reverse case: it has no group at first and falls under Z at the
    // second attempt.
    if (posArt == u"V" || posArt == u"G" || (posArt == u"H" && (!rueckfall || fuer9200)))
        return u'V';
    if (posArt == u"S")
        return u'S';
    if (posArt == u"Z" || (rueckfall && posArt == u"D"))
        return u'Z';
    return {};
}

QString gefuellt(const QString& value)
{
    // A levy kind of 0 is treated as not entered. Spaces around the value are dropped, while 00
    // stays as it is.
    return value.trimmed() == u"0" ? QString() : value.trimmed();
}

QString abgabeart(QChar gruppe, const QString& b, const QString& v, const QString& s,
                  const QString& z)
{
    // An empty result covers two cases that GetAbgabeart treats alike: the position kind has no
    // group, or the institution has no levy kind entered for it. The text parameters come in the
    // order B, V, S, Z, which differs from the order in TInfomaZeile's column table.
    switch (gruppe.unicode()) {
    case 'B':
        return gefuellt(b);
    case 'V':
        return gefuellt(v);
    case 'S':
        return gefuellt(s);
    case 'Z':
        return gefuellt(z);
    default:
        return {};
    }
}

void setColumns(ReportCanvas* report, std::initializer_list<std::pair<TabAlign, double>> columns)
{
    // Cleared first, so no stop of the previous layout stays in effect.
    report->clearTabs();
    for (const auto& [align, width] : columns)
        RunProtocolStop(report, align, width);
}

QString ohneNullen(const QString& text)
{
    qsizetype i = 0;
    // Stops before the last character, so 000 becomes 0 and not an empty text, and 00120 becomes
    // 120. For an empty text the bound is -1 and the loop does not start.
    while (i < text.size() - 1 && text[i] == u'0')
        ++i;
    return text.mid(i);
}

} // namespace

// Both queries belong to tr, so the run header, the settlements and the totals are kept or dropped
// together.
TdmInfomaLauf::TdmInfomaLauf(QObject* owner) : QObject(owner), qu(&tr), dt(&tr), tacho(this)
{
    QuySetDatabaseAndTransaction(this, &tr, &Datenbank()->dbMandant, -1);
}

TdmInfomaLauf::~TdmInfomaLauf() = default;

// Starts from the full set of position letters and takes out the groups that were not chosen. If
// just MitBeitraege is off, B, F, M, R and E go and ZSVGWAUCDNH remains. The SQL asks whether a
// position's letter occurs in this text, so the order of the letters does not matter.
QString TdmInfomaLauf::BuildPosMaske(const TInfomaRecord& rec)
{
    const std::pair<bool, const char*> flags[] = {
        {rec.MitBeitraege, "BFMRE"},
        {rec.MitVerpflegung, "V"},
        {rec.MitGetraenke, "G"},
        {rec.MitZusatz, "ZCD"},
        {rec.MitSonstige, "SN"},
        {rec.MitW, "W"},
        {rec.MitU, "U"},
        {rec.MitH, "H"},
    };
    QString mask = QStringLiteral("BZSVGMRFWAEUCDNH");
    for (const auto& [chosen, letters] : flags)
        if (!chosen)
            for (const char letter : std::string_view(letters))
                mask.remove(QLatin1Char(letter));
    return mask;
}

// Gathers the problems in sl_Fehler and shows them as one list instead of stopping at the first. A
// kitaId of 0 checks all institutions. It also fills rec.PosMaske, which AddRunHeader and the
// selection in Execute depend on, so it has to run before them.
bool TdmInfomaLauf::CheckSettings(int kitaId, TInfomaRecord& rec)
{
    sl_Fehler.clear();
    TdmFast* fast = dmFast();
    const bool mit9200 = fast->Par().FinanzwesenCode == INFOMA_9200;
    QuyExecSQL(dt,
               QStringLiteral("SELECT ID, ABGABEART_B, ABGABEART_V, ABGABEART_S, ABGABEART_Z "
                              "FROM VQ_KITA WHERE (:KITA = 0 OR ID = :KITA) ORDER BY ID"),
               {{"KITA", kitaId}});
    // Keeps the levy kinds in the order B, V, S, Z. The texts in gruppen and the account offsets
    // follow the same order, so one index serves all three.
    struct Kita
    {
        int id;
        QString arten[4];
    };
    std::vector<Kita> kitas;
    for (; !dt.eof(); dt.next())
        kitas.push_back({dt.field(0).asInteger(),
                         {dt.field(1).asString(), dt.field(2).asString(), dt.field(3).asString(),
                          dt.field(4).asString()}});
    dt.close();
    const QString gruppen[] = {QStringLiteral("Beiträge"), QStringLiteral("Verpflegung"),
                               QStringLiteral("sonstige Kosten"),
                               QStringLiteral("zusätzliche Betreuung")};
    for (const Kita& kita : kitas) {
        const QString name = fast->GetKitaBez(kita.id) + u' ';
        // A gap found here would otherwise surface later as an error, when GetAbgabeart cannot
        // assign a position.
        for (int i = 0; i < 4; ++i)
            if (gefuellt(kita.arten[i]).isEmpty())
                sl_Fehler << name + QStringLiteral("Abgabenart für ") + gruppen[i] +
                                 QStringLiteral(" fehlt.");
        const std::pair<int, QString> konten[] = {
            {15200, QStringLiteral("Sachkonto")},
            {15210, QStringLiteral("Kostenstelle")},
            {15220, QStringLiteral("Kostentraeger")},
        };
        for (const auto& [base, wort] : konten) {
            // GetAbgabeart reads Kostenstelle and Kostentraeger for the 9200 layout alone, so the
            // standard layout is checked for the Sachkonto only.
            if (base != 15200 && !mit9200)
                continue;
            for (int i = 0; i < 4; ++i) {
                QString wert;
                // Index 3 with base 15210 asks for 15214, the number kontoArt yields for Z and D.
                GetKitaV(qu, kita.id, wert, base + 1 + i);
                if (wert.trimmed().isEmpty())
                    sl_Fehler << name + wort + QStringLiteral(" für ") + gruppen[i] +
                                     QStringLiteral(" fehlt.");
            }
        }
    }

    rec.PosMaske = BuildPosMaske(rec);
    if (rec.PosMaske.trimmed().isEmpty())
        sl_Fehler << QStringLiteral("Es sind keine Positionen für den INFOMA-Lauf ausgewählt.");

    // CONTAINING looks for the position letter inside the mask. The selection is not limited to
    // open items or to the run's end date, so payers with settled items are checked as well.
    QuyExecSQL(dt,
               QStringLiteral("SELECT DISTINCT X.ZAHLER_ID, A.KURZ, A.BVAKTENZ, A.ART "
                              "FROM VQ_BEILISX X JOIN VQ_ADR A ON A.ID = X.ZAHLER_ID "
                              "WHERE EXISTS (SELECT 1 FROM VQ_BEILIS L WHERE L.ID = X.BEILIS_ID "
                              "AND (:KITA = 0 OR L.KITA_ID = :KITA)) "
                              "AND CAST(:MASKE AS VARCHAR(30)) CONTAINING X.POSART "
                              "ORDER BY A.KURZ"),
               {{"KITA", kitaId}, {"MASKE", rec.PosMaske}});
    for (; !dt.eof(); dt.next()) {
        const QString kurz = dt.field(1).asString();
        const QString konto = dt.field(2).asString().trimmed();
        const QString art = fast->GetStatusKurzBez(14, dt.field(3).asString());
        const QString wer = QStringLiteral(" für ") + kurz + u' ' + art;
        // The tests are chained, so a payer adds at most one line: an account of 17 letters is
        // reported as too long, not as non-numeric.
        if (konto.isEmpty())
            sl_Fehler << QStringLiteral("Personenkonto") + wer + QStringLiteral(" fehlt.");
        else if (konto.size() > 16)
            sl_Fehler << QStringLiteral("Personenkonto ") + konto + wer +
                             QStringLiteral(" ist länger als 16 Zeichen.");
        else if (!QuyIsInteger(konto))
            sl_Fehler << QStringLiteral("Personenkonto ") + konto + wer +
                             QStringLiteral(" enthält nicht nur Ziffern.");
    }
    dt.close();

    if (sl_Fehler.isEmpty())
        return true;
    ShowListLines(sl_Fehler, QStringLiteral("Kontrolle INFOMA"));
    return false;
}

// Inserts the header without committing it; Execute decides that at the end. PosMaske must already
// be set. Total and count are not known yet and follow through setErgebnis.
int TdmInfomaLauf::AddRunHeader(const TInfomaRecord& rec, int kitaId)
{
    TDtaKopf kopf = NewRunHeader(rec.Datum, rec.Bez, rec.ErstelltAm, rec.ErstelltVon, rec.Testlauf);
    kopf.BIS = rec.Bis;
    kopf.BELEGDAT = rec.BelegDat;
    kopf.BELEGNUM = QString::number(rec.BelegNum);
    kopf.FAELLIGAM = rec.FaelligAm;
    kopf.INFOMA_FUERKUNDE = rec.InfomaFuerKunde;
    kopf.POSMASKE = rec.PosMaske;
    kopf.NURFUERKITA = kitaId;
    DtaRows(tr).insert(kopf);
    return kopf.ID;
}

// Returns true once there were months to settle, also for a test run or after a cancel. False
// means that the check failed or nothing was open. An error is rolled back, reported and thrown
// again, so the caller must expect an exception that has already been reported.
bool TdmInfomaLauf::Execute(TInfomaRecord& rec, int kitaId, Currency& sum, int& runId)
{
    runId = 0;
    sum = Currency();
    tacho.StartRun(QStringLiteral("INFOMA-Lauf ..."), 1, true);
    bool result = false;
    try {
        if (CheckSettings(kitaId, rec)) {
            // The header comes before the months because the procedure calls need its ID. If
            // nothing is open, the rollback below removes it again.
            const int id = AddRunHeader(rec, kitaId);
            // A month is taken when at least one of its items is open and has its letter in the
            // mask. EXISTS returns it once even if several items match.
            QuyExecSQL(dt,
                       QStringLiteral("SELECT L.ID, L.DATUM, L.KIND_ID FROM VQ_BEILIS L "
                                      "WHERE L.DATUM <= :BIS AND (:KITA = 0 OR L.KITA_ID = :KITA) "
                                      "AND EXISTS (SELECT * FROM VQ_BEILISX X WHERE "
                                      "X.BEILIS_ID = L.ID AND ") +
                           kOffen +
                           QStringLiteral(" AND CAST(:MASKE AS VARCHAR(30)) CONTAINING X.POSART) "
                                          "ORDER BY L.KITA_ID, L.ELT_ID, L.KIND_ID, L.DATUM"),
                       {{"BIS", rec.Bis}, {"KITA", kitaId}, {"MASKE", rec.PosMaske}});
            std::vector<Monat> monate;
            for (; !dt.eof(); dt.next())
                loadRecord(dt, kMonat, monate.emplace_back());
            dt.close();
            if (monate.empty()) {
                QuyRollbackRetaining(&tr);
                QuyInfoBox(QStringLiteral("INFOMA Es gab nichts zu tun."));
            } else {
                tacho.Start(QStringLiteral("Schritt 1 : Erfassen der Buchungen "),
                            int(monate.size()));
                // The text is set once and run with new parameter values for each month; the
                // ASUMME it returns is added to sum.
                QuySetSQL(dt, QStringLiteral("SELECT ASUMME FROM VQ_DTAX_POSMASKE(:ADTA_ID, "
                                             ":ABEILIS_ID, :ABEILIS_DATUM, :AKASSENLAUF_KURZ, "
                                             ":ABELEG, :ABEZ, :AVZWECK1, :AVZWECK2, :APOSMASKE)"));
                // Run 42 gives a text ending in 0042, and all months of the run get the same one.
                const QString beleg =
                    QStringLiteral("INFOMA ") + QString::number(id).rightJustified(4, u'0');
                int count = 0;
                // Each month is settled by one call, so a cancel keeps whole months only.
                for (const Monat& monat : monate) {
                    // Tested before a month is begun. The months already done stay part of the
                    // run: totals and commit below still take place.
                    if (tacho.Cancelled())
                        break;
                    QuySetParamIntValue(dt, QStringLiteral("ADTA_ID"), id);
                    QuySetParamIntValue(dt, QStringLiteral("ABEILIS_ID"), monat.ID);
                    QuySetParamDateTime(dt, QStringLiteral("ABEILIS_DATUM"), monat.DATUM);
                    QuySetParamStr(dt, QStringLiteral("AKASSENLAUF_KURZ"),
                                   QStringLiteral("INFOMA"));
                    QuySetParamStr(dt, QStringLiteral("ABELEG"), beleg);
                    QuySetParamStr(dt, QStringLiteral("ABEZ"), dmFast()->GetKindKurz(monat.KIND_ID),
                                   128);
                    QuySetParamStr(dt, QStringLiteral("AVZWECK1"), QString());
                    QuySetParamStr(dt, QStringLiteral("AVZWECK2"), QString());
                    QuySetParamStr(dt, QStringLiteral("APOSMASKE"), rec.PosMaske);
                    QuyExecQuery(dt);
                    // Without a result row there is nothing to add, but the month still counts.
                    if (!dt.eof())
                        sum = sum + dt.field(0).asCurrency();
                    dt.close();
                    ++count;
                    tacho.Step();
                }
                // Written after the loop, since a cancel can leave fewer months than were
                // selected, and before the commit, so that header and totals are stored together.
                DtaRows rows(tr);
                rows.setErgebnis(id, sum, count);
                rows.setBez2(id, dmFast()->GetKitaBez(kitaId));
                // A test run reports what it would settle and keeps nothing.
                if (rec.Testlauf) {
                    // sum keeps its value for the caller, while runId stays 0 because the header
                    // is gone.
                    QuyRollbackRetaining(&tr);
                } else {
                    QuyCommitRetaining(&tr);
                    runId = id;
                }
                result = true;
            }
        }
    } catch (const std::exception& error) {
        // The rollback comes before the report, so no half-finished run is pending while the error
        // is shown.
        QuyRollbackRetaining(&tr);
        runId = 0;
        tacho.Finish(false);
        QuyShowDbError(error, QString());
        throw;
    }
    // Also reached after a failed check or an empty selection, so the progress display is finished
    // on these paths too.
    tacho.Finish(tacho.Cancelled());
    return result;
}

// Tries the levy kinds of the line's own institution first and, for an amount of 0 or less with a
// valid date, those found through the child's history. It reads through qu, so the caller must not
// have a result open there. If no levy kind is found, it raises an internal error.
TInfomaZuordnung TdmInfomaLauf::GetAbgabeart(const TInfomaZeile& z, bool fuer9200)
{
    TInfomaZuordnung a;
    a.Text = infoma::BookingText(z.POSART, z.BETRAG, z.DATUM);
    a.Abgabeart = abgabeart(abgabeGruppe(z.POSART, false, fuer9200), z.ABGABEART_B, z.ABGABEART_V,
                            z.ABGABEART_S, z.ABGABEART_Z);
    if (!a.Abgabeart.isEmpty()) {
        // The variable number follows from the position kind: a V reads 15202 of this institution.
        GetKitaV(qu, z.KITA_ID, a.Sachkonto, kontoArt(15200, z.POSART));
    } else if (z.BETRAG <= Currency() && z.DATUM.value() > 0) {
        // A refund is booked with the levy kind of the institution of the child's contract.
        a.Text.clear();
        // FIRST 1 with the descending date takes the latest history entry on or before the month:
        // with entries for January and April, a refund for March uses the one for January.
        QuyExecSQL(qu,
                   QStringLiteral("SELECT FIRST 1 K.ABGABEART_B, K.ABGABEART_V, K.ABGABEART_S, "
                                  "K.ABGABEART_Z FROM VQ_KINDHIS H JOIN VQ_KITA K ON "
                                  "K.ID = H.NACHKITA WHERE H.KIND_ID = :KIND AND H.DATUM <= "
                                  ":MONAT ORDER BY H.DATUM DESC"),
                   {{"KIND", z.KIND_ID}, {"MONAT", z.DATUM}});
        // Without a history entry the levy kind stays empty and the error below follows. A D
        // refund of -20, which had no group at first, takes ABGABEART_Z here.
        if (!qu.eof())
            a.Abgabeart =
                abgabeart(abgabeGruppe(z.POSART, true, fuer9200), qu.field(0).asString(),
                          qu.field(1).asString(), qu.field(2).asString(), qu.field(3).asString());
        qu.close();
    }
    // The standard layout returns from this block, so Kostenstelle and Kostentraeger are not read
    // for it.
    if (!fuer9200) {
        if (a.Abgabeart.isEmpty())
            QuyRaiseInternalError(kModul,
                                  QStringLiteral("Die Infoma-Abgabeart konnte nicht zugeordnet "
                                                 "werden.\r") +
                                      infoma::Context(z));
        return a;
    }
    const QString wo = u'\r' + z.POSART + QStringLiteral(" - ") + dmFast()->GetPosArtBez(z.POSART) +
                       u'\r' + QString::number(z.KITA_ID) + QStringLiteral(" - ") + z.KITA_KURZ;
    if (a.Abgabeart.isEmpty())
        QuyRaiseInternalError(
            kModul, QStringLiteral("Die Infoma-Abgabeart konnte nicht zugeordnet werden.") + wo);
    if (a.Sachkonto.trimmed().isEmpty())
        QuyRaiseInternalError(
            kModul, QStringLiteral("Das Infoma-Sachkonto konnte nicht zugeordnet werden.") + wo);
    // The same offsets apply to the other two bases: a B reads 15211 and 15221.
    GetKitaV(qu, z.KITA_ID, a.Kostenstelle, kontoArt(15210, z.POSART));
    GetKitaV(qu, z.KITA_ID, a.Kostentraeger, kontoArt(15220, z.POSART));
    return a;
}

// Loads the whole run before returning, since GetAbgabeart uses qu while the lines are printed.
// The joins tolerate missing partners, but K.ID IS NOT NULL then drops lines without a child, and
// BETRAG <> 0 drops zero as well as NULL amounts. The sort order decides the running numbers in
// the printout.
QList<TInfomaZeile> TdmInfomaLauf::lines(int runId)
{
    QuyExecSQL(qu,
               QStringLiteral(
                   "SELECT A.BVAKTENZ, A.KURZ, A.ZAHLART, A.BLZ, A.KONTO, A.KONTOINHABER, "
                   "K.KURZ AS KIND_KURZ, K.ID AS KIND_ID, X.ID AS BEILISX_ID, "
                   "X.BEILIS_ID AS BEILIS_ID, KI.ID AS KITA_ID, KI.ABGABEART_B, KI.ABGABEART_S, "
                   "KI.ABGABEART_V, KI.ABGABEART_Z, KI.KURZ AS KITA_KURZ, D.ERSTELLTAM, "
                   "D.FAELLIGAM, D.BELEGNUM, D.INFOMA_FUERKUNDE, T.DATUM, T.POSART, T.BETRAG, "
                   "T.BEZ, T.ID AS DTAX_ID FROM VQ_DTAX T "
                   "LEFT JOIN VQ_DTA D ON D.ID = T.DTA_ID "
                   "LEFT JOIN VQ_ADR A ON A.ID = T.ZAHLER_ID "
                   "LEFT JOIN VQ_BEILISX X ON X.ID = T.BEILISX_ID "
                   "LEFT JOIN VQ_BEILIS L ON L.ID = X.BEILIS_ID "
                   "LEFT JOIN VQ_KITA KI ON KI.ID = L.KITA_ID "
                   "LEFT JOIN VQ_KIND K ON K.ID = X.KIND_ID "
                   "WHERE T.DTA_ID = :ID AND K.ID IS NOT NULL AND T.BETRAG <> 0 "
                   "ORDER BY A.BVAKTENZ, T.DATUM, T.ID"),
               {{"ID", runId}});
    QList<TInfomaZeile> zeilen;
    for (; !qu.eof(); qu.next())
        loadRecord(qu, kZeile, zeilen.emplace_back());
    qu.close();
    return zeilen;
}

// The layout follows the current setting, not a value stored with the run. The result is false for
// another code, an unknown run or a run without lines to print.
bool TdmInfomaLauf::PrintRun(int runId, ReportCanvas* report, bool showFieldNumbers)
{
    const int code = dmFast()->Par().FinanzwesenCode;
    if (code != INFOMA && code != INFOMA_9200)
        return false;
    QuyExecSQL(qu, QStringLiteral("SELECT BEZ, SUMME, BIS FROM VQ_DTA WHERE ID = :ID"),
               {{"ID", runId}});
    // The flag and the title are taken before qu is closed, because they read its current row. The
    // tabs divide the title into its three parts.
    const bool found = !qu.eof();
    const QString titel = found ? QStringLiteral("\tINFOMA-Lauf bis ") +
                                      QuyDateTextOrEmpty(qu.field(2).asDateTime()) + u'\t' +
                                      qu.field(0).asString() + u'\t' +
                                      QuyFormatN(qu.field(1).asCurrency()) + QStringLiteral(" EUR")
                                : QString();
    qu.close();
    if (!found)
        return false;
    const QList<TInfomaZeile> zeilen = lines(runId);
    return code == INFOMA ? printStandard(report, showFieldNumbers, zeilen, titel)
                          : print9200(report, showFieldNumbers, zeilen, titel);
}

// The heading shows fields of the first record, so it is printed inside the loop once that record
// is built. An error from GetAbgabeart is not caught here and ends the printout.
bool TdmInfomaLauf::printStandard(ReportCanvas* report, bool showFieldNumbers,
                                  const QList<TInfomaZeile>& zeilen, const QString& titel)
{
    // Eleven stops for the eleven fields of a row. They are set through a function because the
    // heading lines first use two stops of their own.
    const auto columns = [report] {
        setColumns(report, {{TabAlign::Right, 10},
                            {TabAlign::Right, 10},
                            {TabAlign::Right, 10},
                            {TabAlign::Left, 20},
                            {TabAlign::Left, 50},
                            {TabAlign::Right, 10},
                            {TabAlign::Left, 50},
                            {TabAlign::Right, 15},
                            {TabAlign::Right, 10},
                            {TabAlign::Left, 50},
                            {TabAlign::Left, 50}});
    };
    int nummer = 0;
    for (const TInfomaZeile& z : zeilen) {
        RunProtocolPageTest(report);
        const QString record = infoma::BookingRecord(z, GetAbgabeart(z, false), nummer + 1);
        const QStringList f = infoma::Fields(record);
        // Field numbers count from 1, the list from 0. For a field beyond the end, value gives an
        // empty text.
        const auto feld = [&f](int n) { return f.value(n - 1); };
        if (nummer == 0) {
            QuyRPPrintThreeColumns(report, titel, false, 0);
            setColumns(report, {{TabAlign::Left, 20}, {TabAlign::Left, 20}});
            RunProtocolLine(report, QStringLiteral("\tExtern-ID\t") + feld(1));
            RunProtocolLine(report, QStringLiteral("\tLfd. Nr:\t") + feld(2));
            RunProtocolLine(report, QStringLiteral("\tErstellt:\t") + feld(4) + u' ' + feld(5));
            RunProtocolLine(report, QStringLiteral("\tFällig am:\t") + feld(73));
            columns();
            if (showFieldNumbers) {
                report->pushFont();
                report->setBold(true);
                RunProtocolLine(report, QStringLiteral("\t003\t009\t069\t012\t016\t068\t071\t077"
                                                       "\t072\t080\t081"));
                report->popFont();
            }
        }
        QString row;
        for (const int n : {3, 9, 69, 12, 16, 68, 71})
            row += u'\t' + feld(n);
        // Fields 77 and 72 are shown without leading zeros, so 00012 prints as 12.
        row += u'\t' + ohneNullen(feld(77)) + u'\t' + ohneNullen(feld(72));
        // The width 50 matches the last two stops set in columns.
        for (const int n : {80, 81})
            row += u'\t' + QuyRPFitText(report, feld(n), 50);
        RunProtocolLine(report, row);
        ++nummer;
    }
    return nummer > 0;
}

// A position becomes two records, printed as a pair of rows with a blank line after them. Both
// rows share one set of tab stops.
bool TdmInfomaLauf::print9200(ReportCanvas* report, bool showFieldNumbers,
                              const QList<TInfomaZeile>& zeilen, const QString& titel)
{
    // The header record is built from the first line, so an empty list has to be turned away
    // before that.
    if (zeilen.isEmpty())
        return false;
    QuyRPPrintThreeColumns(report, titel, false, 0);
    // Indexes count from 0 here, unlike feld in printStandard: value(1) is the second field.
    const QStringList kopf = infoma::Fields(infoma::Header9200(zeilen.first()));
    setColumns(report, {{TabAlign::Left, 20}, {TabAlign::Left, 20}});
    RunProtocolLine(report, QStringLiteral("\tExtern-ID\t") + kopf.value(1));
    RunProtocolLine(report, QStringLiteral("\tLfd. Nr:\t") + kopf.value(2));
    RunProtocolLine(report, QStringLiteral("\tErstellt:\t") + kopf.value(3) + u' ' + kopf.value(4));
    RunProtocolLine(report, QStringLiteral("\tAdressfortschreibung:\t") + kopf.value(5));
    // The nine fixed widths add up to 142, and the last column takes the rest.
    setColumns(report, {{TabAlign::Left, 5},
                        {TabAlign::Left, 10},
                        {TabAlign::Left, 5},
                        {TabAlign::Left, 15},
                        {TabAlign::Left, 22},
                        {TabAlign::Left, 5},
                        {TabAlign::Left, 45},
                        {TabAlign::Left, 15},
                        {TabAlign::Left, 20},
                        {TabAlign::Left, RunProtocolRest(report, 142)}});
    if (showFieldNumbers) {
        report->pushFont();
        report->setBold(true);
        RunProtocolLine(report,
                        QStringLiteral("\t003\t009\t069\t012\t016\t068\t071\t077\t072\t080\t081"));
        report->popFont();
    }
    // Counts records, not positions: it grows by 2, so the third position gets 5 and 6.
    int n = 1;
    for (const TInfomaZeile& z : zeilen) {
        // Two rows and the blank line need three lines; changing the page here keeps the pair
        // together.
        if (report->linesLeft() < 3)
            report->newPage();
        const TInfomaZuordnung a = GetAbgabeart(z, true);
        const QStringList s1 = infoma::Fields(infoma::Record9200_1(z, a, n));
        const QStringList s2 = infoma::Fields(infoma::Record9200_2(z, a, n + 1));
        // The integer division drops the last four digits, so 20000 becomes 2. A text that is not
        // a number gives 0.
        const auto nummer = [](const QString& field) {
            return QString::number(field.toLongLong() / 10000);
        };
        QString row1;
        // Here i counts from 1, so the value is read at i - 1. The ten fields fill the ten stops
        // set above.
        for (const int i : {1, 2, 3, 4, 7, 9, 10, 33, 15, 16})
            row1 += u'\t' + (i == 2 ? nummer(s1.value(1)) : s1.value(i - 1));
        RunProtocolLine(report, row1);
        // Lined up with the first row: the double tab leaves the fifth column empty. The last
        // value is field 51 of the first record, not of the second.
        RunProtocolLine(report, u'\t' + s2.value(0) + u'\t' + nummer(s2.value(1)) + u'\t' +
                                    s2.value(2) + u'\t' + s2.value(3) + QStringLiteral("\t\t") +
                                    s2.value(5) + u'\t' + s2.value(6) + u'\t' + s2.value(19) +
                                    u'\t' + s2.value(10) + u'\t' + s1.value(50));
        report->newLine();
        n += 2;
    }
    return true;
}

TdmInfomaLauf* dmInfomaLauf()
{
    // Does not own the module; its parent is the application object. Once that deletes it, the
    // pointer reads as null.
    static QPointer<TdmInfomaLauf> instance;
    return QuyModuleInstance(instance,
                             [] { return new TdmInfomaLauf(QCoreApplication::instance()); });
}
