#pragma once

#include "base/fb/data_set.h"
#include "base/fb/query.h"
#include "base/fb/transaction.h"
#include "framework/forms/zym_form.h"

class QAction;
class QPushButton;
class TQuyParameter;

// Base of the data dialogs whose datasets all run in the form's own transaction: closing with
// anything but Cancel checks, posts and commits in a fixed order; Cancel rolls back. Datasets
// and queries of the form tagged 99 stay on the connection's default transaction.
class Td_FormFIBMT : public TZymForm
{
    Q_OBJECT

public:
    explicit Td_FormFIBMT(QWidget* owner = nullptr);
    ~Td_FormFIBMT() override;

    QWidget* ClientArea() const { return client_; }

    // Posts the form's datasets; the base posts dt when it is editing.
    virtual void Post();
    virtual void CancelEdits();
    // Runs after the commit.
    virtual void AfterSave() {}
    // False keeps the dialog open.
    virtual bool Pruefen() { return true; }
    virtual void FontSizeChanged() {}
    virtual bool Ausfuehren() { return true; }

    QWidget* pa_button;
    QWidget* pa_ButtonRight;
    QPushButton* bb_OK;
    QPushButton* bb_Cancel;
    QAction* ax_OK;
    QAction* ax_Cancel;
    TQuyParameter* PAR;
    fb::DataSet* dt;
    fb::Query* qu;
    // The form's own transaction ("tr"; QObject::tr takes that name).
    fb::Transaction Tr;

protected:
    void ZymFormCreate() override;
    void ZymFormAfterCreate() override;
    bool ZymFormCloseQuery() override;
    virtual void ax_OKExecute();
    virtual void ax_CancelExecute();

private:
    QWidget* client_;
};
