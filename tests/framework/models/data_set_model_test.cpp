/*
 * Tests the chain from a dataset through DataSetModel and HeaderFilterModel to FooterModel. The
 * model turns dataset rows into cells and writes edits back, the filter narrows and sorts them,
 * and the footer totals the rows its source shows, so a change in the dataset must travel by
 * signals through the whole chain. The fixture builds this chain over a database table with three
 * entries; further tests use an in-memory table, a failing post and a dataset with 100000
 * generated amounts. Edits stay pending in the dataset until submit posts them.
 */
#include "base/db/mem_table.h"
#include "base/errors.h"
#include "base/fb/abstract_data_set.h"
#include "base/fb/data_set.h"
#include "base/fb/error.h"
#include "framework/models/current_row_link.h"
#include "framework/models/data_set_model.h"
#include "framework/models/footer_model.h"
#include "framework/models/header_filter_model.h"
#include "framework/styles/grid_styles.h"
#include "tests/support/recording_message_sink.h"
#include "tests/support/schema_database.h"

#include <QBrush>
#include <QItemSelectionModel>
#include <gtest/gtest.h>

using namespace vt::test;
using fb::FieldKind;
using fb::FieldType;

namespace {

// The values of such a field come from onCalcFields and not from the SELECT, which is why it is
// added to the dataset by hand.
fb::FieldDef calculated(const QString& name, fb::FieldType type)
{
    fb::FieldDef def{.name = name, .type = type};
    def.kind = fb::FieldKind::Calculated;
    return def;
}

// Cash-book entries with their income and expense as calculated fields.
class EntriesModelTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        db.execute("INSERT INTO VQ_QIV (ID, KURZ, ART) VALUES (1, 'Kasse', 'K')");
        for (const char* row :
             {"1, 5000, 'Miete', '2025-03-01'", "2, -1234.5, 'Porto', '2025-03-02'",
              "3, 20, 'Spende', '2026-01-05'"})
            db.execute(QStringLiteral("INSERT INTO VQ_QIVEA (ID, BETRAG, KURZ, DATUM, QIV_ID) "
                                      "VALUES (%1, 1)")
                           .arg(QString::fromLatin1(row)));
        // The order by ID fixes the row numbers the tests use: row 0 is ID 1, row 1 is ID 2 and
        // row 2 is ID 3.
        ds.setSelectSql("SELECT ID, QIV_ID, BETRAG, KURZ, DATUM FROM VQ_QIVEA ORDER BY ID");
        for (const char* name : {"_Einnahme", "_Ausgabe"})
            ds.addField(calculated(name, fb::FieldType::Currency));
        ds.onCalcFields = [](fb::AbstractDataSet& d) {
            // A positive amount counts as income and a negative one, with its sign turned, as
            // expense: 5000 gives 5000 and 0, -1234.5 gives 0 and 1234.5. An amount of zero leaves
            // both at zero.
            const Currency betrag = d.fieldByName("BETRAG").asCurrency();
            d.fieldByName("_Einnahme").setAsCurrency(betrag.raw() > 0 ? betrag : Currency());
            d.fieldByName("_Ausgabe").setAsCurrency(betrag.raw() < 0 ? -betrag : Currency());
        };
        ds.open();
        model.setDataSet(&ds);
        filter.setSourceModel(&model);
        footer.setSourceModel(&filter);
    }

    // Takes a row of the model, not of the filter, so sorting and filtering do not change what it
    // reads.
    QString text(int row, const QString& field) const
    {
        return model.index(row, model.columnOf(field)).data().toString();
    }

    // Members are built in this order and destroyed in reverse: the dataset needs the transaction
    // of db, and each model goes before the source it reads from.
    SchemaDatabase db;
    fb::DataSet ds{&db.transaction()};
    DataSetModel model;
    HeaderFilterModel filter;
    FooterModel footer;
};

