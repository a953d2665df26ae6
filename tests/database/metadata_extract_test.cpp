/*
 * Compares the source text taken from the database with the exact text expected, for procedures,
 * triggers, tables and the other object kinds, and for data rows as INSERT statements. The fixture
 * creates a domain and a table, and each test adds its own objects by SQL. Single sources come
 * through TZymFIBDef, whole kinds through TpFIBExtract, and both fill a list of strings that the
 * tests check.
 */
#include "base/fb/transaction.h"
#include "database/fib_def.h"
#include "database/metadata_extract.h"
#include "tests/support/temp_database.h"

#include <gtest/gtest.h>

namespace {

// Expected and extracted lists both pass through here, so a mismatch is reported as one readable
// string with the entries set apart by bars.
std::string Lines(const QStringList& lines)
{
    return lines.join(u'|').toStdString();
}

class MetadataExtract : public ::testing::Test
{
protected:
    // The domain has to exist before table T, whose ID column uses it.
    MetadataExtract()
    {
        def.setDatabase(&db.database());
        def.setTransaction(&db.transaction());
        db.execute(QStringLiteral("CREATE DOMAIN VQ_ID AS INTEGER"));
        db.execute(QStringLiteral("CREATE TABLE T (ID VQ_ID, NAME VARCHAR(40))"));
    }

