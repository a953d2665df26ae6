#pragma once

#include "base/currency.h"
#include "base/dates/date_time.h"
#include "framework/forms/form_sl.h"

// The protocol window of the dunning runs: runs a demonstration series of four dunning runs in
// demo mode and shows their protocols one below the other.
class Tam_MahnlaufProtokoll : public Td_FormSL
{
    Q_OBJECT

public:
    explicit Tam_MahnlaufProtokoll(QWidget* owner = nullptr);

    // Nothing outside demo mode. Each run duns on its date what was due a month before.
    void RunDemoMahnlauf(int modus, bool mitMahnstop, bool mahngebuehrenMahnen, TDateTime datum1,
                         TDateTime datum2, TDateTime datum3, TDateTime datum4);

private:
    void ExecuteMahnlauf(TDateTime mahndatum, TDateTime dueUntil, bool mitMahnstop,
                         bool mahngebuehrenMahnen, int modus);

    Currency minAmount_;
    int abstand_ = 0;
    int maxLevel_ = 0;
};

// The one instance, created on first use.
Tam_MahnlaufProtokoll* am_MahnlaufProtokoll();
