/*
 * Reads what is known about one child and answers questions about it, many of them as of a date.
 * LoadKind comes first in nearly every question: it opens the child, parent and address rows and
 * marks everything that depends on a date as stale. The dated loaders then open their row for the
 * current child and remember the date, so a repeated question costs no read. These loaders use
 * kindId_ and take no child, so they must run after LoadKind. The query qu is shared by several
 * methods, each of which closes it once its values are copied.
 */
#include "services/resolvers/dm_get_kind.h"

#include "base/dates/date_text.h"
#include "base/dates/periods.h"
#include "base/dates/program_date.h"
#include "base/db/db_exec.h"
#include "base/db/db_params.h"
#include "base/db/db_read.h"
#include "base/db/sql_conditions.h"
#include "base/errors.h"
#include "base/instances.h"
#include "database/datenbank.h"
#include "services/cache/dm_fast.h"
#include "services/cache/fast_settings.h"
#include "services/sp_wrappers.h"

#include <QCoreApplication>
#include <QPointer>

namespace {

// Opens the select with the child as :KIND_ID and the day as :DATUM.
void openForDay(fb::DataSet& dataSet, const QString& sql, int kindId, TDateTime day)
{
    QuySetSelectSQL(dataSet, sql);
    QuySetParamIntValue(dataSet, QStringLiteral("KIND_ID"), kindId);
    // The parameters exist only once the SQL is set, so this order matters. A select may name
    // :DATUM several times.
    QuySetParamDate(dataSet, QStringLiteral("DATUM"), day);
    QuyOpenTraced(dataSet);
}

// Gives 0 for a closed or empty dataset, an unknown field and NULL alike, so callers can treat 0
// as "no such id" without checking the row first.
int intField(const fb::DataSet& dataSet, const char* name)
{
    if (!dataSet.active() || dataSet.isEmpty())
        return 0;
    const fb::Field* field = dataSet.findField(QString::fromLatin1(name));
    return field && !field->isNull() ? field->asInteger() : 0;
}

// The same rule for dates: a value of 0 stands for "no date", and callers test value() for it.
TDateTime dateField(const fb::DataSet& dataSet, const char* name)
{
    if (!dataSet.active() || dataSet.isEmpty())
        return TDateTime();
    const fb::Field* field = dataSet.findField(QString::fromLatin1(name));
    return field && !field->isNull() ? field->asDateTime() : TDateTime();
}

} // namespace

// Every dataset and the query are given tr. It is declared before them, so it is built first and
// destroyed last.
TdmGetKind::TdmGetKind(TDatenbank& datenbank, TdmFast& fast, QObject* owner)
    : QObject(owner), tr(&datenbank.dbMandant), dt_Kind(&tr), dt_Eltern(&tr), dt_EB1(&tr),
      dt_EB2(&tr), dt_AdrVon(&tr), dt_KindHis(&tr), dt_KindHisL(&tr), dt_KindGruppe(&tr),
      dt_KindBehinZumStichtag(&tr), dt_VQ_Get_Kind(&tr), dt(&tr), qu(&tr), db_(datenbank),
      fast_(fast)
{
}

TdmGetKind::~TdmGetKind() = default;

// Makes the child current for all loaders. The same child returns at once while its row is open;
// closing dt_Kind would force a new read.
void TdmGetKind::LoadKind(int kindId)
{
    if (kindId == kindId_ && dt_Kind.active())
        return;
    // Read once per loaded child, so a changed setting takes effect when the next child is loaded.
    datedBehinderung_ = fast_.Par().BEHINDAUSHIS;
    // The flags fall before the first read, so a read that throws cannot leave dated rows of the
    // former child marked as current.
    kindHisLoaded_ = gruppeLoaded_ = behinLoaded_ = getKindLoaded_ = false;
    aufnahme_ = abgang_ = abmeldung_ = TDateTime();
    // Closed, not just marked: kindHisRowVariable tests for an open row and would otherwise answer
    // from the former child's contract.
    dt_KindHis.close();
    dt_KindHisL.close();
    QuyOpenById(dt_Kind, QStringLiteral("VQ_KIND"), kindId);
    // Set only after the row was opened. The dated loaders bind this id, and geb_ below feeds the
    // age and end-of-care calculations.
    kindId_ = kindId;
    geb_ = dateField(dt_Kind, "GEB");
    LoadEltern(intField(dt_Kind, "ELT_ID"));
    const int adrVon = intField(dt_Kind, "ADRESSEVON");
    // Children at the same address share the row: if both name address 12, the second load keeps
    // it.
    if (adrVon != adrVonId_ || !dt_AdrVon.active()) {
        QuyOpenById(dt_AdrVon, QStringLiteral("VQ_ADR"), adrVon);
        adrVonId_ = adrVon;
    }
}

