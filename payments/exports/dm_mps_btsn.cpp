/*
 * Books the open fee positions up to a month end as one run, writes the run as a text file of
 * fixed-column records, and prints a stored run from the same records. Execute and
 * CollectPositions both go through collect, which checks the master data, gathers the open
 * positions, inserts the run header and calls a database procedure for each position. Execute then
 * has WriteBTSNFile build the file from the rows zeilen reads back, and commits the database
 * before the file; CollectPositions commits without a file. Both queries and the header rows share
 * the transaction tr, so one rollback undoes a run. TMPS_BTSNRecord carries the settings in and
 * the run id, sum and count out.
 */
#include "payments/exports/dm_mps_btsn.h"

#include "base/dates/date_format.h"
#include "base/dates/date_text.h"
#include "base/dates/periods.h"
#include "base/db/db_error_report.h"
#include "base/db/db_exec.h"
#include "base/db/db_params.h"
#include "base/db/db_record_columns.h"
#include "base/db/db_transactions.h"
#include "base/errors.h"
#include "base/instances.h"
#include "base/internal_error.h"
#include "base/message_boxes.h"
#include "base/shown_errors.h"
#include "base/text/codec_1252.h"
#include "base/text/number_format.h"
#include "database/datenbank.h"
#include "framework/report/report_canvas.h"
#include "payments/exports/mps_btsn_record.h"
#include "payments/exports/run_header.h"
#include "payments/exports/run_protocol.h"
#include "payments/run_output_file.h"
#include "services/cache/dm_fast.h"
#include "services/dm_ot.h"
#include "services/list_viewer.h"
#include "services/resolvers/variables.h"
#include "services/tables/dta_rows.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QPointer>
#include <QRegularExpression>

namespace {

const QString kModul = QStringLiteral("dm_MPS_BTSN");

// Institution variables: the municipality number and the levy types by kind.
constexpr int kGemeindenummer = 15300;
constexpr int kAbgabeartB = 15301;
constexpr int kAbgabeartV = 15302;
constexpr int kAbgabeartS = 15303;
constexpr int kAbgabeartZ = 15304;

// An open position as collect selects it. The rows are read into a list first, because the same
// query dt is then prepared again for the booking procedure.
struct Position
{
    int ID = 0;
    int KITA_ID = 0;
    QString KIND_KURZ;
};

// Ties the column names of the select in collect to the members; a renamed column or alias has to
// change in both places.
constexpr RecordColumn<Position> kPosition[] = {
    {"ID", &Position::ID},
    {"KITA_ID", &Position::KITA_ID},
    {"KIND_KURZ", &Position::KIND_KURZ},
};

// A booked row as zeilen reads it back, before the institution variables are added. KONTO and
// KONTO_EG hold the same value when the accounts come from the payer.
struct Zeile
{
    QString KONTO;
    QString KONTO_EG;
    Currency BETRAG;
    TDateTime DATUM;
    QString POSART;
    QString BEZ;
    int KITA_ID = 0;
    TDateTime FAELLIGAM;
};

constexpr RecordColumn<Zeile> kZeile[] = {
    {"KONTO", &Zeile::KONTO},     {"KONTO_EG", &Zeile::KONTO_EG},   {"BETRAG", &Zeile::BETRAG},
    {"DATUM", &Zeile::DATUM},     {"POSART", &Zeile::POSART},       {"BEZ", &Zeile::BEZ},
    {"KITA_ID", &Zeile::KITA_ID}, {"FAELLIGAM", &Zeile::FAELLIGAM},
};

// Expects the kind already trimmed, since "B " would not equal "B". Kinds other than B, V and Z
// share the levy type of S, so "G" yields 15303.
int abgabeartVariable(const QString& posArt)
{
    if (posArt == u"B")
        return kAbgabeartB;
    if (posArt == u"V")
        return kAbgabeartV;
    if (posArt == u"Z")
        return kAbgabeartZ;
    return kAbgabeartS;
}

// "KK" and eight digits; the prefix may be missing.
bool personenkontoOk(const QString& konto)
{
    // Compiled once and kept, as the check runs for every child or payer with open positions.
    static const QRegularExpression eightDigits(QStringLiteral("^[0-9]{8}$"));
    const QString rest = konto.startsWith(QStringLiteral("KK")) ? konto.mid(2) : konto;
    // "KK12345678" and "12345678" pass; "KK1234567", "kk12345678" and an empty account fail.
    return eightDigits.match(rest).hasMatch();
}

// Pads with blanks or cuts to exactly 20 characters, so that the texts after the short name line
// up in the error list.
QString kurz20(const QString& kurz)
{
    return kurz.leftJustified(20, u' ', true);
}

// The middle part of the account messages; the callers put the owner in front and append the
// rejected account.
QString kontoFehler()
{
    return QStringLiteral(" das nicht aus \"KK\" und 8 Ziffern (0..9) besteht: ");
}

// Runs the prepared select with the run's month end and, when the run has one, institution.
void open(fb::Query& query, const TMPS_BTSNRecord& r)
{
    QuySetParamDateTime(query, QStringLiteral("BIS"), r.Bis);
    // The parameter is set under the same condition under which the callers add ":KITA" to their
    // SQL. Both conditions must stay alike, or the query and its parameters no longer match.
    if (r.EinrichtungId != 0)
        QuySetParamIntValue(query, QStringLiteral("KITA"), r.EinrichtungId);
    QuyExecQuery(query);
}

} // namespace