TEST_F(EntriesModelTest, ShowsCalculatedColumnsAndSumsThem)
{
    ASSERT_EQ(model.rowCount(), 3);
    EXPECT_EQ(text(0, "_Einnahme"), "5.000,00");
    EXPECT_EQ(text(1, "_Ausgabe"), "1.234,50");
    EXPECT_EQ(model.index(1, 0).data(DataSetModel::KeyRole).toInt(), 2);
    EXPECT_EQ(model.index(0, model.columnOf("BETRAG")).data(DataSetModel::ValueRole).toDouble(),
              5000.0);
    EXPECT_FALSE(model.flags(model.index(0, model.columnOf("_Einnahme"))) & Qt::ItemIsEditable);

    footer.addItem({model.columnOf("_Einnahme"), FooterModel::Kind::Sum, ",0.00;-,0.00"});
    footer.addItem({model.columnOf("BETRAG"), FooterModel::Kind::Sum, ",0.00;-,0.00"});
    footer.addItem({model.columnOf("KURZ"), FooterModel::Kind::Count});
    // 5000 + 0 + 20 for the income, and 5000 - 1234.5 + 20 = 3785.5 for the signed amount.
    EXPECT_EQ(footer.text(model.columnOf("_Einnahme")), "5.020,00");
    EXPECT_EQ(footer.text(model.columnOf("BETRAG")), "3.785,50");
    EXPECT_EQ(footer.text(model.columnOf("KURZ")), "3");

    // An edit through the model: the calculated columns and the sums follow; the generated
    // UPDATE names no calculated field, or the post would fail.
    int footerChanged = 0;
    QObject::connect(&footer, &QAbstractItemModel::dataChanged, [&] { ++footerChanged; });
    ASSERT_TRUE(model.setData(model.index(1, model.columnOf("BETRAG")), "-2000"));
    EXPECT_EQ(text(1, "_Ausgabe"), "2.000,00") << "while editing";
    ASSERT_TRUE(model.submit());
    db.transaction().commitRetaining();
    EXPECT_EQ(db.value("SELECT BETRAG FROM VQ_QIVEA WHERE ID = 2"), "-2000");
    EXPECT_EQ(footer.text(model.columnOf("BETRAG")), "3.020,00");
    EXPECT_GT(footerChanged, 0);
    EXPECT_EQ(recordedMessages().count(), 0);
}

TEST_F(EntriesModelTest, FiltersNarrowTheSumsAndTheCursorFollowsTheView)
{
    const int datum = model.columnOf("DATUM");
    EXPECT_TRUE(filter.isDateColumn(datum));
    EXPECT_EQ(filter.columnYears(datum), (QList<int>{2025, 2026}));
    filter.setYearFilter(datum, 2025);
    footer.addItem({model.columnOf("BETRAG"), FooterModel::Kind::Sum, ",0.00;-,0.00"});
    EXPECT_EQ(filter.rowCount(), 2);
    // Only the two rows of 2025 are summed: 5000 - 1234.5 = 3765.5.
    EXPECT_EQ(footer.text(model.columnOf("BETRAG")), "3.765,50");
    filter.setValueFilter(model.columnOf("KURZ"), {"Porto"});
    EXPECT_EQ(footer.text(model.columnOf("BETRAG")), "-1.234,50");
    filter.clearFilters();
    // No entry has an empty KURZ, so this filter leaves no rows.
    filter.setEmptyFilter(model.columnOf("KURZ"), true);
    EXPECT_EQ(footer.text(model.columnOf("BETRAG")), "") << "nothing to sum is NULL";
    filter.clearFilters();

    filter.sort(model.columnOf("BETRAG"), Qt::AscendingOrder); // view rows: 2, 3, 1
    QItemSelectionModel selection(&filter);
    CurrentRowLink link(&selection, &model);
    // View row 2 holds the largest amount, 5000, which is ID 1; the link must map the view row to
    // the dataset row.
    selection.setCurrentIndex(filter.index(2, 0), QItemSelectionModel::ClearAndSelect);
    EXPECT_EQ(ds.fieldByName("ID").asInteger(), 1) << "view to dataset";
    // The other way round: ID 2 has the smallest amount and so sits in view row 0.
    ds.locate("ID", 2);
    EXPECT_EQ(selection.currentIndex().row(), 0) << "dataset to view";
}

