// The bulk actions of the cash-book window: deleting the open entries of one voucher or since a
// day after the user saw them listed, and the cash closing.

#include "base/dates/date_format.h"
#include "base/dates/program_date.h"
#include "base/db/db_exec.h"
#include "base/db/db_params.h"
#include "base/db/db_records.h"
#include "base/db/db_transactions.h"
#include "base/message_boxes.h"
#include "cashbook/entries/am_qiv_kassenbuch_2012.h"
#include "framework/forms/am_eingabe_datum.h"
#include "framework/forms/am_frage_select.h"
#include "services/dm_recht.h"
#include "services/tables/qiv_ea_rows.h"
#include "services/tables/qiv_rows.h"

namespace {

// Serves the count of closed entries, whose text names KONTO, ABSCHLUSS and whatever parameter the
// caller's condition brings along.
void bindParams(fb::Query& query, const Tam_FrageSelect::Params& params)
{
    for (const auto& [name, value] : params)
        query.param(name).setValue(value);
}

} // namespace

// Uses one condition for three steps: looking for closed entries, listing the open ones in the
// question, deleting these on consent. The condition is appended behind an AND without brackets,
// so one containing OR must bring its own. Its parameters come in params; the names KONTO and
// ABSCHLUSS are taken here.
void Tam_qivKassenbuch_2012::deleteAfterQuestion(const QString& frage, const QString& columns,
                                                 const QString& condition,
                                                 Tam_FrageSelect::Params params)
{
    params.append({QStringLiteral("KONTO"), fb::Value(kontoId_)});
    params.append({QStringLiteral("ABSCHLUSS"), fb::Value(kassenabschluss_.datePart())});
    const QString where = QStringLiteral("QIV_ID=:KONTO AND ") + condition;
    // Closed entries cannot be deleted one by one either: they stay, and the question says so.
    QString text = frage;
    if (kassenabschluss_.value() > 0) {
        QuySetSQL(qu, QStringLiteral("SELECT COUNT(*) FROM VQ_QIVEA WHERE ") + where +
                          QStringLiteral(" AND DATUM<=:ABSCHLUSS"));
        bindParams(qu, params);
        QuyExecQuery(qu);
        const bool geschlossene = !qu.eof() && qu.field(0).asInteger() > 0;
        qu.close();
        if (geschlossene)
            text += QStringLiteral("\r(Umsätze bis zum Kassenabschluss am ") +
                    QuyDateToStr(kassenabschluss_) + QStringLiteral(" bleiben erhalten.)");
    }
    // List and delete share this text and the same parameters; keep it so, or the delete would
    // follow another rule than the list the user agreed to. An entry without DATUM fulfils neither
    // this comparison nor the one of the count.
    const QString offen = where + QStringLiteral(" AND DATUM>:ABSCHLUSS");
    if (!am_FrageSelect()->Execute(text,
                                   QStringLiteral("SELECT ") + columns +
                                       QStringLiteral(" FROM VQ_QIVEA WHERE ") + offen +
                                       QStringLiteral(" ORDER BY DATUM, ID"),
                                   params))
        return;
    // Read before the delete and handed to the reload afterwards; it may by then be the id of a
    // deleted row.
    const int id = currentId();
    QivEARows(Tr).removeWhere(offen, params);
    QuyCommitRetaining(&Tr);
    loadAndLocate(id);
}

// Searches the whole account, not just what the window's filter shows, so the question can list
// entries that are not in the grid.
void Tam_qivKassenbuch_2012::ax_DelBelegExecute()
{
    if (currentId() == 0)
        return;
    const QString beleg = QuyFieldText(dt, QStringLiteral("BELEG"));
    const QString frage = QStringLiteral("Wollen Sie die folgenden Umsätze mit dem Beleg ") +
                          beleg + QStringLiteral(" löschen?");
    const QString columns = QStringLiteral("DATUM, BETRAG, BELEG, KURZ, BEZ");
    // An empty voucher is stored as NULL.
    if (beleg.trimmed().isEmpty())
        deleteAfterQuestion(frage, columns, QStringLiteral("BELEG IS NULL"), {});
    else
        deleteAfterQuestion(frage, columns, QStringLiteral("BELEG=:BELEG"),
                            {{QStringLiteral("BELEG"), fb::Value(beleg)}});
}

void Tam_qivKassenbuch_2012::ax_DelSeitStichtagExecute()
{
    // Starts at the current entry's day, or at the first of this month without one. With 14
    // January here and a closing on 31 January, both bounds apply and only entries dated after the
    // 31st are listed.
    const TDateTime ab = currentId() != 0
                             ? dt.fieldByName(QStringLiteral("DATUM")).asDateTime().datePart()
                             : QuyThisMonthStart();
    deleteAfterQuestion(QStringLiteral("Wollen Sie die folgenden Umsätze seit dem ") +
                            QuyDateToStr(ab) + QStringLiteral(" löschen?"),
                        QStringLiteral("DATUM, BETRAG, KURZ, BEZ"), QStringLiteral("DATUM>=:AB"),
                        {{QStringLiteral("AB"), fb::Value(ab)}});
}

void Tam_qivKassenbuch_2012::ax_KassenabschlussExecute()
{
    // The action is always enabled, so a viewer of another user's account is stopped here.
    if (!dmRecht()->CheckKassenbuch(kontoId_, true))
        return;
    // Proposes the last day of the previous month: on 14 May, 1 May minus one day gives 30 April.
    TDateTime datum = QuyThisMonthStart() - 1;
    if (!am_EingabeDatum()->Execute(ax_Kassenabschluss->toolTip(), datum))
        return;
    datum = datum.datePart();
    // A closing can only move forward. After one on 30 April, that day and earlier ones are
    // refused and 1 May is the first accepted; today is the latest.
    if (datum <= kassenabschluss_) {
        QuyInfoBox(QStringLiteral("Der letzte Kassenabschluss war am %1")
                       .arg(QuyDateToStr(kassenabschluss_)));
        return;
    }
    if (datum > QuyToday()) {
        QuyInfoBox(QStringLiteral("Ein Kassenabschluss in der Zukunft ist nicht sinnvoll."));
        return;
    }
    QivRows(Tr).setKassenabschluss(kontoId_, datum);
    QuyCommitRetaining(&Tr);
    // Nothing here sets kassenabschluss_ itself; the account is shown again once the new date is
    // committed.
    ShowKonto(kontoId_);
}
