#pragma once

#include "base/fb/data_set.h"
#include "base/fb/transaction.h"
#include "framework/forms/d_form_f2.h"

class QGroupBox;
class TDBEdit;

// Adds a value to a list category (VQ_UNIVERS): a short name unique within the category, ignoring
// letter case, and a description.
class Tam_UniversEingabe : public Td_FormF2
{
    Q_OBJECT

public:
    explicit Tam_UniversEingabe(QWidget* owner = nullptr);
    ~Tam_UniversEingabe() override;

    // The new row's id on "Speichern", else 0.
    int Execute(int categoryId, const QString& categoryName);

protected:
    bool ZymFormCloseQuery() override;
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // True when another row of the category has the short name.
    bool kurzExists();

    QGroupBox* gb_Kurz;
    QGroupBox* gb_Bez;
    TDBEdit* ed_Kurz;
    TDBEdit* ed_Bez;
    fb::Transaction Tr;
    fb::DataSet* dt;
    fb::DataSet* dt2;

    int categoryId_ = 0;
    QString previousKurz_;
};

Tam_UniversEingabe* am_UniversEingabe();
