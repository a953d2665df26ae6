/*
 * Appends lines to a text file between open and close; show then reads the file back through a
 * second handle.
 */
#include "payments/run_protocol_file.h"

#include "base/errors.h"
#include "base/file_messages.h"
#include "services/list_viewer.h"

#include <QFileInfo>
#include <QStringList>

void RunProtocolFile::open(const QString& fileName)
{
    // QFile does not create missing folders, so this comes before opening.
    QuyForceDir(QFileInfo(fileName).absolutePath(), false);
    file_.setFileName(fileName);
    if (!file_.open(QIODevice::WriteOnly | QIODevice::Append))
        throw QuyException(QStringLiteral("Die Protokolldatei %1 kann nicht geschrieben werden: %2")
                               .arg(fileName, file_.errorString()));
}

void RunProtocolFile::line(const QString& text)
{
    file_.write((text + u'\n').toUtf8());
}

void RunProtocolFile::close()
{
    file_.close();
}

void RunProtocolFile::show(const QString& caption) const
{
    // Lines may sit in the buffer of file_ until close, so call close before show.
    QFile file(file_.fileName());
    if (!file.open(QIODevice::ReadOnly))
        return;
    QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
    // "a\nb\n" splits into "a", "b" and an empty rest, which is dropped.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    ShowListLines(lines, caption);
}