void TdmGetKind::LoadEltern(int eltId)
{
    // Siblings with the same ELT_ID keep the parents row and both parent addresses, so going from
    // one to the other reads neither again.
    if (eltId == eltId_ && dt_Eltern.active())
        return;
    QuyOpenById(dt_Eltern, QStringLiteral("VQ_ELTERN"), eltId);
    eltId_ = eltId;
    QuyOpenById(dt_EB1, QStringLiteral("VQ_ADR"), intField(dt_Eltern, "EB1ID"));
    QuyOpenById(dt_EB2, QStringLiteral("VQ_ADR"), intField(dt_Eltern, "EB2ID"));
}

// Opens the contract of the date and the one before it. LoadKind must have run, because the
// selects use kindId_.
void TdmGetKind::SetStichtag(TDateTime date)
{
    // Replaced before the comparison, so kindHisDate_ holds a real day and date 0 is looked up
    // anew once the day has changed.
    if (date.value() == 0)
        date = QuyToday();
    if (kindHisLoaded_ && date == kindHisDate_)
        return;
    // Only the start is compared: the latest contract begun by the date is taken, whatever its
    // end.
    openForDay(dt_KindHis,
               QStringLiteral("SELECT FIRST 1 * FROM VQ_KINDHIS WHERE KIND_ID=:KIND_ID AND "
                              "DATUM<=:DATUM ORDER BY DATUM DESC"),
               kindId_, date);
    const TDateTime start = dateField(dt_KindHis, "DATUM");
    // The contract before is the one at the day before this one starts: for a start on 1 August,
    // 31 July is asked.
    if (start.value() != 0)
        OpenKindHisAt(dt_KindHisL, kindId_, start - 1);
    else
        openForDay(dt_KindHisL,
                   QStringLiteral("SELECT FIRST 1 * FROM VQ_KINDHIS WHERE KIND_ID=:KIND_ID AND "
                                  "BIS<=:DATUM ORDER BY DATUM DESC"),
                   kindId_, date);
    kindHisDate_ = date;
    kindHisLoaded_ = true;
}

void TdmGetKind::loadGruppe(TDateTime date)
{
    if (gruppeLoaded_ && date == gruppeDate_)
        return;
    // A membership counts when the date lies within VON and BIS, both days included, or after VON
    // with BIS still NULL. The LEFT JOIN keeps a membership whose group row is missing.
    openForDay(dt_KindGruppe,
               QStringLiteral("SELECT * FROM VQ_KINDGRUPPE K LEFT JOIN VQ_GRUPPE G ON "
                              "G.ID=K.GRUPPE_ID WHERE KIND_ID=:KIND_ID AND ((CAST(:DATUM AS DATE) "
                              "BETWEEN K.VON AND K.BIS) OR (CAST(:DATUM AS DATE) >= K.VON AND "
                              "K.BIS IS NULL))"),
               kindId_, date);
    gruppeDate_ = date;
    gruppeLoaded_ = true;
}

void TdmGetKind::loadBehinderung(TDateTime date)
{
    if (behinLoaded_ && date == behinDate_)
        return;
    // The same day rule as for the group: both end days count, and a NULL BIS means still valid.
    openForDay(dt_KindBehinZumStichtag,
               QStringLiteral("SELECT * FROM VQ_KINDBEHIN WHERE KIND_ID=:KIND_ID AND "
                              "((CAST(:DATUM AS DATE) BETWEEN VON AND BIS) OR (CAST(:DATUM AS "
                              "DATE) >= VON AND BIS IS NULL))"),
               kindId_, date);
    behinDate_ = date;
    behinLoaded_ = true;
}