// Both queries are bound to tr, so whatever they change is committed or rolled back together.
TdmMPS_BTSN::TdmMPS_BTSN(QObject* owner) : QObject(owner), qu(&tr), dt(&tr), tacho(this)
{
    QuySetDatabaseAndTransaction(this, &tr, &Datenbank()->dbMandant, -1);
}

// Defined here because destroying file_ needs the complete type RunOutputFile.
TdmMPS_BTSN::~TdmMPS_BTSN() = default;

// Tests that each institution of the run has levy types of three characters and a municipality
// number of two. These are the widths the values take up in the record, where PrintRun reads them
// at columns 32 to 34 and 17 to 18.
void TdmMPS_BTSN::checkKitas(const TMPS_BTSNRecord& r)
{
    QList<int> kitas;
    if (r.EinrichtungId != 0) {
        kitas << r.EinrichtungId;
    } else {
        // A run without an institution covers all of them, so every one has to be complete.
        QuyExecSQL(dt, QStringLiteral("SELECT ID FROM VQ_KITA ORDER BY ID"));
        for (; !dt.eof(); dt.next())
            kitas << dt.field(0).asInteger();
        dt.close();
    }
    const std::pair<int, const char*> arten[] = {
        {kAbgabeartB, "B"}, {kAbgabeartV, "V"}, {kAbgabeartS, "S"}, {kAbgabeartZ, "Z"}};
    for (const int kita : kitas) {
        const QString name = dmFast()->GetKitaBez(kita);
        for (const auto& [art, buchstabe] : arten) {
            // All four levy types are tested whatever kinds the run collects; a missing value that
            // arrives as an empty text is reported too, as its length is 0.
            QString wert;
            GetKitaV(qu, kita, wert, art);
            if (wert.size() != 3)
                sl_Fehler << name + QStringLiteral(" Abgabeart \"") + wert +
                                 QStringLiteral("\" für ") + QLatin1String(buchstabe) +
                                 QStringLiteral(" muss drei Zeichen lang sein.");
        }
        QString gemeinde;
        GetKitaV(qu, kita, gemeinde, kGemeindenummer);
        if (gemeinde.size() != 2)
            sl_Fehler << name + QStringLiteral(" Gemeindenummer \"") + gemeinde +
                             QStringLiteral("\" muss zwei Zeichen lang sein.");
    }
}

