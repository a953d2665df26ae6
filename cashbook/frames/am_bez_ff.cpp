/*
 * Edits the labels of the free fields, each stored as a settings value of its own. The constructor
 * builds one edit per slot of ed_FF; ExecuteAdr chooses the settings prefix, loads the labels,
 * shows the form modally and writes them back on OK. The one instance is reused, so each call has
 * to set prefix, texts and edits afresh.
 */
#include "cashbook/frames/am_bez_ff.h"

#include "base/db/db_transactions.h"
#include "framework/forms/form_instance.h"
#include "services/cache/dm_fast.h"
#include "services/dm_ot.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

Tam_Bez_FF::Tam_Bez_FF(QWidget* owner) : Td_FormFIB(owner)
{
    setObjectName(QStringLiteral("am_Bez_FF"));
    setWindowTitle(QStringLiteral("Bezeichnung Freie Felder"));
    auto* layout = new QVBoxLayout(ClientArea());
    lb_Info = new QLabel(ClientArea());
    lb_Info->setObjectName(QStringLiteral("lb_Info"));
    lb_Info->setWordWrap(true);
    layout->addWidget(lb_Info);
    for (int i = 0; i < int(ed_FF.size()); ++i) {
        const QString number = QStringLiteral("%1").arg(i + 1, 2, 10, QLatin1Char('0'));
        auto* box = new QGroupBox(QStringLiteral("Freies Feld ") + number, ClientArea());
        box->setObjectName(QStringLiteral("gb_FF_") + number);
        ed_FF[i] = new QLineEdit(box);
        ed_FF[i]->setObjectName(QStringLiteral("ed_FF_") + number);
        (new QVBoxLayout(box))->addWidget(ed_FF[i]);
        layout->addWidget(box);
    }
    EnsureCreated();
}

// Index 0 with the prefix ADR_BEZ_FF_ gives ADR_BEZ_FF_01. prefix_ must be set before, and a
// change to the two-digit padding would lose the labels already stored.
QString Tam_Bez_FF::parName(int index) const
{
    return prefix_ + QStringLiteral("%1").arg(index + 1, 2, 10, QLatin1Char('0'));
}

bool Tam_Bez_FF::ExecuteAdr()
{
    prefix_ = QStringLiteral("ADR_BEZ_FF_");
    setWindowTitle(QStringLiteral("Bezeichnung Freie Felder für Adressen"));
    lb_Info->setText(
        QStringLiteral("nur Felder mit einer Bezeichnung werden auf der Adresskarte angezeigt."));
    for (int i = 0; i < int(ed_FF.size()); ++i) {
        QString value;
        dmOT()->GetPar(*qu, parName(i), value, QString());
        ed_FF[i]->setText(value);
    }
    if (ShowModal() != ModalResult::OK) {
        // Loading the labels may have started the transaction, so cancelling ends it if it is
        // active.
        if (Tr.active())
            EndTransaction(fb::Transaction::EndAction::Rollback);
        return false;
    }
    // Writes every field, changed or not; an emptied edit stores an empty label.
    for (int i = 0; i < int(ed_FF.size()); ++i)
        dmOT()->SetPar(*qu, parName(i), ed_FF[i]->text());
    EndTransaction(fb::Transaction::EndAction::Commit);
    // Reloaded after the commit, so the cache is read when the new labels are already stored.
    dmFast()->LoadAll();
    return true;
}

Tam_Bez_FF* am_Bez_FF()
{
    static TQuyInstance<Tam_Bez_FF> instance;
    return instance.Get();
}