void TdmGetKind::loadGetKind(TDateTime date)
{
    if (getKindLoaded_ && date == getKindDate_)
        return;
    // The procedure is selected like a table and takes child and date as arguments; its parameters
    // have names of their own, so openForDay does not fit.
    QuySetSelectSQL(dt_VQ_Get_Kind,
                    QStringLiteral("SELECT * FROM VQ_GET_KIND (:AKIND_ID,:ASTICHTAG)"));
    dt_VQ_Get_Kind.params().byName(QStringLiteral("AKIND_ID")).setAsInteger(kindId_);
    dt_VQ_Get_Kind.params().byName(QStringLiteral("ASTICHTAG")).setAsDateTime(date);
    QuyOpenTraced(dt_VQ_Get_Kind);
    getKindDate_ = date;
    getKindLoaded_ = true;
}

int TdmGetKind::GetKindHisInt(int kindId, const QString& field, TDateTime date)
{
    // The child must come before the date: LoadKind drops the loaded contract, and SetStichtag
    // then reads for the new child.
    LoadKind(kindId);
    SetStichtag(date);
    return intField(dt_KindHis, field.toLatin1().constData());
}

int TdmGetKind::GetEB1ID(int kindId)
{
    LoadKind(kindId);
    return intField(dt_Eltern, "EB1ID");
}

int TdmGetKind::GetEltID(int kindId)
{
    // Returns before LoadKind, so child 0 does not displace the child that is loaded.
    if (kindId == 0)
        return 0;
    LoadKind(kindId);
    return intField(dt_Kind, "ELT_ID");
}

int TdmGetKind::GetZahlerOrEB1(int kindId, int zahlerId)
{
    // A recorded payer wins and the child is not even loaded: payer 42 gives 42, payer 0 gives the
    // first parent's id, which may be 0 too.
    return zahlerId != 0 ? zahlerId : GetEB1ID(kindId);
}

int TdmGetKind::GetStandardZahler(int kindId, TDateTime date)
{
    int zahler = 0;
    try {
        zahler =
            GetZahlerOrEB1(kindId, GetKindHisInt(kindId, QStringLiteral("STANDARDZAHLER"), date));
    } catch (const QuyException&) {
        // A contract that cannot be read names no payer; the contracts of the month are asked.
        zahler = 0;
    }
    // Reached only when neither the contract at the date nor the first parent gave an id, or when
    // reading them threw.
    if (zahler == 0) {
        // The contracts that touch the month of the date.
        QuySetSQL(qu, QStringLiteral("SELECT * FROM VQ_KINDHIS H WHERE H.KIND_ID=:KIND_ID AND "
                                     "H.STATUS<>\"Z\" AND ((DATUM<=:MONATSENDE AND "
                                     "BIS>=:MONATSANFANG) OR (DATUM<=:MONATSENDE AND BIS IS NULL)) "
                                     "ORDER BY H.DATUM"));
        QuySetParamIntValue(qu, QStringLiteral("KIND_ID"), kindId);
        // For 15 March the bounds are 1 and 31 March: a contract counts if it begins by the 31st
        // and ends on the 1st or later, or is open.
        QuySetParamDate(qu, QStringLiteral("MONATSANFANG"), QuyStartOfMonth(date));
        QuySetParamDate(qu, QStringLiteral("MONATSENDE"), QuyEndOfMonth(date));
        QuyExecQuery(qu);
        // Only the earliest contract is looked at. Its values are copied before close, since the
        // row is gone afterwards.
        const bool found = !qu.eof();
        const int standard =
            found ? qu.fieldByName(QStringLiteral("STANDARDZAHLER")).asInteger() : 0;
        qu.close();
        if (found)
            zahler = GetZahlerOrEB1(kindId, standard);
    }
    return zahler;
}

QString TdmGetKind::GetNam(int kindId)
{
    LoadKind(kindId);
    return dt_Kind.isEmpty() ? QString() : dt_Kind.fieldByName(QStringLiteral("NAM")).asString();
}

