#pragma once

#include "base/dates/date_time.h"

#include <QString>
#include <functional>

// The file and folder dialogs that the file-name and directory edits open, replaceable so that
// tests choose without a click. Each returns true when the user confirmed and then updates the
// name (and the filter index, counted from 1) it was given.
struct TEditDialogs
{
    std::function<bool(const QString& title, const QString& initialDir, const QString& filter,
                       int& filterIndex, QString& name)>
        openFile;
    std::function<bool(const QString& title, const QString& initialDir, QString& folder)>
        selectFolder;
    // The date dialog of the date edits; starts at the date (today for 0).
    std::function<bool(const QString& title, TDateTime& date)> selectDate;
};

// The dialogs in use; the Qt file dialogs unless replaced.
TEditDialogs& QuyEditDialogs();
// Puts the Qt file dialogs back.
void QuyResetEditDialogs();
