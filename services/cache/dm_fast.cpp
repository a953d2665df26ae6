/*
 * Keeps the lookup lists, settings and small tables of the current database in memory. A load
 * resets the derived state and reads most lists at once inside one transaction; the tables behind
 * ensureRead and the lists with accessors such as Zahler are read at their first use and merely
 * marked unread by a load. loading_ tells endRead whether a read belongs to a running load or
 * stands alone. The functions at the end hold the single instance; creating it already performs
 * the first load, and LoadFastCache repeats it.
 */
#include "services/cache/dm_fast.h"

#include "base/busy_cursor.h"
#include "base/dates/program_date.h"
#include "base/db/db_error_report.h"
#include "base/db/db_exec.h"
#include "base/db/db_metadata.h"
#include "base/db/db_read.h"
#include "base/db/db_record_columns.h"
#include "base/db/db_transactions.h"
#include "base/errors.h"
#include "base/instances.h"
#include "base/text/string_numbers.h"
#include "base/text/string_utils.h"
#include "database/datenbank.h"
#include "database/dm_init.h"
#include "services/cache/object_colors.h"
#include "services/dm_par.h"
#include "services/resolvers/variables.h"

#include <QCoreApplication>
#include <QPointer>
#include <QScopedValueRollback>
#include <initializer_list>

namespace {

// The system colour of a window background, for groups without a colour of their own.
constexpr int clWindow = int(0xFF000005);

// The defaults make a bare {"ID"} an integer field without a size, so just texts and dates need
// more.
struct MemField
{
    const char* name;
    fb::FieldType type = fb::FieldType::Integer;
    int size = 0;
};

void defineFields(TZymMemTable& table, const char* name, std::initializer_list<MemField> fields)
{
    table.setObjectName(QLatin1String(name));
    for (const MemField& f : fields) {
        fb::FieldDef def;
        def.name = QLatin1String(f.name);
        def.type = f.type;
        def.size = f.size;
        table.addField(def);
    }
}

constexpr auto Text = fb::FieldType::String;
constexpr auto Date = fb::FieldType::Date;

// Serves twice in loadKitas: it supplies the SELECT list and the targets for reading a row. A
// column added here is therefore both queried and stored.
const RecordColumn<TKitaObj> kitaColumns[] = {
    {"ID", &TKitaObj::ID},
    {"KURZ", &TKitaObj::KURZ},
    {"TRAEGER_ID", &TKitaObj::TRAEGER_ID},
    {"BEITABORT", &TKitaObj::BEITABORT},
    {"KOSTENST_ID", &TKitaObj::KOSTENST_ID},
    {"BV_KOMMUNE", &TKitaObj::BV_KOMMUNE},
    {"MAXKINDER", &TKitaObj::MAXKINDER},
    {"PLAETZE_V", &TKitaObj::PLAETZE_V},
    {"PLAETZE_N", &TKitaObj::PLAETZE_N},
    {"PLAETZE_G", &TKitaObj::PLAETZE_G},
    {"PLAETZE_EK", &TKitaObj::PLAETZE_EK},
    {"PLAETZE_B3", &TKitaObj::PLAETZE_B3},
    {"PLAETZE_B2", &TKitaObj::PLAETZE_B2},
    {"PLAETZE_U", &TKitaObj::PLAETZE_U},
    {"PLAETZE_K", &TKitaObj::PLAETZE_K},
    {"PLAETZE_H", &TKitaObj::PLAETZE_H},
    {"ADR_ID", &TKitaObj::ADR_ID},
    {"MICOSLAUF", &TKitaObj::MICOSLAUF},
};

// The display text starts as the short name.
const RecordColumn<TGruppeObj> gruppeColumns[] = {
    {"ID", &TGruppeObj::ID},
    {"GRUPPE", &TGruppeObj::GRUPPE},
    {"KITA_ID", &TGruppeObj::KITA_ID},
    {"KURZ", &TGruppeObj::Anzeige},
};

QString text(const fb::Query& query, const char* name)
{
    return query.fieldByName(QLatin1String(name)).asString();
}

int integer(const fb::Query& query, const char* name)
{
    return query.fieldByName(QLatin1String(name)).asInteger();
}

} // namespace

