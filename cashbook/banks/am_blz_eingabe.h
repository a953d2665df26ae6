#pragma once

#include "base/fb/data_set.h"
#include "base/fb/query.h"
#include "base/fb/transaction.h"
#include "framework/forms/d_form_f2.h"

class QGroupBox;
class TDBEdit;

// Adds or edits one German bank code (VQ_BLZ) with its bank name. Code and name are each unique
// ignoring letter case; a code typed with other characters than digits is reduced to its digits.
class Tam_BLZEingabe : public Td_FormF2
{
    Q_OBJECT

public:
    explicit Tam_BLZEingabe(QWidget* owner = nullptr);
    ~Tam_BLZEingabe() override;

    // Shows the row of the code, a new row when the code is not stored yet; the saved code on
    // "Speichern", else empty.
    QString Execute(const QString& blz);
    // True when the row was saved.
    bool EditById(int id);
    // The new row's id; 0 when cancelled.
    int New();
    // The new row's code; empty when cancelled.
    QString NewBLZ();

protected:
    bool ZymFormCloseQuery() override;
    bool event(QEvent* event) override;

private:
    bool refuse(const QString& message, QWidget* focus);
    void dtBlzBeforePost();

    QGroupBox* gb_BLZ;
    QGroupBox* gb_Kurz;
    TDBEdit* ed_BLZ;
    TDBEdit* ed_Kurz;
    fb::Transaction Tr; // "tr" would hide QObject::tr
    fb::DataSet* dtBlz;
    fb::Query* qu;

    QString savedBlz_;
    int savedId_ = 0;
};

Tam_BLZEingabe* am_BLZEingabe();
