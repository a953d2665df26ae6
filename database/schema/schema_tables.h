#pragma once

// The suite's structural schema as plain constant data. suite_schema.cpp turns it into the
// items of a TZymIBDef; keeping the bulk apart from the model keeps it reviewable as text.

#include <span>

namespace schema {

// FieldSpec::flags
inline constexpr unsigned NotNull = 1;
inline constexpr unsigned PrimaryKey = 2; // member of the primary key (always with NotNull)
inline constexpr unsigned Unique = 4;     // unique constraint of its own

// IndexSpec::flags
inline constexpr unsigned UniqueIndex = 1;
inline constexpr unsigned DescendingIndex = 2;

enum class OnDelete
{
    NoAction,
    Cascade,
    SetNull,
    SetDefault,
};

struct DomainSpec
{
    const char* name;
    const char* dataType; // the model's type word
    int size = 0;
    int scale = 0;
    const char* description = nullptr;
};

struct GeneratorSpec
{
    const char* name;
    int start = 0;
};

struct FieldSpec
{
    const char* name;
    const char* domain;
    const char* description = nullptr;
    unsigned flags = 0;
    const char* defaultValue = nullptr; // SQL text
};

struct IndexSpec
{
    const char* name;
    const char* fieldNames; // comma-separated
    unsigned flags = 0;
};

struct ForeignKeySpec
{
    const char* name;
    const char* field;
    const char* referenceTable;
    const char* referenceField;
    OnDelete onDelete = OnDelete::NoAction;
};

struct TableSpec
{
    int position; // 1-based place in the table collection
    const char* name;
    const char* description;
    std::span<const FieldSpec> fields;
    std::span<const IndexSpec> indexes;
    std::span<const ForeignKeySpec> foreignKeys;
};

std::span<const DomainSpec> domains();
std::span<const GeneratorSpec> generators();

// One group per area, each in its own file; together they hold every table once.
std::span<const TableSpec> settingsTables();
std::span<const TableSpec> institutionTables();
std::span<const TableSpec> childTables();
std::span<const TableSpec> feeTables();
std::span<const TableSpec> paymentRunTables();
std::span<const TableSpec> cashbookTables();

} // namespace schema
