/*
 * Wraps the demo scenario frame in a modal dialog and adapts the two start-up installers to the
 * integer results their callers expect. The frame does the installing itself; the dialog only
 * decides whether it is started.
 */
#include "demo/am_demo2.h"

#include "base/instances.h"
#include "demo/demo_dispatch.h"
#include "demo/rv_demo2.h"
#include "framework/fontsize/button_rows.h"

#include <QAction>
#include <QCoreApplication>
#include <QPointer>
#include <QVBoxLayout>

Tam_Demo2::Tam_Demo2(QWidget* owner) : Td_FormF2(owner), frDemo2(new Tam_frDemo2(ClientArea()))
{
    setObjectName(QStringLiteral("am_Demo2"));
    setWindowTitle(QStringLiteral("Demodaten"));
    auto* layout = new QVBoxLayout(ClientArea());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(frDemo2);
    resize(566, 335 + pa_button->sizeHint().height());
}

void Tam_Demo2::ZymFormCreate()
{
    Td_FormF2::ZymFormCreate();
    frDemo2->Aufbauen();
    frDemo2->ax_Demo2->setVisible(false);
    ax_OK->setText(QStringLiteral("Installieren"));
}

void Tam_Demo2::FontSizeChanged()
{
    Td_FormF2::FontSizeChanged();
    QuyResizeButtonsAfterFontSizeChanging(pa_button);
}

bool Tam_Demo2::Execute()
{
    EnsureCreated();
    // The short circuit means a cancelled dialog never reaches the installation, which starts only
    // after the modal loop has ended with OK.
    return ShowModal() == ModalResult::OK && frDemo2->InstallSelected();
}

Tam_Demo2* am_Demo2()
{
    // The QPointer becomes null when the dialog is destroyed elsewhere, so this static never
    // dangles.
    static QPointer<Tam_Demo2> instance;
    return QuyModuleInstance(instance, [] { return new Tam_Demo2; });
}

int InstallDemoDaten(int bundesland, bool zentrale)
{
    return InstallDemoData(bundesland, zentrale) ? 1 : 0;
}

int InstallTestDaten(const QString& testName)
{
    return InstallTestData(testName) ? 1 : 0;
}
