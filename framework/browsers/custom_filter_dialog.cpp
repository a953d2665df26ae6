/*
 * Builds the dialog for a condition on one grid column and converts between its controls and a
 * QuyCustomFilter. SetFilter shows an existing filter, and Filter reads the controls back. Both
 * rely on the item data of the operator lists, which holds the operator's number, or -1 for "no
 * second condition". A change of operator enables or disables the value field beside it.
 */
#include "framework/browsers/custom_filter_dialog.h"

#include "base/ui/qt_edge.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// The two operators for empty and not empty compare with nothing, and -1 is the blank entry of the
// second list; all three leave the value field disabled.
bool needsValue(int op)
{
    return op >= 0 && op != int(QuyFilterOperator::Leer) && op != int(QuyFilterOperator::NichtLeer);
}

// The position of a text is stored as its operator number, so QuyFilterOperatorTexts must keep the
// order of the QuyFilterOperator values. The blank entry with -1 shifts the list index by one,
// which is why callers go by the data and not the index.
QComboBox* operatorCombo(QWidget* parent, const char* name, bool withNone)
{
    auto* combo = new QComboBox(parent);
    combo->setObjectName(QLatin1String(name));
    if (withNone)
        combo->addItem(QString(), -1);
    const QStringList texts = QuyFilterOperatorTexts();
    for (int i = 0; i < texts.size(); ++i)
        combo->addItem(texts.at(i), i);
    return combo;
}

QLineEdit* valueEdit(QWidget* parent, const char* name)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    return edit;
}

} // namespace

TQuyCustomFilterDialog::TQuyCustomFilterDialog(const QString& columnCaption, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("am_BenutzerdefinierterFilter"));
    setWindowTitle(QStringLiteral("Benutzerdefinierter Filter"));
    cb_Op1 = operatorCombo(this, "cb_Op1", false);
    ed_Wert1 = valueEdit(this, "ed_Wert1");
    rb_Und = new QRadioButton(QStringLiteral("und"), this);
    rb_Und->setObjectName(QStringLiteral("rb_Und"));
    rb_Und->setChecked(true);
    rb_Oder = new QRadioButton(QStringLiteral("oder"), this);
    rb_Oder->setObjectName(QStringLiteral("rb_Oder"));
    cb_Op2 = operatorCombo(this, "cb_Op2", true);
    ed_Wert2 = valueEdit(this, "ed_Wert2");

    auto* grid = new QGridLayout;
    grid->addWidget(cb_Op1, 0, 0);
    grid->addWidget(ed_Wert1, 0, 1);
    auto* join = new QHBoxLayout;
    join->addWidget(rb_Und);
    join->addWidget(rb_Oder);
    join->addStretch(1);
    grid->addLayout(join, 1, 0, 1, 2);
    grid->addWidget(cb_Op2, 2, 0);
    grid->addWidget(ed_Wert2, 2, 1);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("bb_OK"));
    ok->setDefault(true);
    QPushButton* cancel =
        buttons->addButton(QStringLiteral("Abbrechen"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("bb_Cancel"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(
        new QLabel(QStringLiteral("Zeilen anzeigen, für die gilt: ") + columnCaption, this));
    layout->addLayout(grid);
    layout->addWidget(buttons);

    for (QComboBox* combo : {cb_Op1, cb_Op2})
        connect(combo, &QComboBox::currentIndexChanged, this,
                QuyGuard([this] { updateValueEdits(); }));
    // The signals report only later changes, so the initial state of the value fields is set here.
    updateValueEdits();
}

void TQuyCustomFilterDialog::updateValueEdits()
{
    ed_Wert1->setEnabled(needsValue(cb_Op1->currentData().toInt()));
    ed_Wert2->setEnabled(needsValue(cb_Op2->currentData().toInt()));
}

// The text of a disabled value field is still returned with its condition; for such operators it
// has no meaning. Without a chosen second operator, filter.second stays empty and the und/oder
// choice has nothing to join.
QuyCustomFilter TQuyCustomFilterDialog::Filter() const
{
    QuyCustomFilter filter;
    filter.first = {QuyFilterOperator(cb_Op1->currentData().toInt()), ed_Wert1->text()};
    const int second = cb_Op2->currentData().toInt();
    if (second >= 0)
        filter.second = QuyFilterCondition{QuyFilterOperator(second), ed_Wert2->text()};
    filter.oder = rb_Oder->isChecked();
    return filter;
}

void TQuyCustomFilterDialog::SetFilter(const QuyCustomFilter& filter)
{
    cb_Op1->setCurrentIndex(cb_Op1->findData(int(filter.first.op)));
    ed_Wert1->setText(filter.first.value);
    // Index 0 is the blank entry that operatorCombo puts first. Changing the index also updates
    // the value fields through the connected signal.
    cb_Op2->setCurrentIndex(filter.second ? cb_Op2->findData(int(filter.second->op)) : 0);
    ed_Wert2->setText(filter.second ? filter.second->value : QString());
    (filter.oder ? rb_Oder : rb_Und)->setChecked(true);
}
