#pragma once

// The suite's stored procedures and triggers as PSQL source text, grouped by subject; one file
// per group. schema_procedures.cpp puts them into the component in the collection order.

#include "database/schema_types.h"

#include <span>

namespace schema {

struct ProcedureSpec
{
    const char* name;
    // Everything after the name: parameters, RETURNS, AS, declarations and body.
    const char* source;
};

struct TriggerSpec
{
    const char* table;
    const char* name;
    TibTriggerTyp typ;
    int actions; // TibTriggerAction flags
    // The body after AS.
    const char* body;
};

std::span<const ProcedureSpec> helperProcedures();
std::span<const ProcedureSpec> historyProcedures();
std::span<const ProcedureSpec> recordProcedures();
std::span<const ProcedureSpec> feeProcedures();
std::span<const ProcedureSpec> monthlyListProcedures();
std::span<const ProcedureSpec> paymentRunProcedures();
std::span<const ProcedureSpec> dunningProcedures();
std::span<const ProcedureSpec> statisticsProcedures();
std::span<const ProcedureSpec> childViewProcedures();
std::span<const ProcedureSpec> viewProcedures();

std::span<const TriggerSpec> settingsTriggers();
std::span<const TriggerSpec> institutionTriggers();
std::span<const TriggerSpec> childTriggers();
std::span<const TriggerSpec> feeTriggers();

} // namespace schema