QuyHook<int()> TdmFast::BearbeiterVariable61Hook{
    QStringLiteral("TdmFast::BearbeiterVariable61Hook")};

// The order matters: the queries need their transaction and the tables their fields before load
// uses them. knownBundesland goes into s_ first, because the load copies it to previousBundesland_
// before it resets the settings.
TdmFast::TdmFast(TDatenbank& datenbank, TdmPAR& par, QObject* owner, int knownBundesland)
    : QObject(owner), tr(&datenbank.dbMandant), db_(datenbank), par_(par)
{
    s_.BundeslandId = knownBundesland;
    qu.setTransaction(&tr);
    dt.setTransaction(&tr);
    defineMemTables();
    Prepare();
    // The settings copy read just before, at program start, serves the first load.
    load(false);
    // Made only where the load found none: the load reads it anyway.
    if (stamm_.ID <= 0) {
        dmInit()->GetEigeneAdresse(tr);
        QuyCommit(&tr);
        GetStammRecord();
    }
}

TdmFast::~TdmFast()
{
    QuyCloseMemTablesOfModule(this);
}

void TdmFast::defineMemTables()
{
    // The tables become children of the module although they are its members. Members are
    // destroyed before the QObject base deletes its children, so no table is deleted twice.
    for (TZymMemTable* t : {&mParHis, &mGruppe, &mKalSta, &mDruckV, &mAlleKitas, &mBLZ, &mRolle,
                            &mQivProjekt, &mAlleMitarbeiter, &mPrio, &mUnivers, &mWVUser_K})
        t->setParent(this);
    defineFields(mParHis, "mParHis", {{"ID"}, {"ART"}, {"INTWERT"}, {"VON", Date}, {"BIS", Date}});
    defineFields(mGruppe, "mGruppe",
                 {{"ID"},
                  {"Gruppe", Text, 60},
                  {"Kurz", Text, 60},
                  {"Farbe"},
                  {"Kita_ID"},
                  {"Traeger_ID"},
                  {"Anzeige", Text, 60}});
    // Anzeige is filled after the read, here by loadKalSta and in mGruppe by loadGruppen.
    defineFields(mKalSta, "mKalSta",
                 {{"ID"},
                  {"STATUS", Text, 60},
                  {"ART", Text, 1},
                  {"KURZ", Text, 60},
                  {"FARBE"},
                  {"AUSWERTEN", Text, 1},
                  {"EGPREIS_ID"},
                  {"Anzeige", Text, 60}});
    defineFields(mDruckV, "mDruckV",
                 {{"ID"},
                  {"ART", Text, 1},
                  {"PFAD", Text, 255},
                  {"DATEINAME", Text, 255},
                  {"FREIGEGEBEN", Text, 1},
                  {"BEZDATEI", Text, 60},
                  {"BEZPFAD", Text, 60}});
    defineFields(mAlleKitas, "mAlleKitas", {{"ID"}, {"KURZ", Text, 20}, {"BeitabOrt"}});
    defineFields(mBLZ, "mBLZ", {{"ID"}, {"BLZ", Text, 30}, {"KURZ", Text, 60}});
    defineFields(mRolle, "mRolle", {{"ID"}, {"KURZ", Text, 60}});
    defineFields(mQivProjekt, "mQivProjekt", {{"ID"}, {"KURZ", Text, 60}});
    defineFields(mAlleMitarbeiter, "mAlleMitarbeiter", {{"ID"}, {"KURZ", Text, 60}});
    defineFields(mPrio, "mPrio", {{"Prio"}, {"Bez", Text, 128}});
    defineFields(
        mUnivers, "mUnivers",
        {{"ID"}, {"TITEL_ID"}, {"Kurz", Text, 60}, {"BEZ", Text, 128}, {"MITKURZ", Text, 1}});
    defineFields(mWVUser_K, "mWVUser_K",
                 {{"ID"},
                  {"WVGRUND"},
                  {"KITA_ID"},
                  {"KURZ", Text, 60},
                  {"BEZ", Text, 128},
                  {"WVArt", Text, 1},
                  {"EREIGNIS"},
                  {"VORNACH"},
                  {"ZEITPUNKT"},
                  {"EINHEIT"}});
}

