#pragma once

#include "tests/database/suite_database.h"

namespace vt::test {

// One institution with an income-dependent fee place, a household with income and a child in
// care since January 2024 under fee kind 1:
//  - August is free of fees and meal money at the place;
//  - fee row 1 for incomes below 2000: 100, free in July; row 2 from 2000: 50 + income x 5 %;
//  - the household earns 3000 and pays at most 180; the contract's meal money is 45;
//  - the first guardian (address 50) pays.
struct FeeFixture : SuiteDatabase
{
    FeeFixture()
    {
        exec("INSERT INTO VQ_KITA (ID, KURZ, BEITABORT) VALUES (1, 'Sonnenschein', 9)");
        exec("INSERT INTO VQ_BEIORT (ID, ORT_ID, VON, EINKOMMEN, PERSONEN, OHNEBEITRAG, "
             "OHNEELTHIS, BV_MODUS) VALUES (1, 9, DATE '2020-01-01', 'J', 'N', 'N', 'N', 0)");
        exec("INSERT INTO VQ_BEIORTBFM (BEIORT_ID, MONAT) VALUES (1, 8)");
        exec("INSERT INTO VQ_BEIORTVFM (BEIORT_ID, MONAT) VALUES (1, 8)");
        exec("INSERT INTO VQ_BEITRAG (ID, BETREUUNG, ART, BEZ, ORT_ID) VALUES (1, 'K', 'KG8', "
             "'Kindergarten 8 Stunden', 9)");
        exec("INSERT INTO VQ_BEITAB (ID, BEIORT_ID, BEITRAG_ID, EKVON, EKBIS, BEITRAG, MONBEIFREI) "
             "VALUES (1, 1, 1, 0, 1999.99, 100, '07;')");
        exec("INSERT INTO VQ_BEITAB (ID, BEIORT_ID, BEITRAG_ID, EKVON, BEITRAG, CALCMODUS, "
             "FIXBETRAG, FAKTOR) VALUES (2, 1, 1, 2000, 300, 'E', 50, 5)");
        exec("INSERT INTO VQ_ADR (ID, ART, KURZ, NAM, VOR, ZAHLART) VALUES (50, '1', 'Muster, "
             "Eva', 'Muster', 'Eva', 'B')");
        exec("INSERT INTO VQ_ELTERN (ID, KURZ, EB1ID) VALUES (1, 'Muster', 50)");
        exec("INSERT INTO VQ_ELTHIS (ID, ELT_ID, VON, EINKOMMEN, FREISTELL, MAXBEITRAG) VALUES (1, "
             "1, DATE '2020-01-01', 3000, 'N', 180)");
        exec("INSERT INTO VQ_KIND (ID, ELT_ID, KURZ, NAM, VOR, GEB, GESCHL, KITA_ID) VALUES (1, 1, "
             "'Muster, Max', 'Muster', 'Max', DATE '2020-05-17', 'M', 1)");
        exec("INSERT INTO VQ_KINDHIS (ID, ELT_ID, KIND_ID, STATUS, DATUM, NACHKITA, NACHART, "
             "ESSENGELD) VALUES (1, 1, 1, 'B', DATE '2024-01-01', 1, 1, 45)");
    }
};

} // namespace vt::test
