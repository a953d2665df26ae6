/*
 * Checks the behaviour that forms and frames add to plain widgets: Return as a move to the next
 * control, signals around creation and activation, the modal loop with its close query, placing
 * relative to a main form, and single instances. TwoEditForm supplies the controls and records its
 * signals in order. Some tests set state that outlives a form, such as the Alt+F1 hook and the
 * main form, and reset it before they end. Deferred signals and deletions need the event queue to
 * be worked off before they can be seen.
 */
#include "framework/forms/window_message.h"
#include "framework/forms/zym_form.h"
#include "framework/forms/zym_frame.h"
#include "tests/framework/key_input.h"

#include <QDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace vt::test;

namespace {

class TwoEditForm : public TZymForm
{
    Q_OBJECT

public:
    TwoEditForm() : TZymForm(nullptr)
    {
        auto* layout = new QVBoxLayout(this);
        first = new QLineEdit(this);
        second = new QLineEdit(this);
        memo = new QPlainTextEdit(this);
        button = new QPushButton(QStringLiteral("OK"), this);
        // The casts give the braced list one element type, without which the loop would not
        // compile.
        for (QWidget* w : {static_cast<QWidget*>(first), static_cast<QWidget*>(second),
                           static_cast<QWidget*>(memo), static_cast<QWidget*>(button)})
            layout->addWidget(w);
        // The entry is made and the signals are connected after the base constructor has run, so
        // an afterCreate emitted inside that constructor would be missing from the list.
        events.append(QStringLiteral("create"));
        connect(this, &TZymForm::afterCreate, this, [this] { events.append("afterCreate"); });
        connect(this, &TZymForm::firstActivate, this, [this] { events.append("first"); });
        connect(this, &TZymForm::activated, this, [this] { events.append("activate"); });
    }

