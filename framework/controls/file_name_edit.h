#pragma once

#include "base/errors.h"

#include <QLineEdit>
#include <functional>

// A file name that can't be set on the edit.
class EComboEditError : public QuyException
{
public:
    using QuyException::QuyException;
};

// Asked before and after the dialog of a file or folder edit: the name may be changed, and
// clearing the flag skips the dialog (before) or leaves the text as it was (after).
using TExecOpenDialogEvent = std::function<void(QWidget* sender, QString& name, bool& action)>;

// What the file-name and directory edits share: the events around their dialog and files
// dropped onto them (with AcceptFiles).
class TFileDirEdit : public QLineEdit
{
    Q_OBJECT

public:
    explicit TFileDirEdit(QWidget* parent = nullptr);

    bool AcceptFiles() const { return acceptDrops(); }
    void SetAcceptFiles(bool on) { setAcceptDrops(on); }
    QString InitialDir() const { return initialDir_; }
    void SetInitialDir(const QString& folder) { initialDir_ = folder; }
    // Takes a dropped file or folder name.
    virtual void ReceptFileDir(const QString& name) = 0;
    // Opens the dialog.
    virtual void ButtonClick() = 0;

    TExecOpenDialogEvent OnBeforeDialog;
    TExecOpenDialogEvent OnAfterDialog;
    std::function<void(QWidget* sender)> OnDropFiles;

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    // Runs the dialog between the two events; true when a name was taken.
    bool runDialog(QString& name, const std::function<bool(QString&)>& dialog);

    QString initialDir_;
};

// Edit of one file name with a button that opens the file dialog.
class TFilenameEdit : public TFileDirEdit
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
    // The filter chosen in the dialog, counted from 1.
    int FilterIndex() const { return filterIndex_; }
    void SetFilterIndex(int index) { filterIndex_ = index; }
    // Added to a chosen name without extension.
    QString DefaultExt() const { return defaultExt_; }
    void SetDefaultExt(const QString& extension) { defaultExt_ = extension; }
    QString DialogTitle() const { return dialogTitle_; }
    void SetDialogTitle(const QString& title) { dialogTitle_ = title; }

    void ReceptFileDir(const QString& name) override { SetFileName(name); }
    void ButtonClick() override;

private:
    QString filter_;
    QString defaultExt_;
    int filterIndex_ = 1;
    QString dialogTitle_;
};
