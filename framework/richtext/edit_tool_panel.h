#pragma once

#include <QFont>
#include <QFrame>
#include <functional>

class QLabel;
class QTextEdit;
class QToolButton;
class TQuyEditTool;

// The button bar above a formatted-text edit: new, open, save, print; bold, italic, underline;
// bullets; left, centre, right; font with its name and size; clear. The buttons follow the
// cursor. Which of them show is VisibleButtons; the hidden ones wait at the right edge.
class TQuyEditToolPanel : public QFrame
{
    Q_OBJECT

public:
    enum TQuyEditToolBtn
    {
        etNew = 0x1,
        etOpen = 0x2,
        etSave = 0x4,
        etPrint = 0x8,
        etBold = 0x10,
        etItalic = 0x20,
        etUnderline = 0x40,
        etBullet = 0x80,
        etFont = 0x100,
        etLeft = 0x200,
        etCenter = 0x400,
        etRight = 0x800,
    };
    Q_DECLARE_FLAGS(TQuyEditToolButtonSet, TQuyEditToolBtn)

    explicit TQuyEditToolPanel(QWidget* parent = nullptr);

    TQuyEditTool* Tool() const { return tool_; }
    QTextEdit* RichEdit() const;
    void SetRichEdit(QTextEdit* richEdit);
    TQuyEditToolButtonSet VisibleButtons() const { return visible_; }
    void SetVisibleButtons(TQuyEditToolButtonSet buttons);
    bool Flat() const { return flat_; }
    void SetFlat(bool flat);
    QString URL() const { return url_; }
    bool REUpdating() const;

    // Places the shown controls from the left and parks the hidden ones at the right edge.
    void ArrangeToolButtons();
    // The pressed buttons, the font display and the save button from the tool.
    void CursorChanged();

    QToolButton* sbNew;
    QToolButton* sbOpen;
    QToolButton* sbSave;
    QToolButton* sbPrint;
    QToolButton* sbBold;
    QToolButton* sbItalic;
    QToolButton* sbUnderline;
    QToolButton* sbBullet;
    QToolButton* sbLeft;
    QToolButton* sbCenter;
    QToolButton* sbRight;
    QToolButton* sbFont;
    QToolButton* sbClear;
    QLabel* paFont;

Q_SIGNALS:
    void OnNewClick(QToolButton* sender);
    void OnOpenClick(QToolButton* sender);
    void OnSaveClick(QToolButton* sender);
    void OnPrintClick(QToolButton* sender);

protected:
    // Runs before bold, italic, underline, bullet and the font; nothing here.
    virtual void BeforeFormat() {}
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QToolButton* newButton(const char* name, const QString& hint, const QString& glyph,
                           bool checkable);
    void alignClicked(QToolButton* button);
    void saveClicked();
    void fontClicked();

    TQuyEditTool* tool_;
    TQuyEditToolButtonSet visible_ =
        TQuyEditToolButtonSet(etBold) | etItalic | etUnderline | etBullet | etFont;
    QString url_;
    bool flat_ = false;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(TQuyEditToolPanel::TQuyEditToolButtonSet)

// The variant for a data-aware edit: a format change first puts a browsing record into edit
// state, keeping the selection.
class TQuyDBEditToolPanel : public TQuyEditToolPanel
{
    Q_OBJECT

public:
    using TQuyEditToolPanel::TQuyEditToolPanel;

protected:
    void BeforeFormat() override;
};

// Asks for a font in place of the font dialog (tests): true with the chosen font. An empty
// runner restores the dialog.
using QuyFontDialogRunner = std::function<bool(QFont& font)>;
void QuySetFontDialogRunner(QuyFontDialogRunner runner);
