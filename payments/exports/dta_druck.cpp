/*
 * Prints the protocol of one run through the module that belongs to the configured bookkeeping
 * system. Execute keeps the run's ID and shows the dialog, BeforePrint chooses paper and font, and
 * PrintBody hands ID and canvas to the module. The Infoma codes have a branch of their own, while
 * the other systems are found in a table. The system code is not kept in the dialog but asked for
 * in each of these steps.
 */
#include "payments/exports/dta_druck.h"

#include "base/instances.h"
#include "framework/report/report_canvas.h"
#include "framework/report/report_routines.h"
#include "payments/exports/agenda_lauf.h"
#include "payments/exports/bsa_lauf.h"
#include "payments/exports/dm_allforone_lauf.h"
#include "payments/exports/dm_cxfibu_lauf.h"
#include "payments/exports/dm_datev_lauf.h"
#include "payments/exports/dm_diamant_lauf.h"
#include "payments/exports/dm_infoma_lauf.h"
#include "payments/exports/dm_micos_lauf.h"
#include "payments/exports/dm_mps_btsn.h"
#include "payments/exports/dm_vaxo_csv_lauf.h"
#include "services/cache/dm_fast.h"

#include <QCheckBox>
#include <QPointer>
#include <QVBoxLayout>

namespace {

// System codes of ZBVFIBU (TdmFast::FinanzwesenCodeOf).
enum Finanzwesen
{
    // The values are stored in the settings and must not be renumbered. A new system needs a value
    // here and an entry in kRunProtocols, otherwise PrintBody ends with its message.
    MICOS = 2,
    INFOMA = 3,
    INFOMA_810 = 4,
    BSA = 5,
    VAXO_CSV = 6,
    CX_FIBU = 7,
    AGENDA = 8,
    ALL_FOR_ONE = 9,
    DATEV = 10,
    INFOMA_9200 = 11,
    MPS_BTSN = 12,
    DIAMANT = 15,
};

struct RunProtocol
{
    int code;
    // A plain function pointer, so the lambdas in the table cannot capture anything. The module is
    // fetched inside the lambda, so building the table creates none of them.
    bool (*print)(int dtaId, ReportCanvas* report);
};

// The systems whose run module prints a protocol.
const RunProtocol kRunProtocols[] = {
    {MICOS, [](int id, ReportCanvas* report) { return dmMicoslauf()->PrintRun(id, report); }},
    {BSA, [](int id, ReportCanvas* report) { return dmBSALauf()->PrintRun(id, report); }},
    {VAXO_CSV, [](int id, ReportCanvas* report) { return dmVaxoCSVlauf()->PrintRun(id, report); }},
    {CX_FIBU, [](int id, ReportCanvas* report) { return dmCXFiBuLauf()->PrintRun(id, report); }},
    {AGENDA, [](int id, ReportCanvas* report) { return dmAgendaLauf()->PrintRun(id, report); }},
    {ALL_FOR_ONE,
     [](int id, ReportCanvas* report) { return dmAllForOneLauf()->PrintRun(id, report); }},
    {DATEV, [](int id, ReportCanvas* report) { return dmDatevLauf()->PrintRun(id, report); }},
    {DIAMANT, [](int id, ReportCanvas* report) { return dmDiamantLauf()->PrintRun(id, report); }},
    {MPS_BTSN, [](int id, ReportCanvas* report) { return dmMPS_BTSN()->PrintRun(id, report); }},
};

int finanzwesen()
{
    return dmFast()->Par().FinanzwesenCode;
}

} // namespace

Tam_DTADruck::Tam_DTADruck(QWidget* owner)
    : Td_DruckText(owner),
      cx_MitInfomaFeldnummern(new QCheckBox(QStringLiteral("mit Infoma Feldnummern"), this))
{
    setObjectName(QStringLiteral("am_DTADruck"));
    cx_MitInfomaFeldnummern->setObjectName(QStringLiteral("cx_MitInfomaFeldnummern"));
    // The box goes above the content of the base dialog. With a different kind of layout the cast
    // gives null and the box is not placed in it.
    if (auto* box = qobject_cast<QVBoxLayout*>(layout()))
        box->insertWidget(0, cx_MitInfomaFeldnummern);
}

Tam_DTADruck::~Tam_DTADruck() = default;

bool Tam_DTADruck::Execute(int dtaId)
{
    // Has to be set before the dialog runs, as PrintBody takes the run from here.
    dtaId_ = dtaId;
    EnsureCreated();
    const int code = finanzwesen();
    cx_MitInfomaFeldnummern->setVisible(code == INFOMA || code == INFOMA_810);
    // With VAXO_CSV the caption also carries the run's voucher number; the other systems show
    // their name only.
    return Td_DruckText::Execute(code == VAXO_CSV ? dmVaxoCSVlauf()->FormatName(dtaId)
                                                  : dmFast()->GetFinanzwesenBez());
}

void Tam_DTADruck::BeforePrint(ReportCanvas* report)
{
    Td_DruckText::BeforePrint(report);
    switch (finanzwesen()) {
    case MICOS:
        QuyRPPortrait(report);
        break;
    case INFOMA:
    case INFOMA_810:
    case ALL_FOR_ONE:
    case DATEV:
    case INFOMA_9200:
    case MPS_BTSN:
        QuyRPLandscape(report);
        break;
    // BSA, VAXO_CSV, CX_FIBU, AGENDA and DIAMANT arrive here and keep the orientation set before.
    default:
        break;
    }
    report->setFontName(QStringLiteral("Arial"));
    report->setFontSize(10);
}

void Tam_DTADruck::PrintBody(ReportCanvas* report)
{
    Td_DruckText::PrintBody(report);
    const int code = finanzwesen();
    if (code == MICOS) {
        // The larger font is meant for this heading alone; popFont brings back the font for the
        // protocol below.
        report->pushFont();
        report->setFontName(QStringLiteral("Arial"));
        report->setFontSize(16);
        report->adjustLine();
        report->print(QStringLiteral("MICOS-Lauf ") + QString::number(dtaId_));
        report->newLine();
        report->popFont();
    }
    // These codes have no entry in the table, because this PrintRun takes a third argument and
    // does not fit its function pointer. Without the return they would run on to the message at
    // the end.
    if (code == INFOMA || code == INFOMA_810 || code == INFOMA_9200) {
        dmInfomaLauf()->PrintRun(dtaId_, report,
                                 code == INFOMA && cx_MitInfomaFeldnummern->isChecked());
        return;
    }
    for (const RunProtocol& protocol : kRunProtocols)
        if (protocol.code == code) {
            protocol.print(dtaId_, report);
            return;
        }
    // Reached when no entry has the configured code, for example 13.
    report->print(
        QStringLiteral("Das Finanzwesen ist in den globalen Parametern BV nicht zugeordnet."));
    report->newLine();
}

Tam_DTADruck* am_DTADruck()
{
    static QPointer<Tam_DTADruck> instance;
    return QuyModuleInstance(instance, [] { return new Tam_DTADruck; });
}
