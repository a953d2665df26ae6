#pragma once

#include "base/fb/field_def.h"

#include <QString>

// The short code of a field type ("VC", "I32", "D", ...); types without one give their English
// description.
QString QuyFieldTypeCode(fb::FieldType type);
