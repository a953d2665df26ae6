#pragma once

#include "cashbook/codes/qiv_code_eingabe.h"

// Creates, edits and copies one category of the cash book (VQ_QIVKAT).
class Tam_qivKategorieEingabe : public TqivCodeEingabe
{
    Q_OBJECT

public:
    explicit Tam_qivKategorieEingabe(QWidget* owner = nullptr);

    bool EditKategorie(int id) { return Edit(id); }
    int CopyKategorie(int id) { return Copy(id); }
    // Either proposal may be empty.
    int NewKategorie(const QString& kurz, const QString& bez) { return New(kurz, bez); }
};

// The one category form, created on first use.
Tam_qivKategorieEingabe* am_qivKategorieEingabe();
