// Triggers of the settings tables.

#include "database/schema/schema_procedure_specs.h"

namespace schema {
namespace {

constexpr auto After = TibTriggerTyp::ibtpAfter;

// SIMILAR TO treats _ as a wildcard, so \_ is needed to match a real underscore, as in SMTP_PW.
// Old and new name are both tested, because one update may rename a setting and change its value.
// COALESCE matters since || with null gives null: setting X going from null to 5 logs
// X;Alt;;Neu;5; and the text is cut at 128 characters. The two DATENSICHERUNG settings are
// skipped.
constexpr TriggerSpec kTriggers[] = {
    // Every change of a setting is logged; secrets by their name only.
    {"VQ_PAR", "AU", After, ibtaUpdate, R"SQL(
BEGIN
  IF (OLD.WERT IS DISTINCT FROM NEW.WERT
      AND OLD.NAME NOT IN ('DATENSICHERUNG_GEWUENSCHT_AM', 'DATENSICHERUNG_TIMESTAMP')) THEN
  BEGIN
    IF (UPPER(TRIM(OLD.NAME)) SIMILAR TO '%(PASSWORT|PASSWORD|KENNWORT|PWD|KEY|\_PW)' ESCAPE '\'
        OR UPPER(TRIM(NEW.NAME)) SIMILAR TO '%(PASSWORT|PASSWORD|KENNWORT|PWD|KEY|\_PW)' ESCAPE '\')
    THEN
      INSERT INTO VQ_LOGBUCH (ID, KATEGORIE, HOSTNAME, USERNAME, ZEITPUNKT, MELDUNG, ART_ID)
      VALUES (GEN_ID(VQ_LOGBUCH, 1), 12, '', '', CURRENT_TIMESTAMP, OLD.NAME, NEW.ID);
    ELSE
      INSERT INTO VQ_LOGBUCH (ID, KATEGORIE, HOSTNAME, USERNAME, ZEITPUNKT, MELDUNG, ART_ID)
      VALUES (GEN_ID(VQ_LOGBUCH, 1), 12, '', '', CURRENT_TIMESTAMP,
              SUBSTRING(OLD.NAME || ';Alt;' || COALESCE(OLD.WERT, '') || ';Neu;'
                        || COALESCE(NEW.WERT, '') || ';' FROM 1 FOR 128),
              NEW.ID);
  END
END
)SQL"},
    {"VQ_PARHIS", "AU", After, ibtaUpdate, R"SQL(
BEGIN
  IF (OLD.VON IS DISTINCT FROM NEW.VON) THEN
    EXECUTE PROCEDURE VQ_SET_PARHISBIS(NEW.ART);
END
)SQL"},
    {"VQ_PARHIS", "AD", After, ibtaDelete, R"SQL(
BEGIN
  EXECUTE PROCEDURE VQ_SET_PARHISBIS(OLD.ART);
END
)SQL"},
    {"VQ_PARHIS", "AI", After, ibtaInsert, R"SQL(
BEGIN
  EXECUTE PROCEDURE VQ_SET_PARHISBIS(NEW.ART);
END
)SQL"},
};

} // namespace

// The span points at static data, so callers may keep it.
std::span<const TriggerSpec> settingsTriggers()
{
    return kTriggers;
}

} // namespace schema