QString TdmGetKind::GetVor(int kindId)
{
    LoadKind(kindId);
    return dt_Kind.isEmpty() ? QString() : dt_Kind.fieldByName(QStringLiteral("VOR")).asString();
}

QString TdmGetKind::GetBVAktenzAm(int kindId, TDateTime)
{
    LoadKind(kindId);
    return dt_Kind.isEmpty() ? QString()
                             : dt_Kind.fieldByName(QStringLiteral("BVAKTENZ")).asString();
}

bool TdmGetKind::HasMigrationshintergrund(int kindId)
{
    LoadKind(kindId);
    const TFastSettings& s = fast_.Par();
    // A code of 0 means nothing was entered and does not count as a difference.
    const auto differs = [](const fb::DataSet& row, const char* field, int reference) {
        const int code = intField(row, field);
        return code != 0 && code != reference;
    };
    struct Test
    {
        bool on;
        const fb::DataSet& row;
        const char* field;
        int reference;
    };
    // Each line pairs a setting with the field it switches on and the code that counts as no
    // migration background; one hit is enough. With reference 3, a parent's language 5 counts if
    // its setting is on, while 3 or 0 does not.
    const Test tests[] = {
        {s.KMIGRATION_SPRACHE, dt_Kind, "SPRACHE", s.DEUTSCHESPRACHE},
        {s.KMIGRATION_STAATSANG, dt_Kind, "STAATSANG", s.MB_STAATSANG_D},
        {s.KMIGRATION_HERKUNFT, dt_Kind, "HERKUNFT", s.MB_HERKUNFT_D},
        {s.MIGRATION1_SPRACHE, dt_EB1, "SPRACHE", s.DEUTSCHESPRACHE},
        {s.MIGRATION1_STAATSANG, dt_EB1, "STAATSANG", s.MB_STAATSANG_D},
        {s.MIGRATION1_HERKUNFT, dt_EB1, "HERKUNFT", s.MB_HERKUNFT_D},
        {s.MIGRATION2_SPRACHE, dt_EB2, "SPRACHE", s.DEUTSCHESPRACHE},
        {s.MIGRATION2_STAATSANG, dt_EB2, "STAATSANG", s.MB_STAATSANG_D},
        {s.MIGRATION2_HERKUNFT, dt_EB2, "HERKUNFT", s.MB_HERKUNFT_D},
    };
    for (const Test& t : tests)
        if (t.on && differs(t.row, t.field, t.reference))
            return true;
    return false;
}

int TdmGetKind::GetBehinderungID(int kindId, TDateTime date)
{
    LoadKind(kindId);
    // The setting decides the source: the undated code of the child row, or the record valid at
    // the date.
    if (!datedBehinderung_)
        return intField(dt_Kind, "BEHINDERUNG");
    loadBehinderung(date);
    return intField(dt_KindBehinZumStichtag, "BEHINDERUNG_ID");
}

bool TdmGetKind::IsBehindert(int kindId, TDateTime date)
{
    const int code = GetBehinderungID(kindId, date);
    // Besides 0, the code from GetBehinderungN also counts as "no".
    return code != 0 && code != fast_.GetBehinderungN();
}

TDateTime TdmGetKind::GetBehindertSeit(int kindId, TDateTime date)
{
    LoadKind(kindId);
    if (!datedBehinderung_)
        return TDateTime();
    loadBehinderung(date);
    return dateField(dt_KindBehinZumStichtag, "VON");
}

QString TdmGetKind::GetBehindertVonBis(int kindId, TDateTime date)
{
    LoadKind(kindId);
    if (!datedBehinderung_)
        return QString();
    loadBehinderung(date);
    QStringList parts;
    for (const char* field : {"VON", "BIS"}) {
        const TDateTime d = dateField(dt_KindBehinZumStichtag, field);
        // A missing date is left out together with the dash: both dates give "VON - BIS", one
        // gives just itself, none an empty text.
        if (d.value() > 0)
            parts << QuyDateTextOrEmpty(d);
    }
    return parts.join(QStringLiteral(" - "));
}

