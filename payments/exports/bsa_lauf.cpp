/*
 * Prints the protocol of one run of incoming payments: a block of labelled header values, then a
 * numbered table with one line per position. PrintRun copies the header into a struct and closes
 * the query before the same query fetches the positions. The tab stops are set anew for each part,
 * and every printed line starts with a tab to reach its first stop. Nothing is kept between calls,
 * and the result is true in every case.
 */
#include "payments/exports/bsa_lauf.h"

#include "base/currency.h"
#include "base/dates/date_format.h"
#include "base/dates/date_text.h"
#include "base/db/db_exec.h"
#include "base/db/db_record_columns.h"
#include "base/db/db_transactions.h"
#include "base/instances.h"
#include "base/text/number_format.h"
#include "database/datenbank.h"
#include "framework/report/report_routines.h"
#include "payments/exports/run_protocol.h"

#include <QCoreApplication>
#include <QPointer>

namespace {

struct BsaKopf
{
    QString BEZ;
    QString BELEGNUM;
    TDateTime BELEGDAT;
    QString DTAART;
    TDateTime VON;
    Currency SUMME;
};

// The names are the column names of the header statement in PrintRun; a column added to one has to
// be added to the other.
constexpr RecordColumn<BsaKopf> kBsaKopf[] = {
    {"BEZ", &BsaKopf::BEZ},           {"BELEGNUM", &BsaKopf::BELEGNUM},
    {"BELEGDAT", &BsaKopf::BELEGDAT}, {"DTAART", &BsaKopf::DTAART},
    {"VON", &BsaKopf::VON},           {"SUMME", &BsaKopf::SUMME},
};

struct BsaZeile
{
    QString BVAKTENZ;
    QString KIND_KURZ;
    TDateTime DATUM;
    Currency BETRAG;
    QString ART;
};

// The position statement delivers more columns than these five. KIND_KURZ exists only through its
// alias there, which keeps the child's KURZ apart from the payer's.
constexpr RecordColumn<BsaZeile> kBsaZeile[] = {
    {"BVAKTENZ", &BsaZeile::BVAKTENZ}, {"KIND_KURZ", &BsaZeile::KIND_KURZ},
    {"DATUM", &BsaZeile::DATUM},       {"BETRAG", &BsaZeile::BETRAG},
    {"ART", &BsaZeile::ART},
};

// Gives the complete line with its tabs. A run kind other than J and E gives an empty text, on
// which PrintRun leaves the line out instead of printing a label without a value.
QString zahlungseingang(const QString& dtaArt)
{
    if (dtaArt == u"J")
        return QStringLiteral("\tZahlungseingang\tBSA - Jugendamt");
    if (dtaArt == u"E")
        return QStringLiteral("\tZahlungseingang\tBSA - Eltern");
    return {};
}

} // namespace

TdmBSALauf::TdmBSALauf(QObject* owner) : QObject(owner), qu(&tr)
{
    QuySetDatabaseAndTransaction(this, &tr, &Datenbank()->dbMandant, -1);
}

TdmBSALauf::~TdmBSALauf() = default;

