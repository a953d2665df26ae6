/*
 * Checks two form-wide helpers on small hand-built forms: one arranges the controls inside group
 * boxes, the other gives date edits their defaults. The layout tests place controls at fixed
 * positions, run the helper once on the form and compare the geometry. The date tests send text
 * through ValidateEdit and look at what the edit, and for the bound edit the table field, hold
 * afterwards.
 */
#include "base/db/mem_table.h"
#include "framework/controls/db_text_edit.h"
#include "framework/controls/group_box_arrange.h"
#include "framework/controls/quy_db_key_combo_box.h"
#include "framework/controls/quy_speedbutton_fuer_cb.h"
#include "framework/controls/zym_cx_date_edit.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

QToolButton* ellipsis(QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setText("...");
    return button;
}

TEST(QuyCxArrangeGroupBoxes, RulesByTheFirstControls)
{
    QWidget form;
    form.resize(600, 400);
    const auto box = [&form] {
        auto* b = new QGroupBox(&form);
        b->setGeometry(0, 0, 500, 60);
        return b;
    };
    const auto place = [](QWidget* w, int x, int width) { w->setGeometry(x, 20, width, 20); };

    // Two edits in a box 500 wide: the first gets 500 / 5 = 100. The second starts at 10 + 100 +
    // 10 = 120 and gets 500 - 100 - 30 = 370, the 30 being left margin, gap and right margin.
    QGroupBox* two = box();
    auto* first = new TDBEdit(two);
    auto* second = new TDBEdit(two);
    place(first, 10, 50);
    place(second, 70, 50);

    QGroupBox* editWithButton = box();
    auto* button = ellipsis(editWithButton); // created first: either order
    auto* edit = new TDBEdit(editWithButton);
    place(edit, 10, 100);
    place(button, 115, 20);

    QGroupBox* single = box();
    auto* alone = new QCheckBox(single);
    place(alone, 8, 40);

    QGroupBox* checkFirst = box();
    auto* check = new QCheckBox(checkFirst);
    auto* combo = new TQuyDBKeyComboBox(checkFirst);
    place(check, 10, 40);
    place(combo, 60, 40);

    QuyCxArrangeGroupBoxes(&form);
    EXPECT_EQ(first->width(), 100) << "one fifth";
    EXPECT_EQ(second->geometry(), QRect(120, 20, 500 - 100 - 30, 20)) << "the rest";
    // QRect::right() is x + width - 1, hence the + 1. The button, 20 wide, moves to x = 470, and
    // the edit ends 5 pixels before it.
    EXPECT_EQ(button->geometry().right() + 1, 500 - 10) << "button at the right margin";
    EXPECT_EQ(button->x(), edit->geometry().right() + 1 + 5);
    // The left distance of 8 is repeated on the right: 500 - 16 = 484.
    EXPECT_EQ(alone->width(), 500 - 16);
    EXPECT_EQ(check->width(), 40) << "check box first: unchanged";
    EXPECT_EQ(combo->width(), 40);
}

TEST(QuyCxArrangeGroupBoxes, AComboTakesOnlyItsOwnButton)
{
    QWidget form;
    const auto box = [&form](QWidget* (*makeButton)(QWidget*)) {
        auto* b = new QGroupBox(&form);
        b->setGeometry(0, 0, 400, 60);
        auto* combo = new TQuyDBKeyComboBox(b);
        combo->setGeometry(10, 20, 100, 20);
        makeButton(b)->setGeometry(115, 20, 20, 20);
        return combo;
    };
    // The return type is spelled out because a lambda returning the derived pointer would not
    // convert to the function pointer type box expects.
    TQuyDBKeyComboBox* own =
        box([](QWidget* parent) -> QWidget* { return new TQuySpeedbuttonFuerCB(parent); });
    TQuyDBKeyComboBox* other = box([](QWidget* parent) -> QWidget* { return ellipsis(parent); });
    QuyCxArrangeGroupBoxes(&form);
    // 355 remains after both margins of 10, the button's 20 and the gap of 5.
    EXPECT_EQ(own->width(), 400 - 10 - 10 - 20 - 5);
    EXPECT_EQ(other->width(), 100) << "a plain button beside a combo box: unchanged";
}

TEST(TZymcxDBDateEdit, DefaultsMakeBadInputNull)
{
    TZymMemTable table;
    table.addField({.name = "DATUM", .type = fb::FieldType::Date});
    table.open();
    table.append();
    table.fieldByName("DATUM").setAsDateTime(TDateTime::fromQDate(QDate(2024, 5, 1)));
    table.post();

    QWidget form;
    auto* edit = new TZymcxDBDateEdit(&form);
    edit->SetDataSource(&table);
    edit->SetDataField("DATUM");
    QuyCxSetDateEditDefaults(&form);
    EXPECT_FALSE(edit->ValidateOnEnter());
    EXPECT_EQ(edit->text(), "01.05.2024");

    struct Case
    {
        const char* typed;
        const char* stored; // "" for NULL
    };
    // 1.1.1950 is the first date accepted and the day before it becomes NULL. At the upper end
    // 02.01.2100 is already outside. Text that is no date is stored as NULL too, just like empty
    // text.
    for (const Case& c :
         {Case{"02.03.2025", "02.03.2025"}, Case{"", ""}, Case{"31.12.1949", ""},
          Case{"1.1.1950", "01.01.1950"}, Case{"02.01.2100", ""}, Case{"kein Datum", ""}}) {
        SCOPED_TRACE(c.typed);
        table.edit();
        // Starting each case from a valid date shows that a NULL was really written and is not
        // left from the case before. The text is set after this, since the bound edit follows its
        // field.
        table.fieldByName("DATUM").setAsDateTime(TDateTime::fromQDate(QDate(2024, 5, 1)));
        edit->setText(c.typed);
        edit->ValidateEdit();
        EXPECT_EQ(table.fieldByName("DATUM").displayText(), c.stored);
        EXPECT_EQ(edit->text(), c.stored);
        table.post();
    }
}

TEST(TZymcxDateEdit, KeepsTheLastDateWithoutDefaultsAndLetsTheHookReplaceTheText)
{
    class Completing : public TZymcxDateEdit
    {
    protected:
        // The hook changes the text in place before it is converted, so "heute" is read as the
        // date put in its place. Other text passes through unchanged.
        void ValidateDisplayValue(QString& text, QString&, bool&) override
        {
            if (text == "heute")
                text = "24.12.2026";
        }
    } edit;
    // This date is what the edit falls back to when "quatsch" cannot be converted; without the
    // form defaults bad input does not empty it.
    edit.SetDate(TDateTime::fromQDate(QDate(2020, 2, 2)));
    edit.setText("quatsch");
    edit.ValidateEdit();
    EXPECT_EQ(edit.text(), "02.02.2020") << "no change on error";
    edit.setText("heute");
    edit.ValidateEdit();
    EXPECT_EQ(edit.Date().toQDate(), QDate(2026, 12, 24));
}

} // namespace