// Used when the accounts come from the children. Only children with an open position up to the
// month end are tested, so an old child with a bad account does not block the run. The kinds
// chosen for the run play no part in this selection.
void TdmMPS_BTSN::checkKinder(const TMPS_BTSNRecord& r)
{
    QuySetSQL(dt,
              QStringLiteral("SELECT K.KURZ, K.BVAKTENZ, K.EGAKTENZ FROM VQ_KIND K WHERE EXISTS "
                             "(SELECT 1 FROM VQ_BEILISX X JOIN VQ_BEILIS L ON L.ID = X.BEILIS_ID "
                             "WHERE X.KIND_ID = K.ID AND L.DATUM <= :BIS AND "
                             "(X.SOLL <> X.IST OR X.IST IS NULL)") +
                  (r.EinrichtungId != 0 ? QStringLiteral(" AND L.KITA_ID = :KITA") : QString()) +
                  QStringLiteral(") ORDER BY K.KURZ"));
    open(dt, r);
    const TdmFast* fast = dmFast();
    // Builds one message from the short name, the configured caption of the account and the
    // rejected value.
    const auto fehler = [&](const QString& kurz, const QString& caption, const QString& konto) {
        sl_Fehler << QStringLiteral("Das Kind ") + kurz20(kurz) + QStringLiteral(" hat ein ") +
                         fast->GetBVAktenzBez() + u' ' + caption + u' ' + kontoFehler() + konto;
    };
    for (; !dt.eof(); dt.next()) {
        const QString kurz = dt.field(0).asString();
        const QString bv = dt.field(1).asString();
        const QString eg = dt.field(2).asString();
        if (!personenkontoOk(bv))
            fehler(kurz, fast->Par().BV_BEZ_BEITRAG, bv);
        // The second account is tested only when the run uses it; zeilen takes it for the kinds V
        // and G under the same flag.
        if (r.MitKindEGAktenz && !personenkontoOk(eg))
            fehler(kurz, fast->Par().BV_BEZ_VERPFLEGUNG, eg);
    }
    dt.close();
}

// The counterpart of checkKinder for accounts that come from the payers. It has one account to
// test, because zeilen then uses the payer's account for all kinds.
void TdmMPS_BTSN::checkZahler(const TMPS_BTSNRecord& r)
{
    QuySetSQL(dt,
              QStringLiteral("SELECT A.KURZ, A.BVAKTENZ FROM VQ_ADR A WHERE EXISTS "
                             "(SELECT 1 FROM VQ_BEILISX X JOIN VQ_BEILIS L ON L.ID = X.BEILIS_ID "
                             "WHERE X.ZAHLER_ID = A.ID AND L.DATUM <= :BIS AND "
                             "(X.SOLL <> X.IST OR X.IST IS NULL)") +
                  (r.EinrichtungId != 0 ? QStringLiteral(" AND L.KITA_ID = :KITA") : QString()) +
                  QStringLiteral(") ORDER BY A.KURZ"));
    open(dt, r);
    for (; !dt.eof(); dt.next()) {
        const QString konto = dt.field(1).asString();
        if (!personenkontoOk(konto))
            sl_Fehler << QStringLiteral("Der Zahler ") + kurz20(dt.field(0).asString()) +
                             QStringLiteral(" hat ein Personenkonto") + kontoFehler() + konto;
    }
    dt.close();
}

// Gathers all errors before showing them, so the user can correct them in one go. Fehler receives
// their number, and a single error is enough to return false and keep collect from booking.
bool TdmMPS_BTSN::CheckMasterData(TMPS_BTSNRecord& r)
{
    sl_Fehler.clear();
    r.Fehler = 0;
    checkKitas(r);
    if (r.PersonenkontoVom == 0)
        checkKinder(r);
    else if (r.PersonenkontoVom == 1)
        checkZahler(r);
    else
        sl_Fehler << QStringLiteral("Personenkonto Von darf nur 0 oder 1 sein.");
    r.Fehler = int(sl_Fehler.size());
    if (sl_Fehler.isEmpty())
        return true;
    ShowListLines(sl_Fehler, QStringLiteral("Kontrolle MPS"));
    return false;
}

