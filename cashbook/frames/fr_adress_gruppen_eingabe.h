#pragma once

#include "base/db/mem_table.h"
#include "framework/forms/zym_frame.h"

class QuyGrid;

namespace fb {
class Query;
}

// The address groups an address belongs to, ticked in a list of all groups. Saving rewrites the
// address's group rows only when a tick was changed.
class Tam_frAdressGruppenEingabe : public TZymFrame
{
    Q_OBJECT

public:
    explicit Tam_frAdressGruppenEingabe(QWidget* parent = nullptr);
    ~Tam_frAdressGruppenEingabe() override;

    void Load(fb::Query& query, int adrId);
    void Save(fb::Query& query, int adrId);

    // Select ("J"/"N"), ADRGRP_ID, ADRGRP_KURZ, ADRGRP_BEZ.
    TZymMemTable mem_AdrGrp;

private:
    QuyGrid* gr;
    bool building_ = false;
    bool modified_ = false;
};