void TdmFast::Prepare()
{
    TdmInit* init = dmInit();
    init->InitAdressarten(tr);
    init->InitZahlarten(tr);
}

// Reads the settings anew as well, unlike the constructor's first load, which takes the copy
// already in memory.
void TdmFast::LoadAll()
{
    load(true);
}

// Wraps loadSteps in the busy cursor, a settings batch and one transaction. An abort passes on
// without a message; other standard exceptions are shown, rolled back and passed on too, so
// callers see every failure. Each way out switches the busy cursor off once.
void TdmFast::load(bool reloadSettings)
{
    QuySqlBusyOn();
    try {
        // batch and inLoad end with the try block, on success as on an exception. The settings
        // batch is therefore closed and loading_ restored before the handlers or the final commit
        // run.
        TdmPAR::CommitBatch batch(par_);
        const QScopedValueRollback inLoad(loading_, true);
        loadSteps(reloadSettings);
    } catch (const QuyAbort&) {
        QuyHourglassOff();
        throw;
    } catch (const std::exception& error) {
        QuyHourglassOff();
        QuyShowDbError(error, QString());
        // The next load starts on a fresh transaction.
        if (tr.active())
            tr.rollback();
        throw;
    }
    QuyCommit(&tr);
    QuyHourglassOff();
}

// The steps depend on each other: the settings cache must be ready before the first GetInt or
// GetStr, and slTraeger must be filled before loadKitas looks up names in it.
void TdmFast::loadSteps(bool reloadSettings)
{
    // Everything a load derives starts from its defaults again.
    previousBundesland_ = s_.BundeslandId;
    // previousBundesland_ has to be taken before this line, which wipes the value.
    s_ = TFastSettings();
    // Clearing the marks is enough: the old rows stay in the tables until the next access reads
    // them again.
    lazyRead_ = {};
    lazyValues_ = {};
    QuyInitDateCache();
    if (reloadSettings)
        par_.ReloadCache();
    else
        par_.EnsureCache();

    loadUsers();

    QuyRunSQL(qu, QStringLiteral("SELECT ID,KURZ FROM VQ_ADR WHERE ART=\"T\" ORDER BY ID"));
    slTraeger.Clear();
    for (; !qu.eof(); qu.next())
        slTraeger.Add(QString::number(integer(qu, "ID")),
                      TTraegerObj{integer(qu, "ID"), text(qu, "KURZ")});

    // Kept for later: ensureRead picks the sort order of mBLZ by it.
    s_.BLZ_ORDERBY = par_.GetInt(QStringLiteral("BLZ_ORDERBY"), 0);

    loadKitas();
    loadGruppen();
    loadKalSta();

    LoadMitarbeiterFarben(qu, kitaFilter());

    slAdress.Clear();
    lastAdresse_ = TAdressRecord();

    loadStatusAndCodes();

    readS1();
    readS2();
    readS3();
    readS4();

    readS5();

    slBeitrag.Clear();
    // Set to 0 so that the ID of an earlier load does not remain; the constructor takes an ID of 0
    // or less after the load as no record found.
    stamm_.ID = 0;
    GetStammRecord();

    readS6();
    clearLazyRecords();
    readS7();
    readS8();
    beiTabOrt_ = TBeiTabOrtRecord();
    readS9();
    readS10();
    readS11();
    readS12();
    readS13();
    readS14();
    loadLandkreiseKommunen();
    readS15();
    mAlleMitarbeiter.close();
    readS17();
    rowFlags_ = {};
}

// slBearb takes all users, active or not; aktiveBearbeiter_ counts those whose MITAKTIV is "J".
void TdmFast::loadUsers()
{
    QuyRunSQL(qu, QStringLiteral(
                      "SELECT ID,KURZ,EMAIL,MITAKTIV FROM VQ_ADR WHERE ART=\"B\" ORDER BY ID"));
    slBearb.Clear();
    aktiveBearbeiter_ = 0;
    for (; !qu.eof(); qu.next()) {
        TBearbObj user{integer(qu, "ID"), text(qu, "KURZ"), text(qu, "EMAIL").trimmed(),
                       text(qu, "MITAKTIV") == QLatin1String("J")};
        if (user.Aktiv)
            ++aktiveBearbeiter_;
        slBearb.Add(QString::number(user.ID), std::move(user));
    }
}

