/*
 * Lets the user pick a demo scenario, read its description and install it. Init fills the list;
 * each later change of the selection calls Aufbauen, and BuildHeader writes the caption and
 * description of the current entry. The button only triggers ax_Demo2, whose handler
 * InstallSelected asks for confirmation and hands the entry's key to RunDemoData.
 */
#include "demo/rv_demo2.h"

#include "base/message_boxes.h"
#include "base/ui/qt_edge.h"
#include "base/ui/ui_layout.h"
#include "demo/demo_descriptions.h"
#include "demo/demo_dispatch.h"
#include "demo/demo_modules.h"
#include "demo/dm_demo.h"
#include "framework/controls/quy_key_combo_box.h"
#include "framework/fontsize/button_rows.h"

#include <QAction>
#include <QPushButton>
#include <QVBoxLayout>

Tam_frDemo2::Tam_frDemo2(QWidget* parent)
    : Tam_rvVorlage(parent), pa_Top(new QWidget(this)), cb_Demo2(new TQuyKeyComboBox(pa_Top)),
      bb_Demo2(new QPushButton(pa_Top)), ax_Demo2(new QAction(QStringLiteral("Installieren"), this))
{
    setObjectName(QStringLiteral("frDemo2"));
    pa_Top->setObjectName(QStringLiteral("pa_Top"));
    pa_Top->setFixedHeight(41);
    cb_Demo2->setObjectName(QStringLiteral("cb_Demo2"));
    cb_Demo2->setGeometry(4, 8, 381, cb_Demo2->sizeHint().height());
    bb_Demo2->setObjectName(QStringLiteral("bb_Demo2"));
    bb_Demo2->setGeometry(388, 8, 101, bb_Demo2->sizeHint().height());
    ax_Demo2->setObjectName(QStringLiteral("ax_Demo2"));
    bb_Demo2->setText(ax_Demo2->text());
    connect(bb_Demo2, &QPushButton::clicked, ax_Demo2, &QAction::trigger);
    // The button follows the action's visibility, so code that hides the action need not know the
    // button.
    connect(ax_Demo2, &QAction::changed, bb_Demo2,
            [this] { bb_Demo2->setVisible(ax_Demo2->isVisible()); });
    connect(ax_Demo2, &QAction::triggered, this, QuyGuard([this] { InstallSelected(); }));
    connect(cb_Demo2, &QComboBox::currentIndexChanged, this, QuyGuard([this] { Aufbauen(); }));
    if (auto* box = qobject_cast<QVBoxLayout*>(layout()))
        box->insertWidget(0, pa_Top);
}

void Tam_frDemo2::Init()
{
    Tam_rvVorlage::Init();
    // Filling the list changes its current index; with signals blocked this does not start
    // Aufbauen while the page is still being initialised.
    const QSignalBlocker quiet(cb_Demo2);
    dmDemoNRW()->FillScenarioList(*cb_Demo2);
}

void Tam_frDemo2::BuildHeader()
{
    Tam_rvVorlage::BuildHeader();
    ShowDescription();
}

void Tam_frDemo2::FontSizeChanged()
{
    Tam_rvVorlage::FontSizeChanged();
    QuyResizeButtonsAfterFontSizeChanging(pa_Top);
}

void Tam_frDemo2::resizeEvent(QResizeEvent* event)
{
    Tam_rvVorlage::resizeEvent(event);
    pa_TopResize();
}

void Tam_frDemo2::pa_TopResize()
{
    // The list takes the panel's width, its right margin as wide as its left.
    QuyStretchRight(cb_Demo2);
}

bool Tam_frDemo2::InstallSelected()
{
    if (!QuyAskYesNo(QStringLiteral("Wollen Sie die Demodaten\r") + cb_Demo2->currentText() +
                     QStringLiteral("\rinstallieren?\r\rDabei gehen Ihre bisherigen Daten "
                                    "verloren.")))
        return false;
    // The whole key is passed on, including the bits that ShowDescription masks out.
    return RunDemoData(cb_Demo2->KeyAsInteger());
}

void Tam_frDemo2::ShowDescription()
{
    AddUeberschrift(QStringLiteral("Demodaten:"), cb_Demo2->currentText());
    AddBreak();
    // Only the low seven bits select the description: key 133 (0x85) gives 5. Codes above 80 are
    // not looked up and show the heading alone.
    const int code = cb_Demo2->KeyAsInteger() & 0x7F;
    if (code <= 80)
        if (const QString text = DemoBeschreibung(code); !text.isEmpty())
            AddText(text);
    AddBreak();
}