    QLineEdit* first;
    QLineEdit* second;
    QPlainTextEdit* memo;
    QPushButton* button;
    QStringList events;
};

// The key carries the text "\r", as Return from a keyboard does.
void pressReturn()
{
    pressKey(Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
}

} // namespace

TEST(ZymForm, ReturnMovesToTheNextControlUnlessSwitchedOffOrVetoed)
{
    TwoEditForm form;
    showActive(&form);
    form.first->setFocus();
    pressReturn();
    EXPECT_TRUE(form.second->hasFocus());

    // Switched off, Return leaves the focus on the second edit instead of moving it to the memo.
    form.SetActivReturn(false);
    pressReturn();
    EXPECT_TRUE(form.second->hasFocus());
    form.SetActivReturn(true);

    // A veto leaves Enter to the control: the memo gets its line break.
    QObject::connect(&form, &TZymForm::testReturn, &form,
                     [&](TZymForm*, bool& replace) { replace = !form.memo->hasFocus(); });
    form.memo->setFocus();
    pressReturn();
    EXPECT_TRUE(form.memo->hasFocus());
    EXPECT_EQ(form.memo->toPlainText(), QStringLiteral("\n"));
}

TEST(ZymForm, ReturnInAWindowOverTheFormIsLeftAlone)
{
    TwoEditForm form;
    showActive(&form);
    // The box is a child of the form and yet a window of its own, so the form's handling of Return
    // must not reach into it.
    QDialog box(&form);
    auto* edit = new QLineEdit(&box);
    auto* ok = new QPushButton(QStringLiteral("OK"), &box);
    ok->setDefault(true);
    // Constructed with the box as its parent, the layout installs itself there and belongs to the
    // box.
    new QVBoxLayout(&box);
    box.layout()->addWidget(edit);
    box.layout()->addWidget(ok);
    int clicks = 0;
    QObject::connect(ok, &QPushButton::clicked, [&] { ++clicks; });
    showActive(&box);
    edit->setFocus();
    pressReturn();
    EXPECT_EQ(clicks, 1); // the box's default button, not a focus move
}

TEST(ZymForm, AltF1GoesToTheHookWhenOneIsSet)
{
    TwoEditForm form;
    showActive(&form);
    form.first->setFocus();
    TZymForm* called = nullptr;
    TZymForm::ZymFormAltF1Hook = [&](TZymForm* f) { called = f; };
    pressKey(Qt::Key_F1, Qt::AltModifier);
    // The hook is shared by all forms and captures a local variable by reference, so it is cleared
    // before that variable goes.
    TZymForm::ZymFormAltF1Hook = nullptr;
    EXPECT_EQ(called, &form);
}

TEST(ZymForm, ReturnOnAButtonPressesIt)
{
    TwoEditForm form;
    showActive(&form);
    int clicks = 0;
    QObject::connect(form.button, &QPushButton::clicked, [&] { ++clicks; });
    form.button->setFocus();
    pressReturn();
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(form.button->hasFocus());
}

TEST(ZymForm, AfterCreateRunsOnceAfterTheCreatorAndFirstActivateOnce)
{
    TwoEditForm form;
    // Added after the constructor has returned but before any event is processed, this entry shows
    // that afterCreate waits for the event queue.
    form.events.append(QStringLiteral("creator"));
    QApplication::processEvents();
    // A second round would bring a repeated afterCreate to light.
    QApplication::processEvents();
    EXPECT_EQ(form.events, (QStringList{"create", "creator", "afterCreate"}));

    form.events.clear();
    // The form is shown and hidden twice: each showing must give an activate, but only the first
    // one a "first", ahead of it.
    for (int i = 0; i < 2; ++i) {
        showActive(&form);
        form.hide();
        QApplication::processEvents();
    }
    // This is an assertion because first() below must not be called on an empty list.
    ASSERT_GE(form.events.size(), 2);
    EXPECT_EQ(form.events.count("first"), 1);
    EXPECT_EQ(form.events.first(), QStringLiteral("first"));
    EXPECT_EQ(form.events.count("activate"), 2);
}

TEST(ZymForm, ModalLoopEndsWithTheModalResultWhenTheCloseQueryAllows)
{
    TwoEditForm form;
    bool allow = false;
    int queries = 0;
    QObject::connect(&form, &TZymForm::closeQuery, [&](TZymForm*, bool& canClose) {
        ++queries;
        canClose = allow;
    });
    // The first attempt is refused by the query: the form stays open and its result falls back to
    // None. The second is allowed and ends the loop, which makes two queries.
    QTimer::singleShot(0, &form, [&] {
        form.SetModalResult(ModalResult::OK);
        EXPECT_TRUE(form.isVisible());
        EXPECT_EQ(form.GetModalResult(), ModalResult::None);
        allow = true;
        form.SetModalResult(ModalResult::OK);
    });
    EXPECT_EQ(form.ShowModal(), ModalResult::OK);
    EXPECT_EQ(queries, 2);
    EXPECT_FALSE(form.isVisible());

    // The close box answers Cancel.
    QTimer::singleShot(0, &form, [&] { form.close(); });
    EXPECT_EQ(form.ShowModal(), ModalResult::Cancel);
}

TEST(ZymForm, MaxWindowFollowsTheMainForm)
{
    TwoEditForm form;
    form.setGeometry(10, 20, 200, 100);
    form.MaxWindow();
    EXPECT_EQ(form.geometry(), QRect(10, 20, 200, 100)); // no main form yet

    TwoEditForm main;
    main.setGeometry(0, 0, 700, 500);
    QuySetMainForm(&main);
    main.MaxWindow();
    // The main form itself is not maximised by MaxWindow.
    EXPECT_FALSE(main.windowState() & Qt::WindowMaximized);

    // Around a control: the control's right and bottom edge plus 10, centred on the main form.
    auto* box = new QWidget(&form);
    box->setGeometry(5, 5, 300, 200);
    form.MaxWindow(box);
    // Width 5 + 300 + 10 = 315, height 5 + 200 + 10 = 215.
    EXPECT_EQ(form.size(), QSize(315, 215));
    // Integer division gives 192 and 142.
    EXPECT_EQ(form.pos(), QPoint((700 - 315) / 2, (500 - 215) / 2));

    // The offscreen desktop is 800 pixels wide: too small to take the main form's bounds.
    form.SetMainFormSize(true);
    EXPECT_TRUE(form.windowState() & Qt::WindowMaximized);
    // main is a local form, so its registration is withdrawn before it is destroyed.
    QuySetMainForm(nullptr);
}

TEST(ZymForm, AutoCreateReturnsTheOpenForm)
{
    EXPECT_FALSE(TZymForm::isFormCreate<TwoEditForm>());
    auto* form = TZymForm::AutoCreate<TwoEditForm>();
    EXPECT_TRUE(TZymForm::isFormCreate<TwoEditForm>());
    // While the first form lives, a further call returns it instead of building another; deleting
    // it ends that.
    EXPECT_EQ(TZymForm::AutoCreate<TwoEditForm>(), form);
    delete form;
    EXPECT_FALSE(TZymForm::isFormCreate<TwoEditForm>());
}

TEST(ZymFrame, AfterCreateIsDeferredAndReleaseFreesTheFrame)
{
    auto* frame = new TZymFrame;
    int afterCreate = 0;
    bool destroying = false;
    QObject::connect(frame, &TZymFrame::afterCreate, [&] { ++afterCreate; });
    QObject::connect(frame, &TZymFrame::destroying, [&] { destroying = true; });
    EXPECT_EQ(afterCreate, 0);
    QApplication::processEvents();
    EXPECT_EQ(afterCreate, 1);
    // QPointer becomes null when the frame is deleted, so it can be asked without touching freed
    // memory.
    QPointer<TZymFrame> guard(frame);
    frame->Release();
    // Release only posts the deletion. Outside a running event loop processEvents does not carry
    // it out, so the event is delivered explicitly.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(guard.isNull());
    EXPECT_TRUE(destroying);
}

#include "zym_form_test.moc"