// Fills two sets that can differ: mAlleKitas holds all institutions, while slKita, kitaIds_ and
// kitaCount_ cover just the current one when AktKita is set. An AktKita without a matching row
// leaves slKita empty and ersteKita_ at its defaults.
void TdmFast::loadKitas()
{
    slKita.Clear();
    kitaIds_.clear();
    kitaCount_ = 0;
    ersteKita_ = TKitaObj();
    // Takes the row on which qu stands, so it works both from the copy's callback and from the
    // loop below.
    const auto addKita = [this] {
        TKitaObj kita;
        loadRecord(qu, kitaColumns, kita);
        if (const TTraegerObj* traeger = slTraeger.Find(kita.TRAEGER_ID))
            kita.TraegerKurz = traeger->KURZ;
        // The first row in ID order supplies ersteKita_, and of it just these three fields.
        if (kitaCount_ == 0) {
            ersteKita_.ID = kita.ID;
            ersteKita_.ADR_ID = kita.ADR_ID;
            ersteKita_.KURZ = kita.KURZ;
        }
        // Every ID ends with a semicolon, the last one too: 3 and 7 give "3;7;".
        kitaIds_ += QString::number(kita.ID) + u';';
        ++kitaCount_;
        slKita.Add(QString::number(kita.ID), std::move(kita));
    };

    // Without a current institution the list holds them all: one read fills both.
    const bool alle = db_.AktKita == 0;
    // The columns of the institution records, which cover those of mAlleKitas too.
    const QString columns = recordColumnList(kitaColumns);
    QuyQuToMemTable(qu, QStringLiteral("SELECT %1 FROM VQ_KITA ORDER BY ID").arg(columns),
                    mAlleKitas, [&](fb::Query&) {
                        if (alle)
                            addKita();
                        return true;
                    });
    alleKitasCount_ = mAlleKitas.recordCount();
    if (alle)
        return;
    QuySetSQL(qu, QStringLiteral("SELECT %1 FROM VQ_KITA WHERE ID=:ID ORDER BY ID").arg(columns));
    qu.param(QStringLiteral("ID")).setAsInteger(db_.AktKita);
    for (QuyExecQuery(qu); !qu.eof(); qu.next())
        addKita();
}

// Reads the groups twice under different filters: slGruppe follows AktKita, mGruppe follows
// kitaFilter. For both, 0 means no restriction.
void TdmFast::loadGruppen()
{
    QString sql = QStringLiteral("SELECT * FROM VQ_GRUPPE");
    if (db_.AktKita != 0)
        sql += QStringLiteral(" WHERE KITA_ID=:KITA_ID");
    QuyExecSQL(qu, sql + QStringLiteral(" ORDER BY GRUPPE"), {{"KITA_ID", db_.AktKita}});
    slGruppe.Clear();
    for (; !qu.eof(); qu.next()) {
        TGruppeObj gruppe;
        loadRecord(qu, gruppeColumns, gruppe);
        // In the central office the institution is added to the name: "Igel" of institution 3
        // becomes "Igel (3)".
        if (db_.Zentrale)
            gruppe.Anzeige += QStringLiteral(" (") + QString::number(gruppe.KITA_ID) + u')';
        const fb::Field& farbe = qu.fieldByName(QStringLiteral("FARBE"));
        // An empty colour has to be told from a stored number here, hence the null test before
        // asInteger.
        gruppe.FARBE = farbe.isNull() ? clWindow : farbe.asInteger();
        slGruppe.Add(QString::number(gruppe.ID), std::move(gruppe));
    }

    const int filter = kitaFilter();
    QString memSql = QStringLiteral(
        "SELECT G.*,K.TRAEGER_ID FROM VQ_GRUPPE G LEFT JOIN VQ_KITA K ON K.ID=G.KITA_ID");
    if (filter != 0)
        memSql += QStringLiteral(" WHERE KITA_ID=:KITA_ID");
    QuyQuToMemTable(qu, memSql + QStringLiteral(" ORDER BY G.KITA_ID,G.GRUPPE,G.KURZ,G.ID"),
                    {{"KITA_ID", filter}}, mGruppe);
    QList<ObjectColor> colors;
    // The institution is put in front only where groups of several can appear together. Group "G1"
    // with the short name "Igel" in institution 3 reads "3-G1-Igel", otherwise "G1-Igel".
    const bool withKita = !db_.EinzelKita && filter == 0;
    for (mGruppe.first(); !mGruppe.eof(); mGruppe.next()) {
        const auto field = [this](const char* name) -> fb::Field& {
            return mGruppe.fieldByName(QLatin1String(name));
        };
        mGruppe.edit();
        field("Anzeige").setAsString((withKita ? field("Kita_ID").asString() + u'-' : QString()) +
                                     field("Gruppe").asString() + u'-' + field("Kurz").asString());
        mGruppe.post();
        colors.append({field("ID").asInteger(), field("Farbe").asInteger()});
    }
    // Handed over after the loop as one complete list.
    objectColors().setColors(ObjectColors::Kind::Gruppen, std::move(colors));
}