    // Declared before def, so the database outlives the object that holds pointers to it and its
    // transaction.
    vt::test::TempDatabase db;
    TZymFIBDef def;
};

TEST_F(MetadataExtract, ProcedureInCreateForm)
{
    // The text is rebuilt from the stored parameters and not echoed: NUMERIC(12,2) comes back with
    // a space after the comma, and NAME gains the character set it did not state. The body keeps
    // its line breaks, each line becoming an entry of its own.
    db.execute(QStringLiteral("CREATE PROCEDURE P_SET (AID TYPE OF VQ_ID, NAME VARCHAR(40), "
                              "BETRAG NUMERIC(12,2))\nAS\nbegin\n  update T set NAME=:NAME "
                              "where ID=:AID;\nend"));
    QStringList lines;
    def.ExtractSource(TIBItemKind::Procedure, QStringLiteral("P_SET"), lines);
    EXPECT_EQ(Lines(lines),
              Lines({"", "CREATE PROCEDURE P_SET ", "(", "  AID  TYPE OF VQ_ID,",
                     "  NAME VARCHAR(40) CHARACTER SET UNICODE_FSS,", "  BETRAG NUMERIC(12, 2)",
                     ")", "AS", "begin", "  update T set NAME=:NAME where ID=:AID;", "end"}));

    db.execute(QStringLiteral("CREATE PROCEDURE P_GET RETURNS (N INTEGER) AS begin N=1; "
                              "suspend; end"));
    // The list still holds P_SET at this point. The result must contain P_GET alone, so the call
    // replaces the content and does not append to it.
    def.ExtractSource(TIBItemKind::Procedure, QStringLiteral("P_GET"), lines);
    EXPECT_EQ(Lines(lines), Lines({"", "CREATE PROCEDURE P_GET ", "RETURNS", "(", "  N INTEGER",
                                   ")", "AS", "begin N=1; suspend; end"}));

    try {
        // FAIL() returns from the test and throws nothing, so the handler below cannot mistake a
        // missing exception for the expected one.
        def.ExtractSource(TIBItemKind::Procedure, QStringLiteral("P_NONE"), lines);
        FAIL() << "no exception";
    } catch (const QuyException& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Procedure nicht gefunden!"));
    }
}

TEST_F(MetadataExtract, Triggers)
{
    db.execute(QStringLiteral("CREATE TRIGGER T_BI FOR T INACTIVE BEFORE INSERT POSITION 3 AS "
                              "begin new.ID=1; end"));
    // No position is given here, and the extract has to write it out as POSITION 0.
    db.execute(QStringLiteral("CREATE TRIGGER T_AIU FOR T ACTIVE AFTER INSERT OR UPDATE AS "
                              "begin end"));
    QStringList lines;
    def.ExtractSource(TIBItemKind::Trigger, QStringLiteral("T_BI"), lines);
    EXPECT_EQ(Lines(lines),
              Lines({"SET TERM ^ ;\r\n", "\r\n/* Triggers only will work for SQL triggers */\r\n",
                     "CREATE TRIGGER T_BI FOR T \r\nINACTIVE BEFORE INSERT POSITION 3"
                     "AS begin new.ID=1; end ^\r\n",
                     "COMMIT WORK ^", "SET TERM ;^"}));
    def.ExtractSource(TIBItemKind::Trigger, QStringLiteral("T_AIU"), lines);
    // Entry 2 is the trigger itself, after the SET TERM line and the remark. value() gives an
    // empty string when the list is shorter, so the check fails instead of reading past the end.
    EXPECT_EQ(lines.value(2).toStdString(),
              "CREATE TRIGGER T_AIU FOR T \r\nACTIVE AFTER INSERT OR UPDATE POSITION 0AS begin "
              "end ^\r\n");

    try {
        def.ExtractSource(TIBItemKind::Trigger, QStringLiteral("T_NONE"), lines);
        FAIL() << "no exception";
    } catch (const QuyException& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Trigger nicht gefunden!"));
    }

    // The triggers of one table, in type order.
    TpFIBExtract extract;
    extract.setDatabase(&db.database());
    extract.setTransaction(&db.transaction());
    // With eoTableName the name is that of the table, not of a trigger, so both triggers of T are
    // delivered.
    extract.ExtractMetadata(TpFIBExtract::ekTrigger, QStringLiteral("T"),
                            TpFIBExtract::eoTriggers | TpFIBExtract::eoTableName);
    // Two leading entries, two triggers and the two closing entries COMMIT WORK and SET TERM make
    // six. The SET TERM frame is written once for all triggers.
    ASSERT_EQ(extract.items().size(), 6);
    EXPECT_TRUE(extract.items()[2].startsWith(QStringLiteral("CREATE TRIGGER T_BI")));
    EXPECT_TRUE(extract.items()[3].startsWith(QStringLiteral("CREATE TRIGGER T_AIU")));
    // The extractor must not leave a transaction open behind it.
    EXPECT_FALSE(db.transaction().active());
}

// Every object kind writes what replays it; data rows become INSERTs with SQL literals.
TEST_F(MetadataExtract, ObjectKindsAndData)
{
    // The default and NOT NULL belong to the domain, so they appear in its own line, while the
    // column in K only names the domain.
    db.execute(QStringLiteral("CREATE DOMAIN D_BETRAG AS NUMERIC(12,2) DEFAULT 0 NOT NULL"));
    db.execute(QStringLiteral("CREATE TABLE K (ID VQ_ID NOT NULL, BETRAG D_BETRAG, TAG DATE, "
                              "CONSTRAINT PK_K PRIMARY KEY (ID))"));
    db.execute(QStringLiteral("CREATE DESCENDING INDEX IDX_K_TAG ON K (TAG, BETRAG)"));
    // The key refers to K itself, so no second table is needed to see the reference and its delete
    // rule.
    db.execute(QStringLiteral("ALTER TABLE K ADD CONSTRAINT FK_K_T FOREIGN KEY (ID) REFERENCES "
                              "K (ID) ON DELETE CASCADE"));
    // The stored text has a single apostrophe, which the extract has to double again to give valid
    // SQL. The same holds for O'Brien in the data of T.
    db.execute(QStringLiteral("CREATE EXCEPTION E_X 'Geht''s nicht'"));
    // The amount is entered as 1234.5 and expected as 1234.5000 in the extracted INSERT, so the
    // literal carries four decimals although the domain has two.
    db.execute(QStringLiteral("INSERT INTO K (ID, BETRAG, TAG) VALUES (1, 1234.5, "
                              "'2026-12-24')"));
    db.execute(QStringLiteral("INSERT INTO T (ID, NAME) VALUES (2, 'O''Brien')"));
    TpFIBExtract extract;
    extract.setDatabase(&db.database());
    extract.setTransaction(&db.transaction());
    const struct
    {
        TpFIBExtract::TExtractObjectType kind;
        const char* name;
        int options;
        // Has to match a whole entry of the list, not just a part of one. An empty text means that
        // the kind must deliver nothing, as for generators, since none was created.
        const char* line;
    } cases[] = {
        {TpFIBExtract::ekDomain, "D_BETRAG", 0,
         "CREATE DOMAIN D_BETRAG AS NUMERIC(12, 2) DEFAULT 0 NOT NULL;"},
        {TpFIBExtract::ekTable, "K", 0, "CONSTRAINT PK_K PRIMARY KEY (ID)"},
        {TpFIBExtract::ekTable, "K", 0, "BETRAG\tD_BETRAG,"},
        {TpFIBExtract::ekIndex, "K", TpFIBExtract::eoTableName,
         "CREATE DESCENDING INDEX IDX_K_TAG ON K(TAG, BETRAG);"},
        {TpFIBExtract::ekForeign, "FK_K_T", 0,
         "ALTER TABLE K ADD CONSTRAINT FK_K_T FOREIGN KEY (ID) REFERENCES K (ID) ON DELETE "
         "CASCADE;"},
        {TpFIBExtract::ekGenerator, "", 0, ""},
        {TpFIBExtract::ekException, "E_X", 0, "CREATE EXCEPTION E_X 'Geht''s nicht';"},
        {TpFIBExtract::ekData, "K", 0,
         "INSERT INTO K (ID, BETRAG, TAG) VALUES (1, 1234.5000, '2026-12-24');"},
        {TpFIBExtract::ekData, "T", 0, "INSERT INTO T (ID, NAME) VALUES (2, 'O''Brien');"},
    };
    // All cases share one extractor. The empty generator result, which follows a filled one, also
    // shows that each call starts with a cleared list.
    for (const auto& c : cases) {
        extract.ExtractMetadata(c.kind, QLatin1String(c.name), c.options);
        if (*c.line)
            EXPECT_TRUE(extract.items().contains(QString::fromUtf8(c.line)))
                << c.line << "\n"
                << Lines(extract.items());
        else
            EXPECT_TRUE(extract.items().isEmpty()) << Lines(extract.items());
    }
}

TEST(MetadataTriggerType, CodesOfOneAndSeveralActions)
{
    // Add 1 to the code: the lowest bit then tells BEFORE from AFTER, and each pair of bits above
    // it names an action, 1 for insert, 2 for update, 3 for delete. So 17 becomes 18, binary
    // 10010: BEFORE, insert, update. And 114 becomes 115, binary 1110011: AFTER, insert, update,
    // delete.
    EXPECT_EQ(TriggerTypeText(1).toStdString(), "BEFORE INSERT");
    EXPECT_EQ(TriggerTypeText(6).toStdString(), "AFTER DELETE");
    EXPECT_EQ(TriggerTypeText(17).toStdString(), "BEFORE INSERT OR UPDATE");
    EXPECT_EQ(TriggerTypeText(114).toStdString(), "AFTER INSERT OR UPDATE OR DELETE");
}

} // namespace
