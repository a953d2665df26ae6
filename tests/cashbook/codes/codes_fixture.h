#pragma once

#include "base/fb/query.h"
#include "base/fb/transaction.h"
#include "framework/controls/db_text_edit.h"
#include "framework/controls/quy_key_combo_box.h"
#include "framework/forms/zym_form.h"
#include "tests/cashbook/cash_window_fixture.h"
#include "tests/cashbook/when_modal.h"
#include "tests/support/find_child.h"
#include "tests/support/recording_message_sink.h"

#include <QPushButton>

namespace vt::test {

// Anna is logged in; the program date is 15.06.2025; category Miete (5) and cost centre Haus (7).
class CodesTest : public CashWindowTest
{
protected:
    void SetUp() override
    {
        CashWindowTest::SetUp();
        openOn("15.06.2025");
        datenbank.SetBearbeiterID(1);
        db.execute("INSERT INTO VQ_ADR (ID, ART, KURZ, MITAKTIV) VALUES (1, 'B', 'Anna', 'J')");
        db.execute("SET GENERATOR VQ_ADR TO 10");
        db.execute("INSERT INTO VQ_QIVKAT (ID, ERFASSTVON, KURZ, BEZ, GUID) "
                   "VALUES (5, 1, 'Miete', 'Kaltmiete <2025>', NULL)");
        db.execute("INSERT INTO VQ_QIVKAT (ID, ERFASSTVON, KURZ, BEZ, GUID) VALUES "
                   "(6, 1, 'Strom & Gas', 'Strom', '{11111111-2222-3333-4444-555555555555}')");
        db.execute("SET GENERATOR VQ_QIVKAT TO 10");
        db.execute(
            "INSERT INTO VQ_QIVKST (ID, ERFASSTVON, KURZ, BEZ) VALUES (7, 1, 'Haus', 'Haus')");
        db.execute("SET GENERATOR VQ_QIVKST TO 10");
        messages().clear();
    }

    RecordingMessageSink& messages() { return recordedMessages(); }

    QString value(const QString& sql)
    {
        fb::Transaction reader(&db.database());
        fb::Query query(&reader);
        query.setSql(sql);
        query.execute();
        return query.eof()               ? QStringLiteral("<none>")
               : query.field(0).isNull() ? QStringLiteral("<null>")
                                         : query.field(0).asString().trimmed();
    }
};

// Types into the edit as the user does, so that its field takes the text.
inline void type(QLineEdit* edit, const QString& text)
{
    edit->setText(text);
    Q_EMIT edit->textEdited(text);
}

// Picks the key's item as the user does, so that the record or the window takes it.
inline void choose(TQuyKeyComboBox* box, int key)
{
    box->SelectKeyInt(key);
    Q_EMIT box->activated(box->currentIndex());
}

// Clicks the form's button ("bb_OK", "bb_Cancel") as the user does.
inline void click(QWidget* form, const char* button)
{
    try {
        child<QPushButton>(form, button)->click();
    } catch (const std::exception& e) {
        ADD_FAILURE() << "raised: " << e.what();
    }
}

// Runs the step once the form is shown modally; a form the step left open is cancelled, so a
// failing step cannot hang the test.
inline void whenShown(TZymForm* form, std::function<void()> step)
{
    whenModal(form, [form, step] {
        step();
        // A refused OK leaves no result; an accepted one closes the loop with OK.
        if (form->IsShownModal() && form->GetModalResult() == ModalResult::None)
            child<QPushButton>(form, "bb_Cancel")->click();
    });
}

} // namespace vt::test
