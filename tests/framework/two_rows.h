#pragma once

#include "base/fb/abstract_data_set.h"

namespace vt::test {

// Two rows held in memory for data-aware controls: the field `name` holds `first` and `second`;
// the field FIX ("x", "y") is read-only.
class TwoRows : public fb::AbstractDataSet
{
public:
    TwoRows(const QString& name, const QString& first, const QString& second)
        : first_(first), second_(second)
    {
        fb::FieldDef def;
        def.name = name;
        def.size = 10;
        addField(def);
        def.name = QStringLiteral("FIX");
        def.readOnly = true;
        addField(def);
    }

protected:
    void internalOpen() override
    {
        appendLoadedRow({fb::Value(first_), fb::Value(QStringLiteral("x"))});
        appendLoadedRow({fb::Value(second_), fb::Value(QStringLiteral("y"))});
    }

private:
    QString first_;
    QString second_;
};

} // namespace vt::test
