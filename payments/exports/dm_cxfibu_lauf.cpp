/*
 * Prints the bookings of a stored run as a CX-FiBu protocol. PrintRun fills the run record from
 * the header and the institution's values, collects the bookings in one of two ways and closes the
 * query before it prints. Each booking is turned into a header and a part record, and the printed
 * columns are cut out of these records by position, so the protocol shows what the records hold.
 * The amount is the exception and comes from the booking itself.
 */
#include "payments/exports/dm_cxfibu_lauf.h"

#include "base/dates/date_text.h"
#include "base/db/db_exec.h"
#include "base/db/db_transactions.h"
#include "base/instances.h"
#include "base/internal_error.h"
#include "base/text/number_format.h"
#include "database/datenbank.h"
#include "framework/report/report_canvas.h"
#include "payments/exports/cxfibu_record.h"
#include "payments/exports/run_protocol.h"
#include "services/cache/dm_fast.h"
#include "services/resolvers/variables.h"
#include "services/tables/dta_rows.h"

#include <QCoreApplication>
#include <QPointer>
#include <vector>

TdmCXFiBuLauf::TdmCXFiBuLauf(QObject* owner) : QObject(owner), qu(&tr), dt(&tr)
{
    // Both queries share tr, which the class declares before them so that it exists when they are
    // built.
    QuySetDatabaseAndTransaction(this, &tr, &Datenbank()->dbMandant, -1);
}

TdmCXFiBuLauf::~TdmCXFiBuLauf() = default;