// Starts from all the letters and strikes those of each flag that is off. With only MitBeitrag
// off, B, F, M, R, D and E go and "ZSVGWAUCNH" is left. The letter A belongs to no flag and
// therefore always stays.
QString TdmMPS_BTSN::allowedKinds(const TMPS_BTSNRecord& r) const
{
    QString kinds = QStringLiteral("BZSVGMRFWAEUCDNH");
    const std::pair<bool, const char*> flags[] = {{r.MitBeitrag, "BFMRDE"}, {r.MitVerpflegung, "V"},
                                                  {r.MitGetraenke, "G"},    {r.MitVPauschale, "H"},
                                                  {r.MitZusatz, "ZC"},      {r.MitSonstige, "SN"},
                                                  {r.MitWeitere, "W"},      {r.MitU, "U"}};
    for (const auto& [on, letters] : flags)
        if (!on)
            for (const char* c = letters; *c; ++c)
                kinds.remove(QLatin1Char(*c));
    return kinds;
}

// Clears the run id because the header row it names is gone after the rollback. Sum and count are
// kept, so a test run can still report them.
void TdmMPS_BTSN::rollback(TMPS_BTSNRecord& r)
{
    QuyRollbackRetaining(&tr);
    r.DtaId = 0;
}

// Does the booking but leaves commit or rollback to its caller. False means the master data failed
// or there was nothing to book; an exception passes through to the caller, which rolls back.
bool TdmMPS_BTSN::collect(TMPS_BTSNRecord& r)
{
    // The results are reset before the checks, so an early return leaves no values of a previous
    // run in the record.
    r.DtaId = 0;
    r.Summe = Currency();
    r.Anzahl = 0;
    if (!CheckMasterData(r))
        return false;
    // The last day of the month before Bis: for 31 March 2024 the month starts on 1 March, and one
    // day less gives 29 February.
    r.VormonatEnde = QuyStartOfMonth(r.Bis) - 1;

    // The kinds are the run's own letters, never text from outside.
    QStringList kinds;
    for (const QChar c : allowedKinds(r))
        kinds << u'\'' + QString(c) + u'\'';
    std::vector<Position> positionen;
    if (!kinds.isEmpty()) {
        // Kind B is collected up to Bis, the other kinds only up to the end of the previous month.
        // With Bis on 31 March, a V position dated 15 March waits for the next run while a B
        // position of that day is taken. IS DISTINCT FROM also finds positions whose IST is still
        // null.
        QuySetSQL(
            dt, QStringLiteral("SELECT X.ID, L.KITA_ID, K.KURZ AS KIND_KURZ FROM VQ_BEILISX X "
                               "JOIN VQ_BEILIS L ON L.ID = X.BEILIS_ID "
                               "LEFT JOIN VQ_KIND K ON K.ID = X.KIND_ID "
                               "WHERE X.IST IS DISTINCT FROM X.SOLL AND "
                               "((X.POSART = 'B' AND L.DATUM <= :BIS) OR "
                               "(X.POSART <> 'B' AND L.DATUM <= :VORMONAT)) AND X.POSART IN (") +
                    kinds.join(u',') + u')' +
                    (r.EinrichtungId != 0 ? QStringLiteral(" AND L.KITA_ID = :KITA") : QString()) +
                    QStringLiteral(" ORDER BY L.KITA_ID, L.KIND_ID, L.DATUM"));
        // Set here because open fills in only BIS and KITA before it executes the query.
        QuySetParamDateTime(dt, QStringLiteral("VORMONAT"), r.VormonatEnde);
        open(dt, r);
        for (; !dt.eof(); dt.next())
            loadRecord(dt, kPosition, positionen.emplace_back());
        dt.close();
    }
    if (positionen.empty()) {
        rollback(r);
        QuyInfoBox(QStringLiteral("MPS Es gab nichts zu tun."));
        return false;
    }

    // The number of positions is the step count of the progress display; the loop below makes one
    // step for each.
    tacho.Start(QStringLiteral("Schritt 1 : Erfassen der Buchungen "), int(positionen.size()));
    TDtaKopf kopf = NewRunHeader(r.Datum, r.Bez, r.ErstelltAm, r.ErstelltVon, r.TestRun);
    kopf.EINREICHER_ID = r.EinrichtungId;
    kopf.FAELLIGAM = r.FaelligAm;
    kopf.BIS = QuyEndOfMonth(r.Bis);
    // The header has to exist before the loop, since each procedure call refers to it by its id.
    DtaRows rows(tr);
    rows.insert(kopf);
    r.DtaId = kopf.ID;

    // The text is set once and executed anew for each position with other parameter values. The
    // procedure returns the amount, which is added to the run's sum.
    QuySetSQL(dt, QStringLiteral("SELECT ASUMME FROM VQ_DTAX_2009(:ADTA_ID, :ABEILISX_ID, "
                                 ":ADTAY_KOSTENST_ID, :ADTAX_BEZ, :AVZWECK1, :AVZWECK2, "
                                 ":ABEILISE_BELEG, :ABEILISE_BEZ)"));
    for (const Position& p : positionen) {
        if (tacho.Cancelled())
            break;
        // The record is kept on the current position, so after an exception the caller can still
        // see which one was being booked.
        r.BeilisxId = p.ID;
        r.KitaId = p.KITA_ID;
        r.KindKurz = p.KIND_KURZ;
        // Cut to 30 characters, the length given for the two purpose parameters below.
        r.VZweck1 = p.KIND_KURZ.left(30);
        r.VZweck2 = r.Bez.left(30);
        QuySetParamIntValue(dt, QStringLiteral("ADTA_ID"), r.DtaId);
        QuySetParamIntValue(dt, QStringLiteral("ABEILISX_ID"), p.ID);
        QuySetParamIntNull(dt, QStringLiteral("ADTAY_KOSTENST_ID"), 0);
        QuySetParamStr(dt, QStringLiteral("ADTAX_BEZ"), p.KIND_KURZ, 128);
        QuySetParamStr(dt, QStringLiteral("AVZWECK1"), r.VZweck1, 30);
        QuySetParamStr(dt, QStringLiteral("AVZWECK2"), r.VZweck2, 30);
        // The run id also serves as the voucher number, passed as text.
        QuySetParamStr(dt, QStringLiteral("ABEILISE_BELEG"), QString::number(r.DtaId), 60);
        QuySetParamStr(dt, QStringLiteral("ABEILISE_BEZ"), r.Bez, 128);
        QuyExecQuery(dt);
        if (!dt.eof())
            r.Summe = r.Summe + dt.field(0).asCurrency();
        dt.close();
        ++r.Anzahl;
        tacho.Step();
    }
    // Sum and count are known only after the loop, so the header inserted before it is completed
    // here.
    rows.setErgebnis(r.DtaId, r.Summe, r.Anzahl);
    rows.setBez2(r.DtaId, dmFast()->GetKitaBez(r.EinrichtungId));
    return true;
}

