#pragma once

#include "services/resolvers/variable_registry.h"

#include <QHash>
#include <QList>
#include <QString>
#include <functional>
#include <vector>

class ReportCanvas;

// What the source of a print variable gets: the form that prints, the writer of the run (none
// outside a run of a text template), the name as the template wrote it and in upper case, the
// field part of a table variable and, for a prefix, the rest of the looked-up key.
template <typename Form> struct PrintVariableCall
{
    Form& form;
    ReportCanvas* writer;
    const QString& written;
    const QString& name;
    const QString& field;
    QString rest;
};

template <typename Form> using PrintVariableTable = VariableRegistry<PrintVariableCall<Form>>;

// The variables a print form answers from its tables, in the order they were added: a form's
// base class adds its tables before the form does, so a base's answer wins as a first branch
// would. A form's table holds table variables and is looked up by "TABLE.FIELD"; an older table
// name can stand for the one the tables use.
class PrintVariables
{
public:
    template <typename Form> void add(Form& form, const PrintVariableTable<Form>& table)
    {
        tables_.push_back(
            {[&form, &table](ReportCanvas* writer, const QString& key, const QString& written,
                             const QString& name, const QString& field, QString& value) {
                 PrintVariableCall<Form> call{form, writer, written, name, field, {}};
                 const auto source = table.find(key, call.rest);
                 if (!source)
                     return false;
                 value = source(call);
                 return true;
             },
             &table.infos()});
    }

    // Table variables of `from` are looked up as those of `to`.
    void alias(const QString& from, const QString& to) { aliases_.insert(from, to); }

    // True with the value when a table answers the table variable; name is in upper case.
    bool resolve(ReportCanvas* writer, const QString& written, const QString& name,
                 const QString& table, const QString& field, QString& value) const
    {
        const QString key = aliases_.value(table, table) + u'.' + field;
        for (const Table& t : tables_) {
            if (t.resolve(writer, key, written, name, field, value))
                return true;
        }
        return false;
    }

    // Every name the tables offer with its description, in the order of the tables.
    QList<VariableInfo> infos() const
    {
        QList<VariableInfo> all;
        for (const Table& t : tables_)
            all += *t.infos;
        return all;
    }

private:
    struct Table
    {
        std::function<bool(ReportCanvas*, const QString& key, const QString& written,
                           const QString& name, const QString& field, QString& value)>
            resolve;
        const QList<VariableInfo>* infos;
    };

    std::vector<Table> tables_;
    QHash<QString, QString> aliases_;
};
