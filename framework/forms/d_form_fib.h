#pragma once

#include "base/fb/data_set.h"
#include "base/fb/query.h"
#include "base/fb/transaction.h"
#include "framework/forms/d_button_form.h"

// Base of the data dialogs: the dialog buttons, its own transaction on the program's connection
// with a dataset and a query on it, and the data-changed notice to the main window after every
// commit. The settings are saved whenever the form is destroyed.
class Td_FormFIB : public Td_ButtonForm
{
    Q_OBJECT

public:
    explicit Td_FormFIB(QWidget* owner = nullptr);
    ~Td_FormFIB() override;

    // Ends the form's transaction; a commit tells the main window through trAfterEnd.
    void EndTransaction(fb::Transaction::EndAction action);
    // Runs after every end of the form's transaction, however it was ended: a commit (retaining
    // or not) posts the data-changed message to the main window; a rollback posts nothing.
    void trAfterEnd(fb::Transaction::EndAction action);

    // Cancel: drops the row's changes and rolls the form's work back. Never fails, so that
    // "Abbrechen" closes the form also when the connection is gone.
    void CancelChanges();
    // Posts the row being edited. When another workstation changed or deleted it since the form
    // read it, rolls back, says so and offers to reload it: false, and the form stays open (with
    // the stored values after a reload, closed when the row is gone).
    bool PostUnlessChanged();

    // True when the field is empty: then says "Das Feld <caption> muss ausgefüllt werden." and
    // puts the focus on the control.
    bool CheckRequired(const fb::Field& field, const QString& caption, QWidget* control);

    // Named "tr" in the other data forms too; QObject::tr takes that name.
    fb::Transaction Tr;
    fb::DataSet* dt;
    fb::Query* qu;

protected:
    void ZymFormCreate() override;
    // Reads the edited row again after another workstation changed it; false when it is gone.
    // By default the dataset is opened again, which runs its after-open handler.
    virtual bool ReloadRecord();
};
