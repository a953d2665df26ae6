/*
 * Builds the setting name and shortens it only when it exceeds the limit.
 */
#include "services/local_par_name.h"

#include "base/text/string_utils.h"

#include <QCryptographicHash>

QString QuyLocalParName(const QString& computer, const QString& user, const QString& name)
{
    const QString workstation = QuyUpperCase(computer + QLatin1Char('_') + user);
    const QString tail = QLatin1Char('_') + QuyUpperCase(name);
    const QString full = workstation + tail;
    if (full.size() <= QuyParNameLength)
        return full;

    // Hashes the uncut name, so workstations that differ only in the removed part still differ.
    const QString hash =
        QString::fromLatin1(
            QCryptographicHash::hash(full.toUtf8(), QCryptographicHash::Sha1).toHex().left(8))
            .toUpper();
    // A 10-character tail leaves 60 - 8 - 10 = 42 for the workstation.
    const int room = QuyParNameLength - hash.size() - tail.size();
    if (room >= 0)
        return workstation.left(room) + hash + tail;
    // The setting's own name alone is too long: keep its start.
    return full.left(QuyParNameLength - hash.size()) + hash;
}
