#pragma once

#include <QFile>
#include <QString>

// A file a run writes inside its transaction: it is written under the target's name with
// ".part" appended and takes its name only once the run is committed, so a run rolled back
// leaves no file that looks finished.
class RunOutputFile
{
public:
    explicit RunOutputFile(QString target) : target_(std::move(target)) {}
    ~RunOutputFile();

    const QString& target() const { return target_; }
    QString partName() const { return target_ + QStringLiteral(".part"); }

    // Raises QuyException with a German text naming the file when it cannot be created.
    void open();
    // Writes and flushes at once; raises QuyException when the bytes do not reach the file.
    void write(const QByteArray& bytes);
    // Gives the finished file its name; false when the rename fails (the part file is kept, and
    // the caller says where it lies).
    bool commit();
    // commit, telling the user in an error box where the file lies when the rename fails;
    // `what` names the file ("DTA-Datei").
    bool commitOrTell(const QString& what);
    // Removes the part file.
    void discard();

private:
    QString target_;
    QFile part_;
};
