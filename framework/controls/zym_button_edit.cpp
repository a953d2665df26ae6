/*
 * Gives line edits a trailing picture button and turns its click into a dialog whose result
 * becomes the text. CreateButton connects the click to the virtual Execute, which in the base runs
 * BeforeExecute, RunDialog and, once confirmed, AfterExecute. The file edit fills in these steps;
 * the directory edit replaces Execute as a whole, so they do not run there. The dialog settings
 * stay in the edit from one call to the next.
 */
#include "framework/controls/zym_button_edit.h"

#include "base/ini_file.h"
#include "base/program_folders.h"
#include "base/text/file_name_text.h"
#include "base/ui/qt_edge.h"
#include "framework/controls/edit_dialogs.h"
#include "framework/forms/quy_parameter.h"

#include <QAction>
#include <QDir>
#include <QEvent>
#include <QPainter>

namespace {

// A folder or a sheet of paper, drawn in the three states of the button.
QIcon PickerImages(bool folder)
{
    QIcon icon;
    const struct
    {
        QIcon::Mode mode;
        QColor colour;
    } states[] = {{QIcon::Normal, QColor(0xE0, 0xB0, 0x40)},
                  {QIcon::Disabled, QColor(0xA0, 0xA0, 0xA0)},
                  {QIcon::Active, QColor(0xF0, 0xD0, 0x60)}};
    for (const auto& state : states) {
        QPixmap pixmap(16, 16);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setPen(Qt::black);
        painter.setBrush(folder ? state.colour : state.colour.lighter(150));
        if (folder)
            painter.drawRect(1, 4, 13, 9);
        else
            painter.drawRect(3, 1, 9, 13);
        icon.addPixmap(pixmap, state.mode);
    }
    return icon;
}

QString Written(const QString& path, bool useEnvironmentStrings)
{
    return useEnvironmentStrings ? PathToEnvVars(path) : path;
}

} // namespace

TZymCustomButtonedEdit::TZymCustomButtonedEdit(QWidget* parent) : QLineEdit(parent) {}

// CreateImages is pure virtual in this class, so the call has to come from a descendant's
// constructor, where the override is already in place.
void TZymCustomButtonedEdit::CreateButton()
{
    button_ = addAction(CreateImages(), QLineEdit::TrailingPosition);
    button_->setObjectName(QStringLiteral("RightButton"));
    button_->setEnabled(isEnabled());
    connect(button_, &QAction::triggered, this, QuyGuard([this] { Execute(); }));
}

void TZymCustomButtonedEdit::Execute()
{
    BeforeExecute();
    if (RunDialog())
        AfterExecute();
}

void TZymCustomButtonedEdit::changeEvent(QEvent* event)
try {
    QLineEdit::changeEvent(event);
    // The action has its own enabled state and must be told of the change; button_ is still null
    // if the event comes before CreateButton.
    if (event->type() == QEvent::EnabledChange && button_)
        button_->setEnabled(isEnabled());
} catch (...) {
    QuyShowCaught();
}

TZymFileEdit::TZymFileEdit(QWidget* parent) : TZymCustomButtonedEdit(parent)
{
    // The form settings restore the text; the dialog then starts in its folder.
    static const bool registered = [] {
        // The static runs this once, for the first file edit created. Saving has nothing to add,
        // and loading derives the folder from the text, which must be restored by then.
        TQuyParameter::RegisterControlKind(
            {[](const QObject* object) { return qobject_cast<const TZymFileEdit*>(object); },
             [](TZymIniFile&, const QString&, QObject*) {},
             [](const TZymIniFile&, const QString&, QObject* object) {
                 auto* edit = static_cast<TZymFileEdit*>(object);
                 edit->Dialog.InitialDir = QuyFilePath(edit->text());
             }});
        return true;
    }();
    Q_UNUSED(registered);
    CreateButton();
}

QIcon TZymFileEdit::CreateImages() const
{
    return PickerImages(false);
}

void TZymFileEdit::BeforeExecute()
{
    const QString folder = QuyFilePath(text());
    if (!text().isEmpty() && !folder.isEmpty() && QDir(folder).exists())
        Dialog.InitialDir = folder;
    // The handler comes last, so it can still replace the folder just taken from the text.
    if (OnBeforeExecute)
        OnBeforeExecute(this);
}

bool TZymFileEdit::RunDialog()
{
    // The dialog works on a copy, so a cancel leaves the FileName of the last confirmed choice.
    QString name = Dialog.FileName;
    if (!QuyEditDialogs().openFile(Dialog.Title, Dialog.InitialDir, Dialog.Filter,
                                   Dialog.FilterIndex, name))
        return false;
    Dialog.FileName = name;
    return true;
}

void TZymFileEdit::AfterExecute()
{
    setText(Written(Dialog.FileName, UseEnvironmentStrings));
}

quint32 TZymDirectoryDlg::ShellFlag(Option option)
{
    // The table follows the order of Option, so a new option needs its flag at the same position.
    // For example bifEditBox, at position 5, gives 0x10.
    static const quint32 flags[] = {0x1000, 0x2000, 0x4000, 0x80,   0x2, 0x10,  0x40, 0x200,
                                    0x400,  0x8,    0x1,    0x8000, 0x4, 0x100, 0x50, 0x20};
    return flags[option];
}

void TZymDirectoryDlg::SetOptions(Options options)
{
    // Options are added here and none is taken away: bifBrowseIncludeURLs alone (0x0008) is stored
    // as 0x400C.
    if (options & Bit(bifBrowseIncludeURLs))
        options |= Bit(bifUseNewUI) | Bit(bifBrowseIncludeFiles);
    if (options & Bit(bifShareable))
        options |= Bit(bifNewDialogStyle);
    options_ = options;
}

quint32 TZymDirectoryDlg::BrowseFlags() const
{
    quint32 flags = 0;
    // The default options, bifNewDialogStyle and bifReturnOnlyFSDirs, give 0x40 | 0x1 = 0x41. The
    // loop bounds rely on the first and last enumerators staying where they are.
    for (int option = bifBrowseForComputer; option <= bifValidate; ++option) {
        if (options_ & Bit(Option(option)))
            flags |= ShellFlag(Option(option));
    }
    return flags;
}

TZymDirectoryEdit::TZymDirectoryEdit(QWidget* parent) : TZymCustomButtonedEdit(parent)
{
    CreateButton();
}

QIcon TZymDirectoryEdit::CreateImages() const
{
    return PickerImages(true);
}

void TZymDirectoryEdit::Execute()
{
    QString folder; // the browser preselects nothing
    if (QuyEditDialogs().selectFolder(Dialog.Caption, Dialog.RootDir, folder))
        setText(Written(folder, UseEnvironmentStrings));
}
