#pragma once

#include "base/fb/data_set.h"
#include "base/fb/query.h"
#include "base/fb/transaction.h"
#include "framework/forms/zym_form.h"
#include "framework/params/par_control_values.h"

class QAction;
class QPushButton;
class QTabWidget;
class TQuyParameter;
class TQuyTacho;

// What the settings forms share: controls named after the setting they edit ("ED_" + name,
// "CLIENT_" + name for the workstation's own variant, further prefixes by the form), the button
// bar with "Speichern" (F2) and "Abbruch", the page control for the descendants' pages, and the
// form's own transaction on the program's connection.
class Td_ParForm : public TZymForm
{
    Q_OBJECT

public:
    explicit Td_ParForm(const QString& module, bool labels, QWidget* owner = nullptr);
    ~Td_ParForm() override;

    QString ClientSuffix() const { return clientSuffix_; }

protected:
    // The control named exactly so; nullptr when there is none.
    QObject* FindControl(const QString& name) const;
    // Applies a stored value to the control named prefix + name; false when there is none.
    bool ApplyTo(const QString& controlName, const QString& value);
    // The setting name without the client suffix ("_" + suffix removed wherever it stands).
    QString WithoutClientSuffix(const QString& name) const;
    QString ValueOf(const QObject* control) const;

    // Every control, in creation order, whose upper-cased name starts with one of the prefixes.
    QList<QObject*> PrefixedControls(const QStringList& prefixes) const;
    // The setting a prefixed control stands for ("CLIENT_" gets the client suffix).
    QString SettingName(const QObject* control) const;

    void ZymFormCreate() override;

    QWidget* pa_button;
    QPushButton* bb_OK;
    QPushButton* bb_Cancel;
    QAction* ax_OK;
    QAction* ax_Cancel;
    QTabWidget* pc;
    TQuyParameter* PAR;
    fb::Transaction Tr;
    fb::Query* qu;
    fb::DataSet* dt;
    fb::DataSet* dt_PAR;
    TQuyTacho* tacho;

private:
    QuyParControlKinds kinds_;
    QString clientSuffix_;
};
