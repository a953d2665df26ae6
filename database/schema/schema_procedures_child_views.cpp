/*
 * Supplies an empty list, so a loop over it runs zero times.
 */
#include "database/schema/schema_procedure_specs.h"

namespace schema {

std::span<const ProcedureSpec> childViewProcedures()
{
    return {};
}

} // namespace schema
