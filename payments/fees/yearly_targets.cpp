#include "payments/fees/yearly_targets.h"

#include "base/dates/date_format.h"
#include "base/dates/program_date.h"
#include "base/db/db_error_report.h"
#include "base/db/db_exec.h"
#include "base/db/db_record_columns.h"
#include "base/db/db_transactions.h"
#include "base/developer_flag.h"
#include "base/errors.h"
#include "base/fb/error.h"
#include "base/message_boxes.h"
#include "database/datenbank.h"
#include "database/par_rows.h"
#include "framework/forms/form_sl.h"
#include "framework/forms/quy_tacho.h"
#include "services/cache/dm_fast.h"
#include "services/dm_ot.h"
#include "services/fees/dm_beitrag.h"

#include <QElapsedTimer>
#include <QStringList>
#include <vector>

namespace {

// The source id of household locks.
constexpr int kHouseholdLock = 3;

// Children committed together, since every commit waits for the disk; a run that stops keeps all
// children finished before it, committed or not.
constexpr int kChildrenPerCommit = 50;

// The start of one child's work in the run's transaction, so that a failed child is undone
// without the finished children that are not committed yet.
class ChildSavepoint
{
public:
    explicit ChildSavepoint(fb::Transaction& tr) : tr_(tr), mark_(&tr), undo_(&tr) {}

    void set() { QuyExecSQL(mark_, QStringLiteral("SAVEPOINT JAHRESSOLL_KIND")); }
    void undo() { QuyExecSQL(undo_, QStringLiteral("ROLLBACK TO SAVEPOINT JAHRESSOLL_KIND")); }
    // Undoes the child and commits the children before it; when the transaction cannot go on,
    // rolls everything back, and the next run does those children again.
    void undoAndKeepFinished()
    {
        try {
            undo();
            QuyCommitRetaining(&tr_);
        } catch (const fb::Error&) {
            QuyRollbackRetaining(&tr_);
        }
    }

private:
    fb::Transaction& tr_;
    fb::KeptQuery mark_;
    fb::KeptQuery undo_;
};

struct Child
{
    int ID = 0;
    QString KURZ;
    int KITA_ID = 0;
};

constexpr RecordColumn<Child> childColumns[] = {
    {"ID", &Child::ID},
    {"KURZ", &Child::KURZ},
    {"KITA_ID", &Child::KITA_ID},
};

int lockedHouseholds(fb::Query& query)
{
    QuyExecSQL(query, QStringLiteral("SELECT COUNT(*) FROM VQ_LOCK WHERE QUELLE_ID=:QUELLE_ID"),
               {{"QUELLE_ID", kHouseholdLock}});
    const int count = query.field(0).asInteger();
    query.close();
    return count;
}

std::vector<Child> children(fb::Query& query)
{
    // Restricted only while the database holds several institutions: in a database of one, a
    // child need not name it.
    const int kita = Datenbank()->KitaFilter;
    QuyExecSQL(query,
               QStringLiteral("SELECT ID,KURZ,KITA_ID FROM VQ_KIND") +
                   (kita != 0 ? QStringLiteral(" WHERE KITA_ID=:KITA_ID") : QString()) +
                   QStringLiteral(" ORDER BY KITA_ID,KURZ"),
               {{"KITA_ID", kita}});
    std::vector<Child> list;
    for (; !query.eof(); query.next())
        loadRecord(query, childColumns, list.emplace_back());
    query.close();
    return list;
}

QString progressCaption(const Child& child, const QElapsedTimer& clock)
{
    QString caption = QStringLiteral("Jahressoll Kita %1 %2")
                          .arg(child.KITA_ID, 4, 10, QLatin1Char('0'))
                          .arg(child.KURZ);
    if (QuyIsMeinComputer())
        caption += QStringLiteral(" %1 %2").arg(child.ID).arg(clock.elapsed());
    return caption;
}

} // namespace

bool CreateYearlyTargets(TdmBeitrag& beitrag, bool report, TDateTime bis)
{
    const TFastSettings& settings = dmFast()->Par();
    const TDateTime beginntAm = settings.BV_BEGINNTAM;
    dmOT()->CheckKommunalanteilBeginn(settings.BV_MITKOMMUNALANTEIL,
                                      settings.BV_MITKOMMUNALANTEIL_BEGINNTAM);
    fb::Transaction& tr = beitrag.trans();
    fb::Query& qu = beitrag.query();
    QStringList fehler;

    if (const int locked = lockedHouseholds(qu)) {
        QuyCommitRetaining(&tr);
        QuyInfoBox(QStringLiteral("Es sind %1 Elternhäuser durch andere Bearbeiter gesperrt.")
                       .arg(locked));
        return false;
    }

    bool cancelled = false;
    std::vector<Child> list;
    try {
        list = children(qu);
    } catch (const fb::Error&) {
        QuyRollbackRetaining(&tr);
        throw;
    }

    TQuyTacho tacho;
    QElapsedTimer clock;
    clock.start();
    tacho.StartRun(QStringLiteral("Jahressoll erstellen ..."), int(list.size()), true);
    bool done = false;
    try {
        ChildSavepoint savepoint(tr);
        int uncommitted = 0;
        for (const Child& child : list) {
            tacho.StepCaption(progressCaption(child, clock));
            if (tacho.Cancelled())
                break;
            try {
                savepoint.set();
                dmOT()->CreateKindJahressoll(beitrag.dataSet(), qu, bis, beginntAm, child.ID);
                if (++uncommitted == kChildrenPerCommit) {
                    QuyCommitRetaining(&tr);
                    uncommitted = 0;
                }
            } catch (const fb::Error& error) {
                savepoint.undoAndKeepFinished();
                QuyShowDbError(error, QStringLiteral("Jahressoll ") + child.KURZ);
                cancelled = true;
                break;
            } catch (const QuyException&) {
                // What the failed child wrote so far must not go in with the next one.
                savepoint.undo();
                fehler << QStringLiteral("Fehler bei %1 Kind %2")
                              .arg(dmFast()->GetKitaBez(child.KITA_ID), child.KURZ);
            } catch (...) {
                savepoint.undoAndKeepFinished();
                throw;
            }
        }
        cancelled = cancelled || tacho.Cancelled();

        // A cancelled run keeps its finished children but is not recorded.
        if (!cancelled)
            ParRows(tr).write(QStringLiteral("BV_JAHRESSOLL_%1").arg(bis.toQDate().year()),
                              QuyDateTimeToStr(QuyNow()));
        QuyCommitRetaining(&tr);
        done = !cancelled;
    } catch (...) {
        QuyRollbackRetaining(&tr);
        tacho.Finish(false);
        throw;
    }

    if (!fehler.isEmpty())
        d_FormSL()->ShowList(fehler, QStringLiteral("Fehler bei der Jahressollstellung"));
    tacho.Finish(report);
    return done;
}