// Books a run without writing a file. After a real run DtaId stays set, and WriteBTSNFile can use
// it later; after a test run it is 0, while the result is still true and Summe and Anzahl show
// what would have been booked.
bool TdmMPS_BTSN::CollectPositions(TMPS_BTSNRecord& r)
{
    tacho.StartRun(QStringLiteral("MPS ..."), 99, true);
    try {
        const bool made = collect(r);
        if (made && r.TestRun)
            rollback(r);
        else if (made)
            QuyCommitRetaining(&tr);
        tacho.Finish(false);
        return made;
    } catch (const std::exception& error) {
        tacho.Finish(false);
        rollback(r);
        QuyShowDbError(error, QStringLiteral("TdmMPS_BTSN.CollectPositions"));
        throw;
    }
}

// The whole run with its file. The order is booking, writing, database commit, file commit: a file
// that can't be written undoes the bookings, and the file is not made final before the bookings
// are.
bool TdmMPS_BTSN::Execute(TMPS_BTSNRecord& r)
{
    tacho.StartRun(QStringLiteral("MPS ..."), 99, true);
    bool made = false;
    try {
        made = collect(r);
        tacho.Finish(false);
    } catch (const std::exception& error) {
        tacho.Finish(false);
        rollback(r);
        QuyShowDbError(error, QStringLiteral("TdmMPS_BTSN.Execute"));
        throw;
    }
    if (!made)
        return false;
    // A test run must not consume the positions: it only reports what it would book.
    if (r.TestRun) {
        rollback(r);
        return true;
    }
    // Tells WriteBTSNFile to hand the open file over to file_ instead of committing it, as the
    // database commit has to come first.
    inRun_ = true;
    // A run without booked positions needs no file and counts as written; file_ is then null,
    // which the commit below allows for.
    const bool written = r.Anzahl == 0 || WriteBTSNFile(r, false);
    inRun_ = false;
    if (!written) {
        rollback(r);
        file_.reset();
        return false;
    }
    QuyCommitRetaining(&tr);
    // At this point the bookings are already committed. If the file can't be made final, the
    // result is false but the run stays in the database with its DtaId.
    const bool renamed = !file_ || file_->commitOrTell(QStringLiteral("MPS-BTSN-Datei"));
    file_.reset();
    return renamed;
}

