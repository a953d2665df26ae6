/*
 * Hands out an empty span, which callers can iterate without a check.
 */
#include "database/schema/schema_procedure_specs.h"

namespace schema {

std::span<const ProcedureSpec> dunningProcedures()
{
    return {};
}

} // namespace schema