void TdmFast::loadKalSta()
{
    QuyQuToMemTable(qu, QStringLiteral("SELECT * FROM VQ_KALSTA ORDER BY ID"), mKalSta);
    QList<ObjectColor> colors;
    for (mKalSta.first(); !mKalSta.eof(); mKalSta.next()) {
        mKalSta.edit();
        mKalSta.fieldByName(QStringLiteral("Anzeige"))
            .setAsString(mKalSta.fieldByName(QStringLiteral("STATUS")).asString());
        mKalSta.post();
        colors.append({mKalSta.fieldByName(QStringLiteral("ID")).asInteger(),
                       mKalSta.fieldByName(QStringLiteral("FARBE")).asInteger()});
    }
    objectColors().setColors(ObjectColors::Kind::Kalsta, std::move(colors));
    // Has to follow the read, since it looks up its names in mKalSta.
    buildMitUFormel();
}

// Translates the status names of a setting into a bracketed list of IDs, such as "(4, 9)". Names
// are compared trimmed and in upper case, and just rows with ART "M" count. When no name matches,
// MitUFormelStatusIds keeps its default.
void TdmFast::buildMitUFormel()
{
    s_.MITUFORMEL = par_.GetStr(QStringLiteral("MITUFORMEL"), QString());
    // Only names followed by ";" count.
    const QStringList names = s_.MITUFORMEL.split(u';');
    QStringList ids;
    // The part after the last semicolon is left out: "A;B;" gives A and B, but "A;B" gives A
    // alone.
    for (int i = 0; i + 1 < names.size(); ++i) {
        const QString wanted = QuyUpperCase(names.at(i).trimmed());
        for (mKalSta.first(); !mKalSta.eof(); mKalSta.next()) {
            const auto field = [this](const char* name) {
                return QuyUpperCase(mKalSta.fieldByName(QLatin1String(name)).asString().trimmed());
            };
            if (field("STATUS") == wanted && field("ART") == QLatin1String("M")) {
                ids << mKalSta.fieldByName(QStringLiteral("ID")).asString();
                // One ID per name: the row with the lowest ID wins, as mKalSta was read in that
                // order.
                break;
            }
        }
    }
    if (!ids.isEmpty())
        s_.MitUFormelStatusIds = u'(' + ids.join(QStringLiteral(", ")) + u')';
}

