#pragma once

#include "database/schema_model.h"

// The history objects of a schema: for every table with history rows a shadow table "H$" plus
// the table's name, its generator, the shared H$ domains and, when named, a procedure that writes
// a history row for one ID. They are built for one script and not added to the component.
class THistoryObjects
{
public:
    explicit THistoryObjects(TZymIBDef& def);

    TZymIBDefItems<TDomainItem>& domains() { return domains_; }
    TZymIBDefItems<TGeneratorItem>& generators() { return generators_; }
    TIBdefTableCollection& tables() { return tables_; }
    TZymIBDefItems<TProcedureItem>& procedures() { return procedures_; }

    // The trigger that copies the old row of a table into its history table; nothing when no
    // field is compared.
    static void HistoryTriggerSQL(const TTableItem& table, QStringList& sql);

    // "H$" plus the table's name, cut to the SQL name length.
    static QString HistoryName(const TTableItem& table);

private:
    void addTable(const TTableItem& source, bool withJob);
    void addProcedure(const TTableItem& source, bool withJob);

    TZymIBDefItems<TDomainItem> domains_;
    TZymIBDefItems<TGeneratorItem> generators_;
    TIBdefTableCollection tables_;
    TZymIBDefItems<TProcedureItem> procedures_;
};
