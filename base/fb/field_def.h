#pragma once

#include <QString>

namespace fb {

// The kinds of field a dataset knows; the names follow the dataset field types that callers and
// the field-type codes refer to.
enum class FieldType
{
    Unknown,
    String, // VARCHAR
    SmallInt,
    Integer,
    Word,
    Boolean,
    Float, // FLOAT, DOUBLE PRECISION
    Currency,
    Bcd, // NUMERIC and DECIMAL with a scale
    Date,
    Time,
    DateTime, // TIMESTAMP
    Bytes,
    VarBytes,
    AutoInc,
    Blob,      // binary blob
    Memo,      // text blob
    FixedChar, // CHAR
    WideString,
    LargeInt, // BIGINT, NUMERIC without a scale above 9 digits
    Guid,     // CHAR(16) CHARACTER SET OCTETS
};

// Plain text of any length: the three string types, not memos.
inline bool isStringType(FieldType type)
{
    return type == FieldType::String || type == FieldType::FixedChar ||
           type == FieldType::WideString;
}

inline bool isIntegerType(FieldType type)
{
    return type == FieldType::SmallInt || type == FieldType::Integer || type == FieldType::Word ||
           type == FieldType::AutoInc || type == FieldType::LargeInt;
}

enum class FieldKind
{
    Data,
    Calculated,
    Lookup
};

// The description of one field: of a result column or of a memory-table field.
struct FieldDef
{
    QString name;
    FieldType type = FieldType::String;
    int size = 0;  // characters of a text, bytes of binary data
    int scale = 0; // decimals of a Bcd
    bool required = false;
    bool readOnly = false;
    FieldKind kind = FieldKind::Data;
    // Initialised, so that designated initialisers may leave them out without a warning.
    QString displayLabel = {}; // empty: the name
    QString relation = {};     // the table of a result column, when there is one
    QString column = {};       // the column's own name in that table (the name may be an alias)
};

} // namespace fb