// Reads a table at its first use after a load. The mark is a reference into lazyRead_ and is set
// last, so a read that throws is tried again at the next call.
void TdmFast::ensureRead(LazyTable which)
{
    bool& read = lazyRead_[size_t(which)];
    if (read)
        return;
    // Stays null unless a case sets it, so every value of LazyTable needs its own case before the
    // table is used below.
    TZymMemTable* table = nullptr;
    QString sql;
    switch (which) {
    case LazyTable::Univers:
        table = &mUnivers;
        sql = QStringLiteral("SELECT * FROM VQ_UNIVERS ORDER BY TITEL_ID,BEZ");
        break;
    case LazyTable::BLZ:
        table = &mBLZ;
        sql = QStringLiteral("SELECT * FROM VQ_BLZ ORDER BY ") +
              (s_.BLZ_ORDERBY != 0 ? QStringLiteral("KURZ") : QStringLiteral("BLZ"));
        break;
    case LazyTable::Rolle:
        table = &mRolle;
        sql = QStringLiteral("SELECT * FROM VQ_ROLLE ORDER BY KURZ");
        break;
    case LazyTable::QivProjekt:
        table = &mQivProjekt;
        sql = QStringLiteral("SELECT * FROM VQ_QIVPROJEKT ORDER BY KURZ");
        break;
    case LazyTable::ParHis:
        table = &mParHis;
        sql = QStringLiteral("SELECT * FROM VQ_PARHIS ORDER BY ART,VON");
        break;
    case LazyTable::DruckV:
        table = &mDruckV;
        sql = QStringLiteral("SELECT * FROM VQ_DRUCKV WHERE ART=\"V\" ORDER BY ID");
        break;
    case LazyTable::WVUserK:
        table = &mWVUser_K;
        sql = QStringLiteral("SELECT *FROM VQ_WVUSER WHERE WVART=\"K\" ORDER BY ID");
        break;
    }
    // A query of its own, so that a first access in the middle of a loop over qu or dt does not
    // disturb that loop.
    fb::Query query(&tr);
    QuyQuToMemTable(query, sql, *table);
    endRead(query);
    // mPrio is derived from mUnivers and has no mark of its own, so it is rebuilt with each read
    // of that table.
    if (which == LazyTable::Univers)
        buildPrio();
    read = true;
}

// Takes from mUnivers the rows with TITEL_ID 24 whose Kurz is a whole number of at least 0: " 2 "
// becomes 2, while "x", "-1" and a blank are left out. It moves the row position of mUnivers.
void TdmFast::buildPrio()
{
    mPrio.close();
    mPrio.open();
    for (mUnivers.first(); !mUnivers.eof(); mUnivers.next()) {
        if (mUnivers.fieldByName(QStringLiteral("TITEL_ID")).asInteger() != 24)
            continue;
        bool ok = false;
        const int prio =
            mUnivers.fieldByName(QStringLiteral("Kurz")).asString().trimmed().toInt(&ok);
        if (!ok || prio < 0)
            continue;
        mPrio.append();
        mPrio.fieldByName(QStringLiteral("Prio")).setAsInteger(prio);
        mPrio.fieldByName(QStringLiteral("Bez"))
            .setAsString(mUnivers.fieldByName(QStringLiteral("BEZ")).asString());
        mPrio.post();
    }
    mPrio.SetSort(QStringLiteral("Prio"), false, false);
}

void TdmFast::loadStatusAndCodes()
{
    QuyRunSQL(dt, QStringLiteral("SELECT * FROM VQ_STATUS ORDER BY TITEL_ID,BEZ"));
    slStatus.Clear();
    for (; !dt.eof(); dt.next()) {
        TStatusObj status{integer(dt, "ID"), integer(dt, "TITEL_ID"), text(dt, "STATUS"),
                          text(dt, "BEZ")};
        // The key joins both parts, for instance "5;A", so the same STATUS under two titles gives
        // two entries.
        slStatus.Add(QString::number(status.TITEL_ID) + u';' + status.STATUS, std::move(status));
    }
    dt.close();
}

// Reads the list at the first call after a load and then returns the member itself. The reference
// shows new contents once a call after a later load has read the list again.
const FastKeyList<TZahlerObj>& TdmFast::Zahler()
{
    if (!lazyValues_.zahler) {
        fb::Query query(&tr);
        QuyRunSQL(query,
                  QStringLiteral("SELECT ID,KURZ,ZAHLART FROM VQ_ADR WHERE ART=\"Z\" ORDER BY ID"));
        slZahler.Clear();
        for (; !query.eof(); query.next())
            slZahler.Add(
                QString::number(integer(query, "ID")),
                TZahlerObj{integer(query, "ID"), text(query, "KURZ"), text(query, "ZAHLART")});
        endRead(query);
        lazyValues_.zahler = true;
    }
    return slZahler;
}

