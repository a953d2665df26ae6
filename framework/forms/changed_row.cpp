/*
 * Handles a save that met a changed row; the rollback comes before the question, so the
 * transaction's work is not held while the user decides and is undone even on No.
 */
#include "framework/forms/changed_row.h"

#include "base/db/db_transactions.h"
#include "base/fb/error.h"
#include "base/message_boxes.h"

#include <QWidget>

void QuyOfferReloadOfChangedRow(const fb::RowChangedError& error, fb::Transaction& transaction,
                                QWidget* form, const std::function<void()>& cancel,
                                const std::function<bool()>& reload)
{
    QuyRollbackRetaining(&transaction);
    if (!QuyAskYesNo(error.message() +
                     QStringLiteral("\rSoll er neu geladen werden? Ihre Eingaben in diesem "
                                    "Fenster gehen dabei verloren.")))
        return;
    cancel();
    if (!reload()) {
        QuyInfoBox(QStringLiteral("Der Datensatz wurde an einem anderen Arbeitsplatz gelöscht."));
        // Queued, so the form closes after the running handler has returned to the event loop.
        QMetaObject::invokeMethod(form, &QWidget::close, Qt::QueuedConnection);
    }
}
