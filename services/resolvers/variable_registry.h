#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <initializer_list>
#include <vector>

// The template variables of a resolver as one constant table: each name with how it matches and
// the source of its text, looked up once per call instead of walking a chain of comparisons.
// Adding a variable is one line of the resolver's table. The source is a function of the
// resolver's own call context (the row, the date, the rest of a prefixed name). A table can
// describe each of its names in German, so a print can list what it offers.

enum class VariableMatch
{
    Exact,      // the name as written
    IgnoreCase, // the name in any letter case, blanks around it aside
    Prefix,     // the name starts with it; the call gets the rest
    Contains    // the name holds it somewhere; the call gets the whole name
};

// A name a table answers, with its German description (empty where the table gives none).
struct VariableInfo
{
    QString name;
    QString description;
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
        const char* description = nullptr;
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
            case VariableMatch::Contains:
                patterns_.push_back({name, entry.match, entry.source});
                break;
            }
            infos_.append({name, QString::fromUtf8(entry.description)});
        }
    }

    // The source of the name, nullptr when the table does not hold it: exact names first, then
    // names in any case, then the prefixes and contained parts in the order of the table. For a
    // prefix, rest gets the part of the name after it; for a contained part, the whole name.
    Source find(const QString& name, QString& rest) const
    {
        if (const auto it = exact_.constFind(name); it != exact_.cend())
            return *it;
        if (const auto it = ignoreCase_.constFind(name.trimmed().toUpper());
            it != ignoreCase_.cend())
            return *it;
        for (const Pattern& pattern : patterns_) {
            if (pattern.match == VariableMatch::Prefix && name.startsWith(pattern.text)) {
                rest = name.mid(pattern.text.size());
                return pattern.source;
            }
            if (pattern.match == VariableMatch::Contains && name.contains(pattern.text)) {
                rest = name;
                return pattern.source;
            }
        }
        return nullptr;
    }

    // Every entry's name and description, in the order of the table.
    const QList<VariableInfo>& infos() const { return infos_; }

private:
    static void addFirst(QHash<QString, Source>& names, const QString& name, Source source)
    {
        if (!names.contains(name))
            names.insert(name, source);
    }

    struct Pattern
    {
        QString text;
        VariableMatch match;
        Source source;
    };

    QHash<QString, Source> exact_;
    QHash<QString, Source> ignoreCase_;
    std::vector<Pattern> patterns_;
    QList<VariableInfo> infos_;
};
