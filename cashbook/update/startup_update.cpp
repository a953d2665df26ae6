/*
 * Ties the online update to the start and the end of the program: a deferred check that shows its
 * QuyException as a message, and the handover of a pending installer.
 */
#include "cashbook/update/startup_update.h"

#include "base/errors.h"
#include "base/message_boxes.h"
#include "base/ui/qt_edge.h"
#include "cashbook/update/fm_simlpe_upload.h"
#include "cashbook/update/pending_update.h"
#include "cashbook/update/update_check.h"

#include <QTimer>

void ScheduleStartupUpdateCheck()
{
    QTimer::singleShot(0, QuyGuard([] {
                           const UpdateSettings settings = ReadUpdateSettings();
                           if (!settings.Permitted)
                               return;
                           try {
                               ShowOnlineUpdate(QStringLiteral("Onlineupdate"),
                                                settings.ProductCode, 0, UpdateInfoName(0),
                                                UpdateExeName(0), true, {}, {});
                           } catch (const QuyException& error) {
                               QuyErrorBox(error.message());
                           }
                       }));
}

void FinishOnlineUpdate()
{
    // The launch has to come first, since discarding deletes the installer. After a successful
    // launch the record is empty and the second call removes nothing.
    LaunchPendingInstaller();
    DiscardPendingInstaller();
}
