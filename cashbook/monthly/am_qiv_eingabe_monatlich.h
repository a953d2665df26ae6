#pragma once

#include "base/dates/date_time.h"
#include "framework/forms/cx_mem_browser_eingabe.h"

// The entries of an account in a period, in a grid where the short text and the repetition
// figure MONATLICH are corrected; date and amount stay as they are. Entries on or before the
// account's closing date, and every entry of an account the user may not edit, are shown but
// never written.
class Tam_QivEingabeMonatlich : public Td_cxMemBrowserEingabe
{
    Q_OBJECT

public:
    explicit Tam_QivEingabeMonatlich(QWidget* owner = nullptr);

    // True when confirmed with OK (the changes are then committed).
    bool Execute(int kontoId, TDateTime von, TDateTime bis);

private:
    void load(int kontoId, TDateTime von, TDateTime bis);
    void save();

    TDateTime kassenabschluss_;
    bool editierbar_ = true;
};

Tam_QivEingabeMonatlich* am_QivEingabeMonatlich();
