#pragma once

#include <QString>

// The outcome of a file or folder check: passed, or failed with the German reason the user is
// shown and the kind of box it belongs in. Checks return it instead of showing a box, so they
// run without a message sink; the routines that show the reason wrap them (file_messages.h).
class FileCheck
{
public:
    enum class Box
    {
        Error,       // an error box after a beep
        ErrorSilent, // an error box without beep
        Information
    };

    static FileCheck passed() { return FileCheck(true, QString(), Box::Error); }
    // An empty reason fails without anything to tell (an empty name, for instance).
    static FileCheck failed(QString reason, Box box = Box::Error)
    {
        return FileCheck(false, std::move(reason), box);
    }

    bool ok() const { return ok_; }
    const QString& reason() const { return reason_; }
    Box box() const { return box_; }

private:
    FileCheck(bool ok, QString reason, Box box) : ok_(ok), reason_(std::move(reason)), box_(box) {}

    bool ok_;
    QString reason_;
    Box box_;
};

// The texts that checks and message boxes share.
QString QuyDirNotFoundText(const QString& name);
QString QuyFileMissingText(const QString& name);
