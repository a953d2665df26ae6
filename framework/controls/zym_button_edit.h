#pragma once

#include <QIcon>
#include <QLineEdit>
#include <functional>
#include <optional>

class QAction;

// Edits with a picture button at their right end that runs a dialog: TZymFileEdit chooses a file,
// TZymDirectoryEdit a folder. Both may write the chosen path with environment variables in place
// of the well-known folders (UseEnvironmentStrings).
class TZymCustomButtonedEdit : public QLineEdit
{
    Q_OBJECT

public:
    explicit TZymCustomButtonedEdit(QWidget* parent = nullptr);

    QAction* Button() const { return button_; }
    // The button's click: BeforeExecute, the dialog, AfterExecute when it was confirmed.
    virtual void Execute();

protected:
    // Normal, disabled and hot picture of the button.
    virtual QIcon CreateImages() const = 0;
    virtual void BeforeExecute() {}
    // The dialog itself; true when confirmed. The base has none.
    virtual bool RunDialog() { return false; }
    virtual void AfterExecute() {}
    // Builds the button; descendants call it from their constructor.
    void CreateButton();
    void changeEvent(QEvent* event) override;

private:
    QAction* button_ = nullptr;
};

// The settings of the open-file dialog, kept with the edit.
struct TZymOpenDialog
{
    QString Title;
    QString InitialDir;
    QString Filter;
    int FilterIndex = 1;
    QString FileName;
};

class TZymFileEdit : public TZymCustomButtonedEdit
{
    Q_OBJECT

public:
    explicit TZymFileEdit(QWidget* parent = nullptr);

    TZymOpenDialog Dialog;
    bool UseEnvironmentStrings = false;
    std::function<void(TZymFileEdit* sender)> OnBeforeExecute;

protected:
    QIcon CreateImages() const override;
    // The folder of the text, when it exists, becomes the dialog's initial folder.
    void BeforeExecute() override;
    bool RunDialog() override;
    void AfterExecute() override;
};

// The folder browser's settings: title, options and the folder at its top (empty: the desktop).
class TZymDirectoryDlg
{
public:
    enum Option
    {
        bifBrowseForComputer,
        bifBrowseForPrinter,
        bifBrowseIncludeFiles,
        bifBrowseIncludeURLs,
        bifDontGoBelowDomain,
        bifEditBox,
        bifNewDialogStyle,
        bifNoNewFolderButton,
        bifNoTranslateTargets,
        bifReturnFSAncestors,
        bifReturnOnlyFSDirs,
        bifShareable,
        bifStatusText,
        bifUAHint,
        bifUseNewUI,
        bifValidate,
    };
    // One bit per option, by its position.
    using Options = quint16;
    static constexpr Options Bit(Option option) { return Options(1u << option); }

    QString Caption;
    QString RootDir;

    Options GetOptions() const { return options_; }
    // Adds what the browser needs with some options: use new UI and include files with include
    // URLs, new dialog style with shareable.
    void SetOptions(Options options);
    // The browser's flags of the options.
    quint32 BrowseFlags() const;
    static quint32 ShellFlag(Option option);

private:
    Options options_ = Bit(bifNewDialogStyle) | Bit(bifReturnOnlyFSDirs);
};

class TZymDirectoryEdit : public TZymCustomButtonedEdit
{
    Q_OBJECT

public:
    explicit TZymDirectoryEdit(QWidget* parent = nullptr);

    TZymDirectoryDlg Dialog;
    bool UseEnvironmentStrings = false;

    QString Directory() const { return text(); }
    void SetDirectory(const QString& folder) { setText(folder); }

    // The folder browser titled Dialog.Caption at Dialog.RootDir, nothing preselected; the chosen
    // folder becomes the text, a cancel leaves it.
    void Execute() override;

protected:
    QIcon CreateImages() const override;
};
