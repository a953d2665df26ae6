#pragma once

#include "framework/controls/file_name_edit.h"

// Edit of a folder (or, with MultipleDirs, of folders separated by ";") with a button that opens
// the folder dialog "Verzeichnis wählen".
class TDirectoryEdit : public TFileDirEdit
{
    Q_OBJECT

public:
    explicit TDirectoryEdit(QWidget* parent = nullptr);

    bool MultipleDirs() const { return multipleDirs_; }
    void SetMultipleDirs(bool on) { multipleDirs_ = on; }
    // The dialog in its newer form; the text's folder then never becomes InitialDir.
    bool NewStyle() const { return newStyle_; }
    void SetNewStyle(bool on) { newStyle_ = on; }

    // An existing file's folder, else the dropped text itself, becomes the text.
    void ReceptFileDir(const QString& name) override;
    void ButtonClick() override;

private:
    bool multipleDirs_ = false;
    bool newStyle_ = false;
};
