#include "tests/demo/install/modal_watchdog.h"

#include "framework/controls/quy_key_combo_box.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

namespace vt::test {

namespace {

const QString RegionTitle = QStringLiteral("Bitte wählen Sie Ihre Region aus:");

} // namespace

ModalWatchdog::ModalWatchdog()
{
    // Looks for a modal window whenever events are handled, so also inside every modal loop;
    // by its modality, which a window has just while its modal loop runs (shown or not).
    connect(&timer_, &QTimer::timeout, this, [this] {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->windowModality() != Qt::NonModal) {
                handle(window);
                return;
            }
    });
    timer_.start(20);
}

void ModalWatchdog::handle(QWidget* window)
{
    auto* combo = window->findChild<TQuyKeyComboBox*>(QStringLiteral("cb"));
    auto* ok = window->findChild<QPushButton*>(QStringLiteral("bb_OK"));
    if (window->windowTitle() == RegionTitle && combo && ok && !regions_.isEmpty()) {
        combo->SetKey(regions_.takeFirst());
        ok->click();
        return;
    }
    unexpected_.append(
        QStringLiteral("%1 \"%2\"")
            .arg(QLatin1String(window->metaObject()->className()), window->windowTitle()));
    if (auto* dialog = qobject_cast<QDialog*>(window))
        dialog->reject();
    else
        window->close();
}

} // namespace vt::test
