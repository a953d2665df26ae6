#pragma once

#include "base/errors.h"

#include <QLineEdit>

// A file name that can't be set on the edit.
class EComboEditError : public QuyException
{
public:
    using QuyException::QuyException;
};

// Edit of one file name with a button that opens the file dialog.
class TFilenameEdit : public QLineEdit
{
    Q_OBJECT

public:
    explicit TFilenameEdit(QWidget* parent = nullptr);

    // Not empty, none of < > " | and no backslash after the last folder.
    static bool IsValidFileName(const QString& name);

    // The trimmed text without one pair of enclosing quotes; empty when that is no valid name.
    QString FileName() const;
    // An invalid name raises EComboEditError; a name with a blank is shown in quotes.
    void SetFileName(const QString& name);

    // Pairs of description and masks, all separated by "|"; masks separated by ";".
    QString Filter() const { return filter_; }
    void SetFilter(const QString& filter) { filter_ = filter; }
    QString InitialDir() const { return initialDir_; }
    void SetInitialDir(const QString& folder) { initialDir_ = folder; }
    QString DialogTitle() const { return dialogTitle_; }
    void SetDialogTitle(const QString& title) { dialogTitle_ = title; }

private:
    void ButtonClick();

    QString filter_;
    QString initialDir_;
    QString dialogTitle_;
};
