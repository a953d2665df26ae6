/*
 * Writes time-stamped, masked lines to text files in a log folder, provided a marker file exists.
 * Two function-local statics hold the state of the run: the cached marker test and the names
 * already written. The latter decides whether a write may truncate the file, and resetting clears
 * both.
 */
#include "database/open_log.h"

#include "base/dates/date_format.h"
#include "base/dates/program_date.h"
#include "base/message_mask.h"
#include "base/program_folders.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <optional>

namespace {

const QString MarkerName = QStringLiteral("zym_log_datei_on.txt");

std::optional<bool>& logEnabled()
{
    static std::optional<bool> enabled;
    return enabled;
}

// Lower-case names of the files this run has written to.
QSet<QString>& writtenFiles()
{
    static QSet<QString> files;
    return files;
}

} // namespace

bool ZymLogEnabled()
{
    // An empty optional means "not tested yet", so a negative result is cached too and a marker
    // created later goes unnoticed until ZymResetLog.
    if (!logEnabled())
        logEnabled() =
            QFileInfo::exists(GetUserDataFolder(QString(), kMakerFolderName) + MarkerName);
    return *logEnabled();
}

void ZymWriteLog(const QString& fileName, const QString& text, bool append)
{
    if (!ZymLogEnabled())
        return;
    const QString path = GetUserDataFolder(QStringLiteral("LogFiles"), kMakerFolderName) + fileName;
    const bool first = !writtenFiles().contains(fileName.toLower());
    QFile file(path);
    const QIODevice::OpenMode mode = first && !append ? QIODevice::WriteOnly | QIODevice::Truncate
                                                      : QIODevice::WriteOnly | QIODevice::Append;
    if (!file.open(mode))
        return;
    QString line = QuyDateTimeToStr(QuyClockNow()) + QStringLiteral(" - ") + QuyMaskSecrets(text) +
                   QStringLiteral("\r\n");
    if (first && append && file.size() > 0)
        line.prepend(QStringLiteral("\r\n"));
    // The name is recorded only after bytes were written, so after a failed first write the next
    // call still counts as the first.
    if (file.write(line.toUtf8()) > 0)
        writtenFiles().insert(fileName.toLower());
}

void ZymResetLog()
{
    logEnabled().reset();
    writtenFiles().clear();
}