// A folder given in the record is used unchanged and must end with a slash, because the file name
// is appended directly. The configured folder gets a missing slash added, and when it is blank a
// folder below the data path is used.
QString TdmMPS_BTSN::folder(const TMPS_BTSNRecord& r)
{
    if (!r.Dir.isEmpty())
        return r.Dir;
    QString dir;
    dmOT()->GetPar(qu, QStringLiteral("MPS_BTSN_DIR"), dir, QString());
    if (dir.trimmed().isEmpty())
        return Datenbank()->DatenPfad + QStringLiteral("MPS-BTSN/");
    return dir.endsWith(u'/') ? dir : dir + u'/';
}

// The institution is padded to four digits: 7 becomes "0007", and a run over all institutions has
// "0000". Longer ids are not cut.
QString TdmMPS_BTSN::FileName(const TMPS_BTSNRecord& r)
{
    return QStringLiteral("Vaxo_BTSN_") + QString::number(r.EinrichtungId).rightJustified(4, u'0') +
           u'_' + QuyDateToYMSep(QStringLiteral("_"), r.Datum) + QStringLiteral(".txt");
}

// Turns the booked rows of the run DtaId into the lines of the file. WriteBTSNFile and PrintRun
// both use it, so file and printout agree as long as the settings and master data are unchanged.
QList<TBTSNZeile> TdmMPS_BTSN::zeilen(const TMPS_BTSNRecord& r)
{
    QString konten;
    // Both aliases must exist in either case, because kZeile reads both. With payer accounts they
    // are the same column, so the choice between them has no effect.
    if (r.PersonenkontoVom == 1)
        konten = QStringLiteral("Z.BVAKTENZ AS KONTO, Z.BVAKTENZ AS KONTO_EG");
    else if (r.PersonenkontoVom == 0)
        konten = QStringLiteral("K.BVAKTENZ AS KONTO, K.EGAKTENZ AS KONTO_EG");
    else
        QuyRaiseInternalError(kModul,
                              QStringLiteral("Personenkonto_von von darf nur 0 oder 1 sein."));
    // The outer joins keep a row even if its payer, position or child is not found. Rows with an
    // amount of zero are left out of the file, although the run's count includes them.
    QuyExecSQL(qu,
               QStringLiteral("SELECT ") + konten +
                   QStringLiteral(", Z.KURZ, D.BETRAG, D.ZAHLER_ID, D.DATUM, D.POSART, D.BEZ, "
                                  "L.KITA_ID, H.FAELLIGAM FROM VQ_DTAX D "
                                  "JOIN VQ_DTA H ON H.ID = D.DTA_ID "
                                  "LEFT JOIN VQ_ADR Z ON Z.ID = D.ZAHLER_ID "
                                  "LEFT JOIN VQ_BEILISX X ON X.ID = D.BEILISX_ID "
                                  "LEFT JOIN VQ_BEILIS L ON L.ID = X.BEILIS_ID "
                                  "LEFT JOIN VQ_KIND K ON K.ID = X.KIND_ID "
                                  "WHERE D.DTA_ID = :ID AND D.BETRAG <> 0 "
                                  "ORDER BY Z.BVAKTENZ, D.DATUM, X.KIND_ID, D.POSART"),
               {{"ID", r.DtaId}});
    // All rows are read before the variables are looked up, because GetKitaV uses the same query
    // qu and would disturb an open result.
    std::vector<Zeile> rows;
    for (; !qu.eof(); qu.next())
        loadRecord(qu, kZeile, rows.emplace_back());
    qu.close();

    // The institution variables of each institution, read once.
    QHash<QString, QString> variablen;
    const auto variable = [&](int kita, int art) {
        // Institution and variable make up the key, for example "7/15301" for levy type B of
        // institution 7; the slash keeps 1 and 23 apart from 12 and 3.
        const QString key = QString::number(kita) + u'/' + QString::number(art);
        auto it = variablen.find(key);
        if (it == variablen.end()) {
            QString wert;
            GetKitaV(qu, kita, wert, art);
            it = variablen.insert(key, wert);
        }
        return *it;
    };
    QList<TBTSNZeile> result;
    result.reserve(qsizetype(rows.size()));
    for (const Zeile& z : rows) {
        // Trimmed so that a kind padded with blanks still matches the single letters compared
        // below.
        const QString art = z.POSART.trimmed();
        TBTSNZeile b;
        b.Gemeindenummer = variable(z.KITA_ID, kGemeindenummer);
        // With the flag set, V and G go to the second account and all other kinds to the first.
        b.Personenkonto = r.MitKindEGAktenz && (art == u"V" || art == u"G") ? z.KONTO_EG : z.KONTO;
        b.Abgabeart = variable(z.KITA_ID, abgabeartVariable(art));
        b.Datum = z.DATUM;
        b.Betrag = z.BETRAG;
        b.FaelligAm = z.FAELLIGAM;
        b.Bez = z.BEZ;
        b.PosArtBez = dmFast()->GetPosArtBez(art);
        b.KitaBez = dmFast()->GetKitaBez(z.KITA_ID);
        result << b;
    }
    return result;
}

