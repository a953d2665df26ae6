/*
 * Walks a fixed table of column names and one-letter values and writes a value only where the
 * row's column is still NULL.
 */
#include "database/new_address_defaults.h"

#include "base/fb/abstract_data_set.h"

void SetNewAdrDefaults(fb::AbstractDataSet& address)
{
    const struct
    {
        const char* field;
        const char* value;
    } defaults[] = {
        {"ZAHLART", "B"},       {"BRENNP", "N"},       {"WEITERGABE", "N"}, {"MAHNSTOP", "N"},
        {"MAHNSPERRE", "N"},    {"ERLASSZAHLER", "N"}, {"BVMELDUNG", "N"},  {"MITAKTIV", "J"},
        {"MITMELDEBOGEN", "N"}, {"BERUFSTAETIG", "N"},
    };
    for (const auto& d : defaults) {
        fb::Field& field = address.fieldByName(QLatin1String(d.field));
        // A value entered beforehand survives: MITAKTIV already holding "N" is not turned into
        // "J".
        if (field.isNull())
            field.setAsString(QLatin1String(d.value));
    }
}
