#pragma once

#include <QFont>
#include <QObject>
#include <QPointer>
#include <QTextCharFormat>

class QTextEdit;

// Binds to a formatted-text edit, applies bold, italic, underline, bullets, alignment and font
// to it, and reads them back whenever the cursor moves (OnCursorChanged). A change applies to
// the selection, or without one to the text typed next. While the tool reads (Updating) its
// setters write nothing, so reading never modifies the text. A word at the cursor starting with
// "www." (after an optional "http://") is the URL; Ctrl + left click fires OnURLClick.
class TQuyEditTool : public QObject
{
    Q_OBJECT

public:
    explicit TQuyEditTool(QObject* parent = nullptr);

    QTextEdit* RichEdit() const { return richEdit_; }
    void SetRichEdit(QTextEdit* richEdit);

    bool Updating() const { return updating_; }
    QString URL() const { return url_; }
    const QFont& Font() const { return font_; }
    void SetFont(const QFont& font);
    bool Bold() const { return bold_; }
    void SetBold(bool on);
    bool Italic() const { return italic_; }
    void SetItalic(bool on);
    bool Underline() const { return underline_; }
    void SetUnderline(bool on);
    bool Bullet() const { return bullet_; }
    // Writes even while updating.
    void SetBullet(bool on);
    bool AlignLeft() const { return alignLeft_; }
    void SetAlignLeft(bool on);
    bool AlignCenter() const { return alignCenter_; }
    void SetAlignCenter(bool on);
    bool AlignRight() const { return alignRight_; }
    void SetAlignRight(bool on);
    int Zeile = 0;
    int Spalte = 0;

    // Empties the text; a data-aware edit clears its field (edit state first).
    void ClearAll();
    // The formatting at the cursor into the flags; then OnCursorChanged.
    void ReadAttributes();
    // The web address of the word at the caret; empty when none.
    QString UrlAtCaret() const;

Q_SIGNALS:
    void OnCursorChanged(TQuyEditTool* tool);
    void OnURLClick(QTextEdit* richEdit);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Merges the format into the selection, or into the format of text typed next.
    void applyCharFormat(const QTextCharFormat& format);
    void applyAlignment(Qt::Alignment alignment);
    bool writable() const { return richEdit_ && !updating_; }
    QString urlAt(int position) const;

    QPointer<QTextEdit> richEdit_;
    QFont font_;
    QString url_;
    bool updating_ = false;
    bool bullet_ = false;
    bool italic_ = false;
    bool bold_ = false;
    bool underline_ = false;
    bool alignRight_ = false;
    bool alignLeft_ = false;
    bool alignCenter_ = false;
};