// The same table as mKalSta, but as records keyed by ID, read in the order of ART and STATUS and
// without the display text.
const FastKeyList<TKalStaObj>& TdmFast::KalenderStatus()
{
    if (!lazyValues_.kalenderStatus) {
        fb::Query query(&tr);
        QuyRunSQL(query, QStringLiteral("SELECT * FROM VQ_KALSTA ORDER BY ART,STATUS"));
        slKalSta.Clear();
        for (; !query.eof(); query.next()) {
            TKalStaObj kalsta{integer(query, "ID"),    text(query, "STATUS"),
                              text(query, "ART"),      text(query, "KURZ"),
                              integer(query, "FARBE"), QuyIsJa(text(query, "AUSWERTEN"))};
            slKalSta.Add(QString::number(kalsta.ID), std::move(kalsta));
        }
        endRead(query);
        lazyValues_.kalenderStatus = true;
    }
    return slKalSta;
}

// Shared by the two lists below; read is the caller's own mark in lazyValues_, so each list is
// read separately. The mark is set after the read has succeeded.
void TdmFast::readKurzList(const QString& sql, FastKeyList<TQIVKatObj>& list, bool& read)
{
    if (read)
        return;
    fb::Query query(&tr);
    QuyRunSQL(query, sql);
    list.Clear();
    for (; !query.eof(); query.next()) {
        TQIVKatObj entry{integer(query, "ID"), text(query, "KURZ")};
        // The ID in the key keeps entries with the same short name apart, such as "Bau;7" and
        // "Bau;9".
        list.Add(entry.KURZ + u';' + QString::number(entry.ID), std::move(entry));
    }
    endRead(query);
    read = true;
}

const FastKeyList<TQIVKatObj>& TdmFast::Kategorien()
{
    readKurzList(QStringLiteral("SELECT * FROM VQ_QIVKAT ORDER BY KURZ,ID"), slQIVKat,
                 lazyValues_.kategorien);
    return slQIVKat;
}

const FastKeyList<TQIVKstObj>& TdmFast::Kostenstellen()
{
    readKurzList(QStringLiteral("SELECT * FROM VQ_QIVKST ORDER BY KURZ,ID"), slQIVKst,
                 lazyValues_.kostenstellen);
    return slQIVKst;
}

// One read yields both the list and the two flags. calcArtBF doubles as the mark: while it holds
// no value the table counts as unread, even if slCalcT still has old entries.
void TdmFast::ensureCalcT()
{
    if (lazyValues_.calcArtBF)
        return;
    bool artB = false;
    bool artF = false;
    fb::Query query(&tr);
    QuyRunSQL(query, QStringLiteral("SELECT * FROM VQ_CALCT ORDER BY ID"));
    slCalcT.Clear();
    for (; !query.eof(); query.next()) {
        TCalcTObj calc{integer(query, "ID"), text(query, "BEZ"), text(query, "ART")};
        if (calc.ART == QLatin1String("B"))
            artB = true;
        else if (calc.ART == QLatin1String("F"))
            artF = true;
        slCalcT.Add(QString::number(calc.ID), std::move(calc));
    }
    endRead(query);
    lazyValues_.calcArtBF = {artB, artF};
}

const FastKeyList<TCalcTObj>& TdmFast::CalcTabellen()
{
    ensureCalcT();
    return slCalcT;
}

bool TdmFast::HatCalcArtB()
{
    ensureCalcT();
    // ensureCalcT has given calcArtBF a value or thrown, so it can be dereferenced here.
    return lazyValues_.calcArtBF->first;
}

bool TdmFast::HatCalcArtF()
{
    ensureCalcT();
    return lazyValues_.calcArtBF->second;
}

TZymMemTable& TdmFast::DruckvorlagenV()
{
    ensureRead(LazyTable::DruckV);
    return mDruckV;
}

TZymMemTable& TdmFast::WiedervorlageRegelnKind()
{
    ensureRead(LazyTable::WVUserK);
    return mWVUser_K;
}

