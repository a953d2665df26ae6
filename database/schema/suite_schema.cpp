/*
 * Turns the constant schema tables into the items of a TZymIBDef and derives a fingerprint from
 * the resulting create script. fillSuiteSchema applies the general settings first and then adds
 * the items: domains, an exception, tables, generators, procedures with triggers, users and a
 * start-up statement. Tables from six areas are merged and sorted by position before they are
 * added. The fingerprint builds its own definition from the same constants, so it needs no
 * database and changes with the generated script.
 */
#include "database/schema/suite_schema.h"

#include "database/ddl_text.h"
#include "database/ib_def.h"
#include "database/schema/schema_procedures.h"
#include "database/schema/schema_tables.h"
#include "database/script_fingerprint.h"

#include <QString>
#include <algorithm>
#include <vector>

namespace schema {
namespace {

QString text(const char* utf8)
{
    // A null pointer yields a null QString, which is how fields without a default or description
    // pass through.
    return QString::fromUtf8(utf8);
}

TibForeignKeyAction action(OnDelete rule)
{
    switch (rule) {
    case OnDelete::Cascade:
        return TibForeignKeyAction::ibfkaCascade;
    case OnDelete::SetNull:
        return TibForeignKeyAction::ibfkaSet_Null;
    case OnDelete::SetDefault:
        return TibForeignKeyAction::ibfkaSet_Default;
    case OnDelete::NoAction:
        break;
    }
    // Reached for NoAction and for a value outside the enum.
    return TibForeignKeyAction::ibfkaNo_Action;
}

void addTable(TZymIBDef& def, const TableSpec& spec)
{
    TTableItem& table = def.addTable(text(spec.name), text(spec.description));
    for (const FieldSpec& f : spec.fields) {
        TFieldItem& field = table.addField(text(f.name), text(f.domain));
        field.setNotNull((f.flags & NotNull) != 0);
        field.setPrimaryIndex((f.flags & PrimaryKey) != 0);
        field.setUnique((f.flags & Unique) != 0);
        field.setDefault(text(f.defaultValue));
        field.setDescription(text(f.description));
    }
    for (const IndexSpec& i : spec.indexes) {
        table.addIndex(text(i.name), text(i.fieldNames))
            .setUnique((i.flags & UniqueIndex) != 0)
            .setDescending((i.flags & DescendingIndex) != 0);
    }
    for (const ForeignKeySpec& k : spec.foreignKeys) {
        table.addForeignKey(text(k.name), text(k.field), text(k.referenceTable),
                            text(k.referenceField), action(k.onDelete));
    }
}

// The areas hold their tables grouped by subject; the collection keeps the numbered order.
std::vector<const TableSpec*> tablesInCollectionOrder()
{
    std::vector<const TableSpec*> all;
    // The loop variable is a temporary span, but the pointers collected refer to the areas' own
    // arrays and outlive it.
    for (auto area : {settingsTables(), institutionTables(), childTables(), feeTables(),
                      paymentRunTables(), cashbookTables()}) {
        for (const TableSpec& spec : area)
            all.push_back(&spec);
    }
    // std::sort does not keep the order of equal elements, so two tables with the same position
    // would land in an unspecified order.
    std::sort(all.begin(), all.end(),
              [](const TableSpec* a, const TableSpec* b) { return a->position < b->position; });
    return all;
}

} // namespace
} // namespace schema

void setSuiteSchemaSettings(TZymIBDef& def)
{
    def.setDescription(QStringLiteral("Lenthos 4.x"));
    def.setProjektID(0);
    def.setDefaultGeneratorStart(0);
}

void addSuiteSchemaItems(TZymIBDef& def)
{
    using namespace schema;

    for (const DomainSpec& d : domains()) {
        def.addDomain(text(d.name), text(d.dataType), d.size, d.scale)
            .setDescription(text(d.description));
    }
    def.addException(
        QStringLiteral("VQ_ERROR_BEIMON"),
        QStringLiteral("Es existiiert bereits ein Wert fuer dieses Kind und diesen Monat."));
    for (const TableSpec* spec : tablesInCollectionOrder())
        addTable(def, *spec);
    for (const GeneratorSpec& g : generators()) {
        def.addGenerator(text(g.name), g.start)
            .setDescription(QStringLiteral("Generator für ") + text(g.name));
    }
    // Has to follow the table loop, because triggers look up their table by name.
    addSuiteProceduresAndTriggers(def);
    def.addUser(QStringLiteral("VqADMIN"));
    def.addUser(QStringLiteral("VqUSER"));
    def.initSql() << QStringLiteral("UPDATE VQ_KINDHIS SET NACHART=NULL WHERE NACHART=0;");
}

void fillSuiteSchema(TZymIBDef& def)
{
    setSuiteSchemaSettings(def);
    addSuiteSchemaItems(def);
}

// Adds bare tables with name and description, without fields, indexes or keys, in the same order
// as the full schema.
void addSuiteTableNames(TZymIBDef& def)
{
    for (const schema::TableSpec* spec : schema::tablesInCollectionOrder())
        def.addTable(schema::text(spec->name), schema::text(spec->description));
}

QByteArray MakeSuiteSchemaFingerprint()
{
    TZymIBDef def;
    fillSuiteSchema(def);
    // The statements are joined to one text and hashed as UTF-8, so their order counts as well as
    // their wording.
    QStringList created;
    def.GetCreateScript(created);
    return SchemaScriptFingerprint(ddl::ScriptText(created).toUtf8());
}