// Inside Execute the written file is left to file_ for a later commit; called on its own, the
// method commits the file itself. Needs a valid DtaId, as the lines come from the booked rows.
// Errors in building or writing are shown here and returned as false, not thrown on.
bool TdmMPS_BTSN::WriteBTSNFile(TMPS_BTSNRecord& r, bool showMessage)
{
    auto file = std::make_unique<RunOutputFile>(folder(r) + FileName(r));
    try {
        const QList<TBTSNZeile> lines = zeilen(r);
        // The content is complete before the file is opened, so an error while reading the rows
        // does not leave half a file.
        QByteArray bytes;
        for (const TBTSNZeile& line : lines)
            bytes += toWindows1252(btsn::Record(line) + QStringLiteral("\r\n"));
        // The target folder may not exist yet, for instance the default one on the first run.
        QDir().mkpath(QFileInfo(file->target()).absolutePath());
        file->open();
        file->write(bytes);
    } catch (const std::exception& error) {
        file->discard();
        // An error that a lower layer has already reported is not shown a second time.
        if (!QuyErrorWasShown(error))
            QuyErrorBox(QuyExceptionText(error));
        return false;
    }
    if (inRun_) {
        file_ = std::move(file);
    } else if (!file->commitOrTell(QStringLiteral("MPS-BTSN-Datei"))) {
        return false;
    }
    // After a commit made here file_ is null, so the path is put together again; within a run it
    // comes from file_, which has taken the file over.
    if (showMessage)
        QuyFileCreatedMsg(file_ ? file_->target() : folder(r) + FileName(r));
    return true;
}