bool TdmBSALauf::PrintRun(int dtaId, ReportCanvas* report)
{
    BsaKopf kopf;
    QuyExecSQL(qu,
               QStringLiteral("SELECT BEZ, BELEGNUM, BELEGDAT, DTAART, VON, SUMME FROM VQ_DTA "
                              "WHERE ID = :ID"),
               {{"ID", dtaId}});
    // Without a header row kopf keeps its defaults, and the header block is still printed from
    // them.
    if (!qu.eof())
        loadRecord(qu, kBsaKopf, kopf);
    qu.close();

    QuyRPPrintThreeColumns(report, kopf.BEZ, true, 10);
    report->clearTabs();
    // Two stops for the header block, the label and its value; the lines below match them with one
    // tab before each.
    RunProtocolStop(report, TabAlign::Left, 70);
    RunProtocolStop(report, TabAlign::Left, 70);
    RunProtocolLine(report, QStringLiteral("\tBelegnummer:\t") + kopf.BELEGNUM);
    RunProtocolLine(report, QStringLiteral("\tBelegdatum:\t") + QuyDateTextOrEmpty(kopf.BELEGDAT));
    if (const QString eingang = zahlungseingang(kopf.DTAART); !eingang.isEmpty())
        RunProtocolLine(report, eingang);
    RunProtocolLine(report, QStringLiteral("\tMonat:\t") + QuyMonthYearText(kopf.VON));
    RunProtocolLine(report, QStringLiteral("\tSumme:\t") + QuyFormatN(kopf.SUMME));
    report->newLine();

    // Child and contribution kind hang on the position only through BEILISX: from there one join
    // leads to the child, and a chain over BEILIS and BEITAB leads to BEITRAG with ART. All are
    // left joins, so a position with a broken link is still listed, and so still counted, with
    // those columns null.
    QuyExecSQL(qu,
               QStringLiteral("SELECT K.BVAKTENZ, K.KURZ AS KIND_KURZ, D.DATUM, D.BETRAG, "
                              "D.POSART, A.KURZ AS ZAHLER_KURZ, T.BEITRAG, T.UNGEKUERZT, B.ART "
                              "FROM VQ_DTAX D "
                              "LEFT JOIN VQ_BEILISX X ON X.ID = D.BEILISX_ID "
                              "LEFT JOIN VQ_BEILIS L ON L.ID = X.BEILIS_ID "
                              "LEFT JOIN VQ_BEITAB T ON T.ID = L.BEITAB_ID "
                              "LEFT JOIN VQ_BEITRAG B ON B.ID = T.BEITRAG_ID "
                              "LEFT JOIN VQ_KIND K ON K.ID = X.KIND_ID "
                              "LEFT JOIN VQ_ADR A ON A.ID = D.ZAHLER_ID "
                              "WHERE D.DTA_ID = :DTA_ID "
                              "ORDER BY K.BVAKTENZ, K.KURZ, D.POSART"),
               {{"DTA_ID", dtaId}});
    // The shade belongs to the stops, so the same five columns are set twice: shade 10 for the
    // caption line, 0 for the rows. 70 is the sum of the fixed widths 10, 20, 20 and 20; the
    // child's column takes the rest.
    const auto stops = [report](int shade) {
        report->clearTabs();
        RunProtocolStop(report, TabAlign::Center, 10, 5, shade);
        RunProtocolStop(report, TabAlign::Left, RunProtocolRest(report, 70), 5, shade);
        RunProtocolStop(report, TabAlign::Center, 20, 5, shade);
        RunProtocolStop(report, TabAlign::Left, 20, 5, shade);
        RunProtocolStop(report, TabAlign::Right, 20, 5, shade);
    };
    stops(10);
    // Two tabs at the start leave the number column without a caption.
    RunProtocolLine(report, QStringLiteral("\t\tKind\tMonat\tBeitragsart\tBetrag"));
    stops(0);
    // The number is the place in the sorted list, starting at 1, not a stored value; it changes
    // when the sort order does.
    for (int nummer = 1; !qu.eof(); qu.next(), ++nummer) {
        BsaZeile z;
        loadRecord(qu, kBsaZeile, z);
        RunProtocolLine(report, u'\t' + QString::number(nummer) + u'\t' + z.BVAKTENZ +
                                    QStringLiteral(" - ") + z.KIND_KURZ + u'\t' +
                                    QuyMonthYearText(z.DATUM) + u'\t' + z.ART + u'\t' +
                                    QuyFormatN(z.BETRAG));
    }
    qu.close();
    return true;
}

TdmBSALauf* dmBSALauf()
{
    static QPointer<TdmBSALauf> instance;
    return QuyModuleInstance(instance, [] { return new TdmBSALauf(QCoreApplication::instance()); });
}