bool TdmCXFiBuLauf::PrintRun(int dtaId, ReportCanvas* report)
{
    const TDtaKopf kopf = DtaRows(tr).read(dtaId);
    // An ID of 0 means that no header was found; nothing has been printed at this point.
    if (kopf.ID == 0)
        return false;
    TCXFiBuRecord r;
    r.EinrichtungId = kopf.EINREICHER_ID;
    r.Bis = kopf.BIS;
    r.Datum = kopf.DATUM;
    r.Variante = kopf.CXFIBU_FUERKUNDE;
    r.DtaId = dtaId;
    GetKitaV(qu, r.EinrichtungId, r.Dir, 12001);
    // Makes sure of the closing slash, so a file name can be appended directly: "export" becomes
    // "export/", while "export/" stays as it is.
    if (!r.Dir.endsWith(u'/'))
        r.Dir += u'/';
    r.Firmennummer = GetKitaVInt(qu, r.EinrichtungId, 0, 12002);
    GetKitaV(qu, r.EinrichtungId, r.Belegnummer, 12003);
    r.Kontonummer = GetKitaVInt(qu, r.EinrichtungId, 0, 12004);
    r.Kostenstelle = GetKitaVInt(qu, r.EinrichtungId, 0, 12005);
    GetKitaV(qu, r.EinrichtungId, r.Kostentraeger, 12006);

    std::vector<TCXFiBuBuchung> buchungen;
    // Variant 1 books each run line on the child's account, and the text is made of the kind of
    // position, two blanks and the month. Any other value books the rows of VQ_DTAY on the payer's
    // account with their stored text.
    if (r.Variante == 1) {
        // The condition on the amount drops lines without an amount too, because a comparison with
        // null is not true in SQL. The line ID comes last in the order, so equal lines keep a
        // fixed sequence.
        QuyExecSQL(dt,
                   QStringLiteral("SELECT K.BVAKTENZ, D.BETRAG, D.POSART, D.DATUM FROM VQ_DTAX D "
                                  "LEFT JOIN VQ_BEILISX X ON X.ID = D.BEILISX_ID "
                                  "LEFT JOIN VQ_KIND K ON K.ID = X.KIND_ID "
                                  "WHERE D.DTA_ID = :ID AND D.BETRAG <> 0 "
                                  "ORDER BY K.BVAKTENZ, D.DATUM, D.POSART, D.ID"),
                   {{"ID", dtaId}});
        for (; !dt.eof(); dt.next())
            buchungen.push_back({dt.field(0).asString(), dt.field(1).asCurrency(),
                                 dmFast()->GetPosArtBez(dt.field(2).asString().trimmed()) +
                                     QStringLiteral("  ") +
                                     QuyMonthYearText(dt.field(3).asDateTime())});
    } else {
        QuyExecSQL(dt,
                   QStringLiteral("SELECT A.BVAKTENZ, Y.BETRAG, Y.VZWECK1 FROM VQ_DTAY Y "
                                  "LEFT JOIN VQ_ADR A ON A.ID = Y.ZAHLER_ID WHERE Y.DTA_ID = :ID "
                                  "ORDER BY A.BVAKTENZ, Y.ID"),
                   {{"ID", dtaId}});
        for (; !dt.eof(); dt.next())
            buchungen.push_back(
                {dt.field(0).asString(), dt.field(1).asCurrency(), dt.field(2).asString()});
    }
    dt.close();

    // From here on the tab level has to be given back on each way out, which is why the loop
    // stands in a try block.
    report->pushTabs();
    const auto stops = [report] {
        report->clearTabs();
        RunProtocolStop(report, TabAlign::Left, 30);
        RunProtocolStop(report, TabAlign::Right, 60);
        RunProtocolStop(report, TabAlign::Left, 50);
    };
    stops();
    bool first = true;
    try {
        for (const TCXFiBuBuchung& b : buchungen) {
            RunProtocolPageTest(report);
            // Both records are built and measured before anything of this booking is printed. A
            // value that does not fit therefore ends the protocol ahead of its line, and the
            // bookings before it stay printed.
            const QString kopfsatz = cxfibu::HeaderRecord(r, b);
            const QString teilsatz = cxfibu::PartRecord(r, b);
            // The length counts characters, not bytes, so an umlaut is one. The positions used
            // below are right only for a record of full width.
            if (kopfsatz.size() != cxfibu::RecordWidth)
                QuyRaiseInternalError(QStringLiteral("dm_CXFiBu"),
                                      QStringLiteral("CX-FiBu Der Kopfsatz ist nicht 368 Zeichen "
                                                     "lang, sondern ") +
                                          QString::number(kopfsatz.size()));
            if (teilsatz.size() != cxfibu::RecordWidth)
                QuyRaiseInternalError(QStringLiteral("dm_CXFiBu"),
                                      QStringLiteral("CX-FiBu Der Teilsatz ist nicht 368 Zeichen "
                                                     "lang, sondern ") +
                                          QString::number(teilsatz.size()));
            // Positions count from 1 as in a record description, while mid() counts from 0:
            // head(4, 4) reads the characters at index 3 to 6.
            const auto head = [&kopfsatz](int position, int width) {
                return kopfsatz.mid(position - 1, width);
            };
            const auto part = [&teilsatz](int position, int width) {
                return teilsatz.mid(position - 1, width);
            };
            // The title block is printed once, with the values of the first booking's records. It
            // waits for the first booking so that a run without bookings prints nothing.
            if (first) {
                RunProtocolTitle(report, QStringLiteral("CX-FiBu für ") + QuyMonthYearText(r.Bis),
                                 kopf.BEZ, kopf.SUMME);
                report->pushTabs();
                report->clearTabs();
                RunProtocolStop(report, TabAlign::Left, 30);
                RunProtocolStop(report, TabAlign::Left, 30);
                // The labels are plain char literals with umlauts, hence the conversion from
                // UTF-8.
                for (const auto& [label, value] : {std::pair{"\tFirmennummer\t", head(4, 4)},
                                                   std::pair{"\tBelegnummer \t", head(8, 8)},
                                                   std::pair{"\tBelegdatum  \t", head(16, 6)},
                                                   std::pair{"\tKonto       \t", part(4, 6)},
                                                   std::pair{"\tKostenart   \t", part(30, 6)},
                                                   std::pair{"\tKostenstelle\t", part(36, 6)},
                                                   std::pair{"\tKostenträger\t", part(66, 18)},
                                                   std::pair{"\tKostenträgerart\t", part(165, 4)}})
                    RunProtocolLine(report, QString::fromUtf8(label) + value);
                report->popTabs();
                report->newLine();
                RunProtocolLine(report,
                                QStringLiteral("\tDebitorennummer\tBetrag   \tBezeichnung"));
                report->newLine();
                first = false;
            }
            // The amount comes from the booking: the field's form of a refund ("…-725") reads
            // as no number.
            RunProtocolLine(report, u'\t' + head(30, 6) + u'\t' + QuyFormatN(b.Betrag) + u' ' +
                                        head(54, 6).trimmed() + u'\t' + part(135, 30));
        }
    } catch (...) {
        // Gives back the tab level pushed before the loop and passes the error on unchanged.
        report->popTabs();
        throw;
    }
    report->popTabs();
    // Still true here means that the loop never ran, so the result tells whether a booking was
    // printed.
    return !first;
}

TdmCXFiBuLauf* dmCXFiBuLauf()
{
    // Becomes null when the application object deletes the module it owns, so it cannot dangle.
    static QPointer<TdmCXFiBuLauf> instance;
    return QuyModuleInstance(instance,
                             [] { return new TdmCXFiBuLauf(QCoreApplication::instance()); });
}
