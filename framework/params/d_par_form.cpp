/*
 * Builds the common frame of the settings forms and translates between setting names and control
 * names. The constructor creates the buttons, the page control and the data objects on Tr;
 * ZymFormCreate then supplies the database and the client suffix, so descendants call it before
 * they read data or map CLIENT_ names. Loading goes through ApplyTo and WithoutClientSuffix,
 * saving through PrefixedControls, SettingName and ValueOf, and kinds_ is passed along when values
 * are converted in either direction.
 */
#include "framework/params/d_par_form.h"

#include "base/ui/qt_edge.h"
#include "framework/forms/dialog_buttons.h"
#include "framework/forms/form_database.h"
#include "framework/forms/form_transaction.h"
#include "framework/forms/quy_parameter.h"
#include "framework/forms/quy_tacho.h"

#include <QAction>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

const QString ClientPrefix = QStringLiteral("CLIENT_");

// Walks the object tree depth first, adding a match before its children and searching below it as
// well. Object names are upper-cased here, so the prefixes have to be passed in upper case.
void collect(const QObject* parent, const QStringList& prefixes, QList<QObject*>& result)
{
    for (QObject* child : parent->children()) {
        const QString name = child->objectName().toUpper();
        if (std::any_of(prefixes.cbegin(), prefixes.cend(),
                        [&name](const QString& prefix) { return name.startsWith(prefix); }))
            result.append(child);
        collect(child, prefixes, result);
    }
}

} // namespace

Td_ParForm::Td_ParForm(const QString& module, bool labels, QWidget* owner)
    : TZymForm(owner), kinds_{module, labels}
{
    const QuyDialogButtons b = QuyBuildDialogButtons(this);
    pa_button = b.panel;
    bb_OK = b.ok;
    bb_Cancel = b.cancel;
    ax_OK = b.okAction;
    ax_Cancel = b.cancelAction;
    connect(ax_OK, &QAction::triggered, this,
            QuyGuard([this] { SetModalResult(ModalResult::OK); }));
    connect(ax_Cancel, &QAction::triggered, this,
            QuyGuard([this] { SetModalResult(ModalResult::Cancel); }));
    auto* layout = new QVBoxLayout(b.client);
    layout->setContentsMargins(0, 0, 0, 0);
    pc = new QTabWidget(b.client);
    pc->setObjectName(QStringLiteral("pc"));
    layout->addWidget(pc);

    PAR = new TQuyParameter(this);
    PAR->SetFormPosSizeSave(true);
    qu = new fb::Query(&Tr, this);
    qu->setObjectName(QStringLiteral("qu"));
    dt = new fb::DataSet(&Tr, this);
    dt->setObjectName(QStringLiteral("dt"));
    dt_PAR = new fb::DataSet(&Tr, this);
    dt_PAR->setObjectName(QStringLiteral("dt_PAR"));
    tacho = new TQuyTacho(this);
    tacho->setObjectName(QStringLiteral("tacho"));
    resize(560, 420);
}

Td_ParForm::~Td_ParForm()
{
    // The data objects are children of the form, which Qt would delete only after the member Tr is
    // gone; they are freed here while Tr still exists.
    QuyFreeDataObjectsOn(this, &Tr);
}

void Td_ParForm::ZymFormCreate()
{
    Tr.setDefaultDatabase(QuyFormDatabase());
    if (pc->count() > 0)
        pc->setCurrentIndex(0);
    clientSuffix_ = QuyParClientSuffix();
}

QObject* Td_ParForm::FindControl(const QString& name) const
{
    // findChild searches all levels below the form and compares the name case-sensitively.
    return findChild<QObject*>(name);
}

bool Td_ParForm::ApplyTo(const QString& controlName, const QString& value)
{
    QObject* control = FindControl(controlName);
    if (!control)
        return false;
    QuyParApplyValue(control, value, kinds_);
    return true;
}

QString Td_ParForm::WithoutClientSuffix(const QString& name) const
{
    QString result = name;
    return result.remove(QLatin1Char('_') + clientSuffix_);
}

QString Td_ParForm::ValueOf(const QObject* control) const
{
    return QuyParControlValue(control, kinds_);
}

QList<QObject*> Td_ParForm::PrefixedControls(const QStringList& prefixes) const
{
    QList<QObject*> result;
    collect(this, prefixes, result);
    return result;
}

// Reverses the lookup made on loading: with suffix PC1, CLIENT_DRUCKER gives DRUCKER_PC1, and
// ED_MWST gives MWST. The cut of 3 fits three-character prefixes such as ED_ and XX_; one of
// another length needs its own branch, as CLIENT_ has.
QString Td_ParForm::SettingName(const QObject* control) const
{
    const QString name = control->objectName();
    if (name.toUpper().startsWith(ClientPrefix))
        return name.mid(ClientPrefix.size()) + QLatin1Char('_') + clientSuffix_;
    return name.mid(3);
}