// A dataset read on demand: the view gets rows as it asks through the filter, the footer shows
// the owner's totals until the last row is read, and a header sort reads every row first.
TEST_F(EntriesModelTest, ReadsOnDemandWithTotalsUntilTheLastRow)
{
    ds.close();
    // One row per fetch, so the view starts with a single row and the steps below can be counted.
    ds.fetchPacket = 1;
    ds.open();
    const int einnahme = model.columnOf("_Einnahme");
    footer.addItem({einnahme, FooterModel::Kind::Sum, ",0.00;-,0.00"});
    footer.addItem({model.columnOf("KURZ"), FooterModel::Kind::Count});
    // These totals differ from what the one loaded row would give, 5.000,00 and 1, so the checks
    // below show that the footer takes them from here.
    footer.setTotals([](const FooterModel::Item& item) -> std::optional<Currency> {
        return item.kind == FooterModel::Kind::Count ? Currency(3) : Currency(5020);
    });
    ASSERT_EQ(filter.rowCount(), 1);
    ASSERT_TRUE(filter.canFetchMore({}));
    EXPECT_EQ(footer.text(einnahme), "5.020,00");
    EXPECT_EQ(footer.text(model.columnOf("KURZ")), "3");
    filter.fetchMore({});
    EXPECT_EQ(filter.rowCount(), 2);
    EXPECT_EQ(text(1, "KURZ"), "Porto");

    filter.sort(model.columnOf("BETRAG"), Qt::DescendingOrder);
    EXPECT_FALSE(filter.canFetchMore({}));
    ASSERT_EQ(filter.rowCount(), 3);
    // All rows by falling amount are 5000, 20 and -1234.5, so row 1 is the entry of 20.
    EXPECT_EQ(filter.index(1, model.columnOf("KURZ")).data().toString(), "Spende");
    // Without a total from the owner, the sum can come only from the rows: 5000 + 0 + 20.
    footer.setTotals([](const FooterModel::Item&) { return std::optional<Currency>(); });
    EXPECT_EQ(footer.text(einnahme), "5.020,00") << "from the rows once all are read";
}

TEST(MemTableModel, RowsCheckStatesAndReadOnlyColumns)
{
    TZymMemTable table;
    table.addField({.name = "ID", .type = FieldType::Integer});
    table.addField({.name = "NAME", .size = 20, .displayLabel = "Name"});
    table.addField({.name = "AKTIV", .size = 1});
    table.open();
    DataSetModel model(&table);
    const int aktiv = model.columnOf("AKTIV");
    model.setColumnCheckable(aktiv, true);
    model.setColumnReadOnly(model.columnOf("ID"), true);
    // A proxy follows only the model's signals: its rows show that they were all sent.
    HeaderFilterModel proxy;
    proxy.setSourceModel(&model);

    for (int id : {7, 8}) {
        table.append();
        table.fieldByName("ID").setAsInteger(id);
        table.fieldByName("NAME").setAsString(QStringLiteral("Gruppe %1").arg(id));
        table.fieldByName("AKTIV").setAsString("N");
        table.post();
    }
    EXPECT_EQ(proxy.rowCount(), 2);
    EXPECT_EQ(model.headerData(1, Qt::Horizontal).toString(), "Name");
    EXPECT_EQ(model.index(1, 0).data(DataSetModel::KeyRole).toInt(), 8);
    EXPECT_EQ(model.index(1, 1).data().toString(), "Gruppe 8");

    EXPECT_FALSE(model.setData(model.index(0, 0), 99)) << "read-only column";
    // Ticking the box writes "J" into the field; this edit and the next one stay in the same row
    // edit until submit posts them.
    ASSERT_TRUE(model.setData(model.index(0, aktiv), Qt::Checked, Qt::CheckStateRole));
    ASSERT_TRUE(model.setData(model.index(0, 1), "Hort"));
    EXPECT_TRUE(model.submit());
    EXPECT_EQ(table.fieldByName("AKTIV").asString(), "J");
    EXPECT_EQ(model.index(0, aktiv).data(Qt::CheckStateRole).toInt(), Qt::Checked);
    EXPECT_EQ(model.index(0, 1).data().toString(), "Hort");

    // The callback returns a pointer to this local, so it must stay alive while the model asks for
    // styles; for row 0 it returns null, which means no background.
    TcxStyle red{.Name = "rot", .Color = QColor(Qt::red)};
    model.setContentStyle([&](int row, int) { return row == 1 ? &red : nullptr; });
    EXPECT_EQ(model.index(1, 1).data(Qt::BackgroundRole).value<QBrush>().color(), QColor(Qt::red));
    EXPECT_FALSE(model.index(0, 1).data(Qt::BackgroundRole).isValid());

    table.first();
    // Removes the entry with ID 7, the current one after first, and leaves ID 8 as row 0.
    table.remove();
    EXPECT_EQ(proxy.rowCount(), 1);

    // A new row shows after the last while it is inserted, and is typed into there.
    table.append();
    ASSERT_EQ(proxy.rowCount(), 2);
    ASSERT_TRUE(model.setData(model.index(1, 1), "Krippe"));
    EXPECT_EQ(model.index(1, 1).data().toString(), "Krippe");
    EXPECT_TRUE(model.submit());
    EXPECT_EQ(proxy.rowCount(), 2);
    EXPECT_EQ(proxy.index(1, 1).data().toString(), "Krippe");
    table.append();
    table.cancel();
    EXPECT_EQ(proxy.rowCount(), 2);
}

