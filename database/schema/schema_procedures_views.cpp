/*
 * Returns a span of length zero; no array stands behind it.
 */
#include "database/schema/schema_procedure_specs.h"

namespace schema {

std::span<const ProcedureSpec> viewProcedures()
{
    return {};
}

} // namespace schema