// Prints a stored run by building its records again and cutting the printed fields out of them.
// Returns false for an unknown run, for a run without lines, and when the configured folder is
// blank or does not exist.
bool TdmMPS_BTSN::PrintRun(int dtaId, ReportCanvas* report)
{
    const TDtaKopf kopf = DtaRows(tr).read(dtaId);
    if (kopf.ID == 0)
        return false;
    TMPS_BTSNRecord r;
    r.DtaId = dtaId;
    r.EinrichtungId = kopf.EINREICHER_ID;
    r.Bis = kopf.BIS;
    r.Datum = kopf.DATUM;
    r.Bez = kopf.BEZ;
    r.Summe = kopf.SUMME;
    dmOT()->GetPar(qu, QStringLiteral("MPS_BTSN_DIR"), r.Dir, QString());
    if (r.Dir.trimmed().isEmpty() || !QDir(r.Dir).exists())
        return false;
    // The header fields filled in above do not include these two choices, so they come from the
    // current settings. After a change of settings, a reprint shows other accounts than the file
    // written at the time.
    r.PersonenkontoVom = dmOT()->GetParInt(qu, QStringLiteral("MPS_BTSN_PERSONENKONTO_VOM"));
    r.MitKindEGAktenz = dmOT()->GetParBool(qu, QStringLiteral("MPS_BTSN_MIT_KIND_EGAKTENZ"), true);

    const QList<TBTSNZeile> lines = zeilen(r);
    // Ten stops, one for each tab in the detail lines below; a further column needs a stop here as
    // well.
    const auto stops = [report] {
        report->clearTabs();
        RunProtocolStop(report, TabAlign::Left, 10);
        RunProtocolStop(report, TabAlign::Left, 25);
        RunProtocolStop(report, TabAlign::Right, 30);
        RunProtocolStop(report, TabAlign::Center, 5);
        RunProtocolStop(report, TabAlign::Left, 20);
        RunProtocolStop(report, TabAlign::Left, 20);
        for (int i = 0; i < 4; ++i)
            RunProtocolStop(report, TabAlign::Left, 40);
    };
    // Saves the caller's tab stops; popTabs at the end restores them.
    report->pushTabs();
    bool first = true;
    for (const TBTSNZeile& line : lines) {
        const QString record = btsn::Record(line);
        // Takes positions counted from 1, while mid counts from 0: at(17, 2) returns the
        // characters with index 16 and 17.
        const auto at = [&record](int position, int width) {
            return record.mid(position - 1, width);
        };
        // The heading is printed with the first line because its due date is taken from that
        // record, columns 160 to 167 in the form YYYYMMDD.
        if (first) {
            report->clearTabs();
            RunProtocolTitle(report, QStringLiteral("MPS für ") + QuyMonthYearText(r.Bis), r.Bez,
                             r.Summe);
            report->clearTabs();
            RunProtocolStop(report, TabAlign::Left, 30);
            RunProtocolStop(report, TabAlign::Left, 30);
            RunProtocolLine(report, QStringLiteral("\tFällig zum\t") +
                                        QuyDateToStr(QuyYYYYMMDDToDate(at(160, 8))));
            report->newLine();
            stops();
            // The empty heading between SOLL and AART belongs to the single character from column
            // 118.
            RunProtocolLine(report, QStringLiteral("\tGM\tKTO\tSOLL\t\tAART\tAJAHR\tTEXT"));
            first = false;
        }
        RunProtocolPageTest(report);
        // The last four fields are adjoining pieces of 27 characters, starting at 724, 751, 778
        // and 805.
        RunProtocolLine(report, u'\t' + at(17, 2) + u'\t' + at(19, 10) + u'\t' + at(107, 11) +
                                    u'\t' + at(118, 1) + u'\t' + at(32, 3) + u'\t' + at(37, 4) +
                                    u'\t' + at(724, 27) + u'\t' + at(751, 27) + u'\t' +
                                    at(778, 27) + u'\t' + at(805, 27));
    }
    report->popTabs();
    return !lines.isEmpty();
}

TdmMPS_BTSN* dmMPS_BTSN()
{
    // The application owns the module. The QPointer becomes null when the application deletes it,
    // so no dangling pointer is left behind.
    static QPointer<TdmMPS_BTSN> instance;
    return QuyModuleInstance(instance,
                             [] { return new TdmMPS_BTSN(QCoreApplication::instance()); });
}
