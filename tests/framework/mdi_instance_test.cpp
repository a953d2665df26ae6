/*
 * Tests the holders that build one shared object on first use. Get builds the object or returns
 * the existing one, Peek looks without building, and Release or QuyFinalizeInstances frees it. The
 * holders are globals, so a passing test ends with the holders it used empty, and two of the held
 * classes log their destruction in one list that shows the order of freeing.
 */
#include "framework/forms/form_instance.h"
#include "tests/framework/mdi_fixture.h"

#include <QMdiArea>
#include <QPointer>
#include <gtest/gtest.h>
#include <stdexcept>

using namespace vt::test;

namespace {

QStringList& freed()
{
    static QStringList names;
    return names;
}

class FirstModule : public QObject
{
public:
    ~FirstModule() override { freed() << QStringLiteral("first"); }
    int state = 0;
};

class SecondForm : public TZymForm
{
public:
    ~SecondForm() override { freed() << QStringLiteral("second"); }

protected:
    void ZymFormCreate() override { ++creates; }

public:
    int creates = 0;
};

// Fails in its create handling as long as the switch is on.
bool failCreate = true;
class FailingForm : public TZymForm
{
protected:
    void ZymFormCreate() override
    {
        if (failCreate)
            throw std::runtime_error("kaputt");
    }
};

TQuyInstance<FirstModule> first;
TQuyInstance<SecondForm> second;
TQuyInstance<FailingForm> failing;
TQuyInstance<CountingChild> child;

} // namespace

TEST(FormInstance, MadeOnFirstUseSharedAndFreshAfterItWasFreed)
{
    FirstModule* made = first.Get();
    made->state = 5;
    EXPECT_EQ(first.Get(), made);
    delete made;
    EXPECT_EQ(first.Peek(), nullptr);
    EXPECT_EQ(first.Get()->state, 0);

    // A form has run its create handling once the accessor returns it.
    EXPECT_EQ(second.Get()->creates, 1);
    EXPECT_EQ(second.Get()->creates, 1);

    // The explicit delete above has already logged "first", so the list is emptied to record the
    // finalisation alone.
    freed().clear();
    QuyFinalizeInstances();
    // Freed in reverse order of creation: the current first object was made before the second one.
    EXPECT_EQ(freed(), (QStringList{QStringLiteral("second"), QStringLiteral("first")}));
    EXPECT_EQ(first.Peek(), nullptr);
    EXPECT_EQ(second.Peek(), nullptr);
    QuyFinalizeInstances();
    EXPECT_EQ(freed().size(), 2);

    // Made again after the finalisation, and freed by the next one.
    first.Get();
    QuyFinalizeInstances();
    EXPECT_EQ(freed().size(), 3);
}

TEST(FormInstance, FailedCreationLeavesNothingAndTheNextUseTriesAgain)
{
    failCreate = true;
    // The exception passes through Get, and Peek then shows that no half-made form was kept.
    EXPECT_THROW(failing.Get(), std::runtime_error);
    EXPECT_EQ(failing.Peek(), nullptr);
    failCreate = false;
    EXPECT_NE(failing.Get(), nullptr);
    failing.Release();
    EXPECT_EQ(failing.Peek(), nullptr);
}

TEST_F(MdiTest, ReleasingAChildWindowRemovesItsFrameWindow)
{
    // The window belongs to the holder, so the frame gets a procedure that releases it there;
    // CloseChilds leads to that call.
    main().ShowChild(child.Get(), [] { child.Release(); });
    ASSERT_EQ(main().MdiArea()->subWindowList().size(), 1);
    main().CloseChilds();
    runPostedEvents();
    EXPECT_EQ(child.Peek(), nullptr);
    EXPECT_TRUE(main().MdiArea()->subWindowList().isEmpty());

    // Freed at the end while the frame still shows it.
    main().ShowChild(child.Get(), [] { child.Release(); });
    QuyFinalizeInstances();
    EXPECT_EQ(child.Peek(), nullptr);
    EXPECT_TRUE(main().MdiArea()->subWindowList().isEmpty());
}
