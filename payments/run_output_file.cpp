/*
 * Writes a run's output to a part file and renames it to the target at the end. Call open first,
 * then write as often as needed, then either commit or discard. The destructor discards a file
 * that is still open, so leaving early through an exception leaves no part file.
 */
#include "payments/run_output_file.h"

#include "base/errors.h"
#include "base/message_boxes.h"

#include <QDir>
#include <cstdio>

RunOutputFile::~RunOutputFile()
{
    // A failed commit has already closed the file, so the part file it keeps is not removed here.
    if (part_.isOpen())
        discard();
}

void RunOutputFile::open()
{
    part_.setFileName(partName());
    if (!part_.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw QuyException(QStringLiteral("Die Datei %1 kann nicht geschrieben werden: %2")
                               .arg(QDir::toNativeSeparators(partName()), part_.errorString()));
}

void RunOutputFile::write(const QByteArray& bytes)
{
    // Flushing after each write brings a full disk to light here, where the exception can still
    // stop the run.
    if (part_.write(bytes) != bytes.size() || !part_.flush())
        throw QuyException(QStringLiteral("Die Datei %1 kann nicht geschrieben werden: %2")
                               .arg(QDir::toNativeSeparators(partName()), part_.errorString()));
}

bool RunOutputFile::commit()
{
    part_.close();
    // rename() replaces an older file of that name in one step.
    return std::rename(QFile::encodeName(partName()).constData(),
                       QFile::encodeName(target_).constData()) == 0;
}

bool RunOutputFile::commitOrTell(const QString& what)
{
    if (commit())
        return true;
    QuyErrorBox(
        QStringLiteral("Die %1 wurde als %2 geschrieben und konnte nicht in %3 "
                       "umbenannt werden.")
            .arg(what, QDir::toNativeSeparators(partName()), QDir::toNativeSeparators(target_)));
    return false;
}

void RunOutputFile::discard()
{
    part_.close();
    QFile::remove(partName());
}