// The first call after a load reads the whole table in order to count it.
bool TdmFast::HatWiedervorlageRegelnKind()
{
    return WiedervorlageRegelnKind().recordCount() > 0;
}

// Builds both lists as texts with semicolons: a district reads "12;Nord;", a municipality
// "40;Stadt;12;" with its LANDKREIS_ID as the third part. The ID strings beside them, such as
// "12;15;", are filled in the same loops and so keep the same order.
void TdmFast::loadLandkreiseKommunen()
{
    slLandkreis.clear();
    landkreisIds_.clear();
    QuyRunSQL(dt, QStringLiteral("SELECT ID,KURZ FROM VQ_ADR WHERE ART=\"C\" ORDER BY KURZ"));
    for (; !dt.eof(); dt.next()) {
        const QString id = text(dt, "ID");
        slLandkreis << id + u';' + text(dt, "KURZ") + u';';
        landkreisIds_ += id + u';';
    }
    dt.close();

    slBVKommune.clear();
    kommuneIds_.clear();
    QuyRunSQL(dt, QStringLiteral(
                      "SELECT ID,KURZ,LANDKREIS_ID FROM VQ_ADR WHERE ART=\"G\" ORDER BY KURZ"));
    for (; !dt.eof(); dt.next()) {
        const QString id = text(dt, "ID");
        slBVKommune << id + u';' + text(dt, "KURZ") + u';' +
                           QString::number(integer(dt, "LANDKREIS_ID")) + u';';
        kommuneIds_ += id + u';';
    }
    dt.close();
}

// Empties the records kept from before the load without reading new ones.
void TdmFast::clearLazyRecords()
{
    slKind.Clear();
    lastKind_ = TKindRecord();
    slEltern.Clear();
    lastEltern_ = TElternRecord();
    eb1Adresse_ = TAdressRecord();
    eb2Adresse_ = TAdressRecord();
}

// During a load the query is just closed, because committing here would end the transaction that
// load commits as a whole at its end. A read outside a load commits by itself and leaves no
// transaction open behind it.
void TdmFast::endRead(fb::Query& query)
{
    if (loading_)
        query.close();
    else
        QuyCloseQueryCommit(query);
}

int TdmFast::kitaFilter() const
{
    return db_.KitaFilter;
}

namespace {

// The QPointer turns null when the module is destroyed, so no caller gets a dangling pointer from
// here.
QPointer<TdmFast>& fastInstance()
{
    static QPointer<TdmFast> instance;
    return instance;
}

} // namespace

// The first call creates the module and with it runs the complete load. The application object
// owns the instance.
TdmFast* dmFast()
{
    return QuyModuleInstance(fastInstance(), [] {
        return new TdmFast(*Datenbank(), *dmPAR(), QCoreApplication::instance());
    });
}

// Null while there is no instance; for callers that must not set off a load.
TdmFast* dmFastIfCreated()
{
    return fastInstance();
}

// Calls LoadAll just for an existing instance, because a new one loads in its constructor and
// would otherwise read everything twice.
void LoadFastCache()
{
    if (TdmFast* loaded = fastInstance())
        loaded->LoadAll();
    else
        QuyModuleInstance(fastInstance(), [] {
            // Evaluated before the constructor starts, while there is still no instance, so
            // FastBundesland answers from the stored setting. The constructor needs this value as
            // the previous one.
            return new TdmFast(*Datenbank(), *dmPAR(), QCoreApplication::instance(),
                               FastBundesland());
        });
}

// Answers from the cache if there is one and otherwise from the stored setting, so that asking for
// this one value does not trigger the full load.
int FastBundesland()
{
    if (const TdmFast* fast = fastInstance())
        return fast->GetBundesland();
    return TdmFast::StoredBundesland(*dmPAR());
}

// Works without an instance in the same way, but needs the database as well for the stored path.
QString FastDruckvorlagenPfad()
{
    if (const TdmFast* fast = fastInstance())
        return fast->GetDruckvorlagenPfad();
    return TdmFast::StoredDruckvorlagenPfad(*dmPAR(), *Datenbank());
}
