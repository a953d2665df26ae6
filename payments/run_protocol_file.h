#pragma once

#include <QFile>
#include <QString>

// The text protocol a payment or export run appends to: one UTF-8 line per call, its folder
// made when missing; shown in the list viewer when the run asks for it.
class RunProtocolFile
{
public:
    // Raises QuyException with a German text when the file cannot be written.
    void open(const QString& fileName);
    void line(const QString& text);
    void close();
    // The file's lines in the list viewer under the caption; nothing when it cannot be read.
    void show(const QString& caption) const;

private:
    QFile file_;
};