TEST(DataSetModelErrors, PostErrorHandlerDecidesWhatTheUserSees)
{
    SchemaDatabase db;
    db.execute("INSERT INTO VQ_QIV (ID, KURZ, ART) VALUES (1, 'Kasse', 'K')");
    db.execute("INSERT INTO VQ_QIV (ID, KURZ, ART) VALUES (2, 'Bank', 'B')");
    for (const bool withHandler : {true, false}) {
        SCOPED_TRACE(withHandler ? "abort handler" : "no handler");
        // The recorder is shared by both passes, so the count must start at zero each time.
        recordedMessages().clear();
        fb::DataSet ds(&db.transaction());
        ds.setSelectSql("SELECT ID, KURZ FROM VQ_QIV ORDER BY ID");
        if (withHandler)
            ds.onPostError = [](fb::AbstractDataSet&, const fb::Error&) {
                return fb::DataAction::Abort;
            };
        ds.open();
        DataSetModel model(&ds);
        // Renames "Bank" to "Kasse", a KURZ the first row already has, so the database rejects the
        // post.
        ASSERT_TRUE(model.setData(model.index(1, 1), "Kasse"));
        EXPECT_FALSE(model.submit());
        // With or without a handler the row stays in edit, so the input is not lost.
        EXPECT_EQ(ds.state(), fb::DataSetState::Edit);
        if (withHandler) {
            EXPECT_EQ(recordedMessages().count(), 0);
        } else {
            ASSERT_EQ(recordedMessages().count(), 1);
            EXPECT_TRUE(recordedMessages().last().text().contains("UNIQUE") ||
                        recordedMessages().last().text().contains("unique"))
                << recordedMessages().last().text().toStdString();
        }
        ds.cancel();
    }
}

// Amounts 0,10 and 0,20 by turns, loaded as an open does.
class AlternatingAmounts : public fb::AbstractDataSet
{
public:
    explicit AlternatingAmounts(int rows) : rows_(rows) {}

protected:
    void internalOpen() override
    {
        defineFields({{.name = "BETRAG", .type = FieldType::Currency}});
        // A raw unit is a ten-thousandth, so 1000 is 0.10 on even rows and 2000 is 0.20 on odd
        // ones.
        for (int row = 0; row < rows_; ++row)
            appendLoadedRow({fb::Value(Currency::fromRaw(row % 2 ? 2000 : 1000))});
    }

private:
    int rows_;
};

TEST(FooterModelAmounts, SumsAmountsExactlyWhereDoublesDrift)
{
    AlternatingAmounts table(100000);
    table.open();
    DataSetModel model(&table);
    double doubleSum = 0;
    for (int row = 0; row < model.rowCount(); ++row)
        doubleSum += model.index(row, 0).data(DataSetModel::ValueRole).toDouble();
    FooterModel footer;
    footer.setSourceModel(&model);
    const int sum = footer.addItem({0, FooterModel::Kind::Sum, {}});
    const int average = footer.addItem({0, FooterModel::Kind::Average, {}});
    const int max = footer.addItem({0, FooterModel::Kind::Max, {}});

    // Exactly 50000 x 0.10 + 50000 x 0.20; binary doubles cannot hold 0.1 or 0.2 exactly, so
    // rounding errors pile up in the other sum.
    EXPECT_EQ(footer.value(sum).value<Currency>(), Currency(15000));
    EXPECT_NE(doubleSum, 15000.0) << "the same cells summed as double";
    // 15000 / 100000 rows = 0.15, raw 1500.
    EXPECT_EQ(footer.value(average).value<Currency>(), Currency::fromRaw(1500));
    EXPECT_EQ(footer.value(max).value<Currency>(), Currency::fromRaw(2000));
    EXPECT_EQ(model.index(1, 0).data(DataSetModel::CurrencyRole).value<Currency>(),
              Currency::fromRaw(2000));
}

} // namespace
