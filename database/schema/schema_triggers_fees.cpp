// Triggers of fee tables, monthly lists, payers, meal money, dunning and invoices.

#include "database/schema/schema_procedure_specs.h"

namespace schema {
namespace {

constexpr auto After = TibTriggerTyp::ibtpAfter;
// Needed where a trigger assigns to NEW, as for VQ_EGEINGABE: after the row is written, such an
// assignment can no longer change it.
constexpr auto Before = TibTriggerTyp::ibtpBefore;

// Triggers can set off each other: deleting a VQ_RECH row deletes VQ_BEILISY rows, and each of
// those runs VQ_BEILISY_ZUS through its own delete trigger. In VQ_BUENDENV the new row is already
// stored when the trigger runs, so ID <> NEW.ID keeps it from closing itself; a DATVON of 1 May
// ends the child's open row on 30 April. VQ_EGEINGABE overwrites any BETRAG passed in: 3 times
// 2.50 gives 7.50, and a null factor gives null. The MAHNSTUFE > 0 test stops the count at zero.
constexpr TriggerSpec kTriggers[] = {
    {"VQ_BEISTUFE_S", "AD", After, ibtaDelete, R"SQL(
BEGIN
  DELETE FROM VQ_BEISTUFE WHERE PERSONENANZ = OLD.ID;
  UPDATE VQ_ELTHIS SET PERSONENANZ = NULL WHERE PERSONENANZ = OLD.ID;
END
)SQL"},
    {"VQ_BEISTUFE_Z", "AD", After, ibtaDelete, R"SQL(
BEGIN
  DELETE FROM VQ_BEISTUFE WHERE BEISTUFE_Z_ID = OLD.ID;
END
)SQL"},
    {"VQ_BEILISY", "AI", After, ibtaInsert, R"SQL(
BEGIN
  EXECUTE PROCEDURE VQ_BEILISY_ZUS(NEW.ELT_ID, NEW.KIND_ID, NEW.DATUM, NEW.BEILIS_ID, NEW.POSART,
                                   NEW.UPOSART);
END
)SQL"},
    // A target moved to another list or position kind also leaves its old place recomputed.
    {"VQ_BEILISY", "AU", After, ibtaUpdate, R"SQL(
BEGIN
  EXECUTE PROCEDURE VQ_BEILISY_ZUS(NEW.ELT_ID, NEW.KIND_ID, NEW.DATUM, NEW.BEILIS_ID, NEW.POSART,
                                   NEW.UPOSART);
  IF (OLD.BEILIS_ID IS DISTINCT FROM NEW.BEILIS_ID OR OLD.POSART IS DISTINCT FROM NEW.POSART
      OR OLD.UPOSART IS DISTINCT FROM NEW.UPOSART) THEN
    EXECUTE PROCEDURE VQ_BEILISY_ZUS(OLD.ELT_ID, OLD.KIND_ID, OLD.DATUM, OLD.BEILIS_ID,
                                     OLD.POSART, OLD.UPOSART);
END
)SQL"},
    {"VQ_BEILISY", "AD", After, ibtaDelete, R"SQL(
BEGIN
  EXECUTE PROCEDURE VQ_BEILISY_ZUS(OLD.ELT_ID, OLD.KIND_ID, OLD.DATUM, OLD.BEILIS_ID, OLD.POSART,
                                   OLD.UPOSART);
END
)SQL"},
    {"VQ_BEILISEX", "AD", After, ibtaDelete, R"SQL(
BEGIN
  EXECUTE PROCEDURE VQ_BEILISEX_ADEL(OLD.BETRAG, OLD.POSART, OLD.BEILISX_ID);
END
)SQL"},
    {"VQ_BEIZAHL", "AU", After, ibtaUpdate, R"SQL(
BEGIN
  EXECUTE PROCEDURE VQ_BEIZAHL_UPDATE(OLD.KIND_ID, OLD.WOFUER, OLD.UPOSART);
  EXECUTE PROCEDURE VQ_BEIZAHL_UPDATE(NEW.KIND_ID, NEW.WOFUER, NEW.UPOSART);
END
)SQL"},
    {"VQ_BEIZAHL", "AI", After, ibtaInsert, R"SQL(
BEGIN
  EXECUTE PROCEDURE VQ_BEIZAHL_UPDATE(NEW.KIND_ID, NEW.WOFUER, NEW.UPOSART);
END
)SQL"},
    {"VQ_BEIZAHL", "AD", After, ibtaDelete, R"SQL(
BEGIN
  EXECUTE PROCEDURE VQ_BEIZAHL_UPDATE(OLD.KIND_ID, OLD.WOFUER, OLD.UPOSART);
END
)SQL"},
    {"VQ_BUENDENV", "AI", After, ibtaInsert, R"SQL(
BEGIN
  UPDATE VQ_BUENDENV SET DATBIS = NEW.DATVON - 1
  WHERE KIND_ID = NEW.KIND_ID AND DATBIS IS NULL AND ID <> NEW.ID;
END
)SQL"},
    {"VQ_EGEINGABE", "BIU", Before, ibtaInsert | ibtaUpdate, R"SQL(
BEGIN
  NEW.BETRAG = NEW.ANZAHL * NEW.EBETRAG;
  IF (NEW.BEZAHLT IS NULL) THEN
    NEW.BEZAHLT = 0;
END
)SQL"},
    {"VQ_BEIMON", "BI", Before, ibtaInsert, R"SQL(
BEGIN
  EXECUTE PROCEDURE VQ_CHECK_BEIMON_BI(NEW.KIND_ID, NEW.DATUM);
END
)SQL"},
    {"VQ_MAHNX", "AD", After, ibtaDelete, R"SQL(
BEGIN
  UPDATE VQ_BEILISX SET MAHNSTUFE = MAHNSTUFE - 1 WHERE ID = OLD.BEILISX_ID AND MAHNSTUFE > 0;
END
)SQL"},
    {"VQ_RECH", "AD", After, ibtaDelete, R"SQL(
BEGIN
  DELETE FROM VQ_BEILISY WHERE QUELLE = 'R' AND KIND_ID = OLD.KIND_ID AND DATUM = OLD.BVMONAT;
END
)SQL"},
};

} // namespace

// The list mixes tables, so each entry names its own; AI, AU and AD recur and identify a trigger
// only together with the table.
std::span<const TriggerSpec> feeTriggers()
{
    return kTriggers;
}

} // namespace schema