int TdmGetKind::GetGruppeID(int kindId, TDateTime date)
{
    LoadKind(kindId);
    loadGruppe(date);
    return intField(dt_KindGruppe, "GRUPPE_ID");
}

TDateTime TdmGetKind::GetAufnahmedatum(int kindId)
{
    LoadKind(kindId);
    // 0 means not read yet. A child without contracts keeps 0 and is therefore asked again each
    // time.
    if (aufnahme_.value() == 0) {
        QuySetSQL(
            qu, QStringLiteral(
                    "SELECT FIRST 1 DATUM FROM VQ_KINDHIS WHERE KIND_ID=:KIND_ID ORDER BY DATUM"));
        QuySetParamIntValue(qu, QStringLiteral("KIND_ID"), kindId);
        QuyExecQuery(qu);
        aufnahme_ = qu.eof() ? TDateTime() : qu.field(0).asDateTime();
        qu.close();
    }
    return aufnahme_;
}

// Leaves qu open on the row, or at eof when there is none; the caller has to close it. Callers
// read by position, 1 for BIS and 2 for NACHART, so the column order is fixed.
void TdmGetKind::openLastFeeContract()
{
    QuySetSQL(qu, QStringLiteral("SELECT FIRST 1 DATUM,BIS,NACHART FROM VQ_KINDHIS WHERE "
                                 "KIND_ID=:KIND_ID AND NOT NACHART IS NULL ORDER BY DATUM DESC"));
    QuySetParamIntValue(qu, QStringLiteral("KIND_ID"), kindId_);
    QuyExecQuery(qu);
}

TDateTime TdmGetKind::GetAbgangsdatum(int kindId)
{
    LoadKind(kindId);
    if (abgang_.value() == 0) {
        openLastFeeContract();
        TDateTime ende = qu.eof() ? TDateTime() : qu.field(1).asDateTime();
        const int nachArt = qu.eof() ? 0 : qu.field(2).asInteger();
        qu.close();
        // An open contract has no BIS; its end is then worked out from the fee kind and the birth
        // date.
        if (ende.value() == 0 && nachArt != 0)
            ende = fast_.GetBetreuungsendeByBeitrag(nachArt, geb_);
        // BIS is the last day of care, so 31 July gives 1 August.
        abgang_ = ende.value() > 0 ? ende + 1 : TDateTime();
    }
    return abgang_;
}

TDateTime TdmGetKind::GetAbmeldedatum(int kindId)
{
    LoadKind(kindId);
    if (abmeldung_.value() == 0) {
        openLastFeeContract();
        // Here an open contract stays at 0, without the calculated end that GetAbgangsdatum uses.
        const TDateTime ende = qu.eof() ? TDateTime() : qu.field(1).asDateTime();
        qu.close();
        abmeldung_ = ende.value() > 0 ? ende + 1 : TDateTime();
    }
    return abmeldung_;
}

Currency TdmGetKind::GetEssengeldAusEingabe(int kindId, TDateTime date)
{
    QuySetSQL(qu, QStringLiteral("SELECT SUM(BETRAG) FROM VQ_EGEINGABE WHERE QUELLE=1 AND "
                                 "KIND_ID=:KIND_ID AND DATUM=:DATUM"));
    QuySetParamIntValue(qu, QStringLiteral("KIND_ID"), kindId);
    // Entries are matched by the first day of their month, so 17 May asks for 1 May.
    QuySetParamDate(qu, QStringLiteral("DATUM"), QuyStartOfMonth(date));
    QuyExecQuery(qu);
    const Currency sum = qu.eof() ? Currency() : qu.field(0).asCurrency();
    qu.close();
    return sum;
}

TdmGetKind* dmGetKind()
{
    // The application owns the object, and the QPointer becomes null when it is deleted. All
    // callers share one loaded child, so a question about another child replaces the rows they
    // see.
    static QPointer<TdmGetKind> instance;
    return QuyModuleInstance(instance, [] {
        return new TdmGetKind(*Datenbank(), *dmFast(), QCoreApplication::instance());
    });
}
