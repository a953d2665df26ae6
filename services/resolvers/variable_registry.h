#pragma once

#include <QHash>
#include <QString>
#include <initializer_list>
#include <utility>
#include <vector>

// The template variables of a resolver as one constant table: each name with how it matches and
// the source of its text, looked up once per call instead of walking a chain of comparisons.
// Adding a variable is one line of the resolver's table. The source is a function of the
// resolver's own call context (the row, the date, the rest of a prefixed name).

enum class VariableMatch
{
    Exact,      // the name as written
    IgnoreCase, // the name in any letter case, blanks around it aside
    Prefix      // the name starts with it; the call gets the rest
};

template <typename Context> class VariableRegistry
{
public:
    using Source = QString (*)(Context&);
    struct Entry
    {
        const char* name;
        VariableMatch match;
        Source source;
    };

    // The first entry of a name wins, as the first branch of a chain would.
    VariableRegistry(std::initializer_list<Entry> entries)
    {
        for (const Entry& entry : entries) {
            const QString name = QLatin1String(entry.name);
            switch (entry.match) {
            case VariableMatch::Exact:
                addFirst(exact_, name, entry.source);
                break;
            case VariableMatch::IgnoreCase:
                addFirst(ignoreCase_, name.toUpper(), entry.source);
                break;
            case VariableMatch::Prefix:
                prefixes_.emplace_back(name, entry.source);
                break;
            }
        }
    }

    // The source of the name, nullptr when the table does not hold it: exact names first, then
    // names in any case, then the prefixes in the order of the table. For a prefix, rest gets
    // the part of the name after it.
    Source find(const QString& name, QString& rest) const
    {
        if (const auto it = exact_.constFind(name); it != exact_.cend())
            return *it;
        if (const auto it = ignoreCase_.constFind(name.trimmed().toUpper());
            it != ignoreCase_.cend())
            return *it;
        for (const auto& [prefix, source] : prefixes_) {
            if (name.startsWith(prefix)) {
                rest = name.mid(prefix.size());
                return source;
            }
        }
        return nullptr;
    }

private:
    static void addFirst(QHash<QString, Source>& names, const QString& name, Source source)
    {
        if (!names.contains(name))
            names.insert(name, source);
    }

    QHash<QString, Source> exact_;
    QHash<QString, Source> ignoreCase_;
    std::vector<std::pair<QString, Source>> prefixes_;
};
