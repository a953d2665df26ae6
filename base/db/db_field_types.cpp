/*
 * Turns a field type into the short text that stands for it in messages; the memory table copy in
 * db_metadata.cpp puts it into its error texts. It is a plain lookup without state. Types may
 * share a text, so it cannot be turned back into a type.
 */
#include "base/db/db_field_types.h"

QString QuyFieldTypeCode(fb::FieldType type)
{
    using fb::FieldType;
    // There is no default label, so a compiler that checks enum switches can point out a type
    // added later without a case.
    switch (type) {
    case FieldType::Unknown:
        return QStringLiteral("Unknown or undetermined");
    case FieldType::String:
    case FieldType::WideString:
        return QStringLiteral("VC");
    case FieldType::SmallInt:
        return QStringLiteral("I16");
    case FieldType::Integer:
        return QStringLiteral("I32");
    case FieldType::Word:
        return QStringLiteral("UI6");
    case FieldType::Boolean:
        return QStringLiteral("L");
    case FieldType::Float:
        return QStringLiteral("N");
    case FieldType::Currency:
        return QStringLiteral("Money field");
    case FieldType::Bcd:
        return QStringLiteral("BCD");
    case FieldType::Date:
        return QStringLiteral("D");
    case FieldType::Time:
        return QStringLiteral("T");
    case FieldType::DateTime:
        return QStringLiteral("DT");
    case FieldType::Bytes:
        return QStringLiteral("Fixed number of bytes (binary storage)");
    case FieldType::VarBytes:
        return QStringLiteral("Variable number of bytes (binary storage)");
    case FieldType::AutoInc:
        return QStringLiteral("AUTO");
    case FieldType::Blob:
        return QStringLiteral("BLOB");
    case FieldType::Memo:
        return QStringLiteral("M");
    case FieldType::FixedChar:
        return QStringLiteral("C");
    case FieldType::LargeInt:
        return QStringLiteral("Large integer field");
    case FieldType::Guid:
        return QStringLiteral("globally unique identifier (GUID) values");
    }
    // Reached only by a value without a case above; FieldType::Unknown has its own text, so the
    // two can be told apart in a message.
    return QStringLiteral("???");
}
