/*
 * Names the files on the update server, reads the announced installer from the information file
 * and decides whether it is worth installing. FindUpdateFile supplies size, date and version;
 * DecideUpdate weighs version and date against the running program, with CompareVersions deciding
 * first and the day only breaking a tie.
 */
#include "cashbook/update/update_check.h"

#include "base/xml/xml_element.h"
#include "base/xml/xml_file.h"
#include "base/xml/xml_reader.h"

#include <QStringList>

QString UpdateInfoName(int number)
{
    return number == 0 ? QStringLiteral("update.log") : QStringLiteral("update.%1.log").arg(number);
}

QString UpdateExeName(int number)
{
    return number == 0 ? QStringLiteral("update.exe") : QStringLiteral("update.%1.exe").arg(number);
}

TDateTime ProgramBuildDate()
{
    return TDateTime::encodeDate(2023, 7, 10);
}

std::optional<UpdateFileInfo> FindUpdateFile(const QByteArray& document, const QString& exeName)
{
    TZymXMLFile file(QStringLiteral("Update"));
    TZymXMLFileReader(&file).Parse(QString::fromUtf8(document));
    const TZymXmlElement* files =
        file.Root() ? file.Root()->FindChild(QStringLiteral("Files")) : nullptr;
    if (!files)
        return std::nullopt;
    for (int i = 0; i < files->ChildCount(); ++i) {
        const TZymXmlElement* entry = files->Child(i);
        // The first matching entry wins; later ones with the same name are not looked at.
        if (!entry->NameIs(QStringLiteral("File")) ||
            entry->GetAttr(QStringLiteral("Name")).compare(exeName, Qt::CaseInsensitive) != 0)
            continue;
        UpdateFileInfo info;
        // A missing or non-numeric size becomes 0.
        info.Size = entry->GetAttr(QStringLiteral("Size")).toLongLong();
        info.Date = entry->GetAttrDateTime(QStringLiteral("Date"));
        info.Version = entry->GetAttr(QStringLiteral("Version"));
        return info;
    }
    return std::nullopt;
}

int CompareVersions(const QString& left, const QString& right)
{
    const QStringList a = left.split(u'.');
    const QStringList b = right.split(u'.');
    // Parts are compared as numbers: "1.10" is newer than "1.9", and "2.0" equals "2". A part that
    // is no plain number, such as "3b", counts as 0.
    for (qsizetype i = 0; i < std::max(a.size(), b.size()); ++i) {
        const int x = a.value(i).trimmed().toInt();
        const int y = b.value(i).trimmed().toInt();
        if (x != y)
            return x < y ? -1 : 1;
    }
    return 0;
}

UpdateState DecideUpdate(const QString& programVersion, TDateTime programDate,
                         const QString& remoteVersion, TDateTime remoteDate)
{
    const int order = CompareVersions(programVersion, remoteVersion);
    if (order != 0)
        return order < 0 ? UpdateState::Available : UpdateState::NotPossible;
    // Whole days are compared, so the time of day plays no part. With equal versions and a program
    // day of 10 July, a remote day of 11 July gives Available, 10 July NotNeeded and 9 July
    // NotPossible.
    const int programDay = programDate.dayNumber();
    const int remoteDay = remoteDate.dayNumber();
    if (remoteDay > programDay)
        return UpdateState::Available;
    return remoteDay == programDay ? UpdateState::NotNeeded : UpdateState::NotPossible;
}
