/*
 * Applies formatting to a bound text edit and mirrors the formatting at its cursor in flags. A
 * setter first stores the wanted state and then changes the edit. In the other direction, cursor
 * and selection signals run ReadAttributes, which refreshes the flags and tells listeners through
 * OnCursorChanged. While that runs, updating_ makes the setters that ask writable() stop after
 * storing. An event filter on the edit's viewport looks for Ctrl + click on a web address in the
 * plain text.
 */
#include "framework/richtext/edit_tool.h"

#include "base/fb/abstract_data_set.h"
#include "base/ui/qt_edge.h"
#include "framework/richtext/db_rich_edit.h"

#include <QMouseEvent>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextList>

namespace {

// Decides where a word ends for urlAt. Punctuation is not blank, so a comma right after an address
// stays part of it.
bool isBlank(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\r') || c == QLatin1Char('\n') ||
           c == QLatin1Char('\t') || c == QChar::ParagraphSeparator;
}

} // namespace

TQuyEditTool::TQuyEditTool(QObject* parent) : QObject(parent), font_(QStringLiteral("Arial"), 10) {}

void TQuyEditTool::SetRichEdit(QTextEdit* richEdit)
{
    // Binding the current edit again would connect the signals twice and run ReadAttributes twice
    // per change.
    if (richEdit == richEdit_)
        return;
    // Held in a QPointer, which turns null when the edit is destroyed; the methods therefore test
    // it on each use.
    richEdit_ = richEdit;
    if (!richEdit)
        return;
    // A former edit keeps these bindings, as it kept the handlers.
    connect(richEdit, &QTextEdit::cursorPositionChanged, this,
            QuyGuard(this, &TQuyEditTool::ReadAttributes));
    connect(richEdit, &QTextEdit::selectionChanged, this,
            QuyGuard(this, &TQuyEditTool::ReadAttributes));
    // Mouse events of a QTextEdit arrive at its viewport, not at the edit itself.
    richEdit->viewport()->installEventFilter(this);
}

// The edit must exist here; the setters ensure it by asking writable() first.
void TQuyEditTool::applyCharFormat(const QTextCharFormat& format)
{
    richEdit_->document()->setModified(true);
    QTextCursor cursor = richEdit_->textCursor();
    if (cursor.hasSelection()) {
        // Merging changes only the properties set in the format, so making a mixed selection bold
        // keeps its colours and fonts.
        cursor.mergeCharFormat(format);
    } else {
        // Starts from the current format, because setting the new one alone would drop the other
        // attributes of the text typed next.
        QTextCharFormat typed = richEdit_->currentCharFormat();
        typed.merge(format);
        richEdit_->setCurrentCharFormat(typed);
    }
}

void TQuyEditTool::applyAlignment(Qt::Alignment alignment)
{
    if (!writable())
        return;
    richEdit_->document()->setModified(true);
    richEdit_->setAlignment(alignment);
}

void TQuyEditTool::SetFont(const QFont& font)
{
    // Stored before the test, so Font() returns the new font even when no edit is bound.
    font_.setFamilies(font.families());
    font_.setPointSize(font.pointSize());
    if (!writable())
        return;
    QTextCharFormat format;
    format.setFontFamilies(font.families());
    format.setFontPointSize(font.pointSize());
    applyCharFormat(format);
}

void TQuyEditTool::SetBold(bool on)
{
    bold_ = on;
    if (!writable())
        return;
    QTextCharFormat format;
    // Merging cannot take a property away, so switching off writes the normal weight explicitly.
    format.setFontWeight(on ? QFont::Bold : QFont::Normal);
    applyCharFormat(format);
}

void TQuyEditTool::SetItalic(bool on)
{
    italic_ = on;
    if (!writable())
        return;
    QTextCharFormat format;
    format.setFontItalic(on);
    applyCharFormat(format);
}

void TQuyEditTool::SetUnderline(bool on)
{
    underline_ = on;
    if (!writable())
        return;
    QTextCharFormat format;
    format.setFontUnderline(on);
    applyCharFormat(format);
}

void TQuyEditTool::SetBullet(bool on)
{
    bullet_ = on;
    if (!richEdit_)
        return;
    richEdit_->document()->setModified(true);
    QTextCursor cursor = richEdit_->textCursor();
    QTextList* list = cursor.currentList();
    // Acts only when the wanted state differs from the one at the cursor; asking for bullets
    // inside an existing list creates no second one.
    if (on && !list) {
        cursor.createList(QTextListFormat::ListDisc);
    } else if (!on && list) {
        // Without a selection both ends give the same block, and the loop handles just that one.
        // With a selection it runs up to and including the last block, skipping blocks in no list.
        const QTextBlock first = richEdit_->document()->findBlock(cursor.selectionStart());
        const QTextBlock last = richEdit_->document()->findBlock(cursor.selectionEnd());
        for (QTextBlock block = first; block.isValid(); block = block.next()) {
            if (QTextList* own = block.textList()) {
                own->remove(block);
                QTextCursor at(block);
                QTextBlockFormat format = at.blockFormat();
                // QTextList::remove passes the list's indent on to the block, which would stay
                // shifted to the right without this.
                format.setIndent(0);
                at.setBlockFormat(format);
            }
            if (block == last)
                break;
        }
    }
}

void TQuyEditTool::SetAlignLeft(bool on)
{
    alignLeft_ = on;
    // AlignAbsolute means the physical left even in right-to-left paragraphs, where AlignLeft
    // alone would follow the reading direction.
    applyAlignment(Qt::AlignLeft | Qt::AlignAbsolute);
}

void TQuyEditTool::SetAlignCenter(bool on)
{
    alignCenter_ = on;
    applyAlignment(Qt::AlignHCenter);
}

void TQuyEditTool::SetAlignRight(bool on)
{
    alignRight_ = on;
    applyAlignment(Qt::AlignRight | Qt::AlignAbsolute);
}

void TQuyEditTool::ClearAll()
{
    if (updating_ || !richEdit_)
        return;
    auto* dataAware = qobject_cast<TDBRichEdit*>(richEdit_.data());
    fb::Field* field = dataAware ? dataAware->Field() : nullptr;
    if (!field) {
        richEdit_->clear();
        return;
    }
    // The record has to be in edit state before its field is changed; a field may also belong to
    // no data set.
    if (fb::AbstractDataSet* dataSet = field->dataSet(); dataSet && !dataSet->editing())
        dataSet->edit();
    field->clear();
}

void TQuyEditTool::ReadAttributes()
{
    if (!richEdit_)
        return;
    // Clears the flag on every way out, also when an exception leaves the function. It stays set
    // through OnCursorChanged, so a listener that calls a setter asking writable() does not change
    // the text.
    struct Reset
    {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{updating_};
    updating_ = true;
    const QTextCursor cursor = richEdit_->textCursor();
    const QTextCharFormat format = cursor.charFormat();
    // Heavier weights count as bold too, while a demi-bold of 600 lies below QFont::Bold (700) and
    // does not.
    bold_ = format.fontWeight() >= QFont::Bold;
    italic_ = format.fontItalic();
    underline_ = format.fontUnderline();
    bullet_ = cursor.currentList() != nullptr;
    const QFont font = format.font();
    font_.setFamilies(font.families());
    // A font sized in pixels has no point size (-1); the last known size is kept then.
    if (font.pointSize() > 0)
        font_.setPointSize(font.pointSize());
    const Qt::Alignment alignment = cursor.blockFormat().alignment() & Qt::AlignHorizontal_Mask;
    // Exactly one flag is true afterwards; justified text falls into the last branch and counts as
    // left.
    alignLeft_ = alignCenter_ = alignRight_ = false;
    if (alignment & Qt::AlignHCenter)
        alignCenter_ = true;
    else if (alignment & Qt::AlignRight)
        alignRight_ = true;
    else
        alignLeft_ = true;
    url_ = UrlAtCaret();
    Q_EMIT OnCursorChanged(this);
}

QString TQuyEditTool::UrlAtCaret() const
{
    // With a selection, the word at its start counts, wherever the caret stands.
    return richEdit_ ? urlAt(richEdit_->textCursor().selectionStart()) : QString();
}

QString TQuyEditTool::urlAt(int position) const
{
    const QString text = richEdit_->toPlainText();
    int from = qBound(0, position, int(text.size()));
    int to = from;
    while (from > 0 && !isBlank(text.at(from - 1)))
        --from;
    while (to < text.size() && !isBlank(text.at(to)))
        ++to;
    QString word = text.mid(from, to - from);
    // Only this prefix is cut off, in lower case; a word with another scheme in front yields an
    // empty result.
    if (word.startsWith(QLatin1String("http://")))
        word = word.mid(7);
    return word.startsWith(QLatin1String("www.")) ? word : QString();
}

bool TQuyEditTool::eventFilter(QObject* watched, QEvent* event)
try {
    if (richEdit_ && watched == richEdit_->viewport() &&
        event->type() == QEvent::MouseButtonPress) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        // The press puts the caret there before the address is looked at.
        const int position = richEdit_->cursorForPosition(mouse->position().toPoint()).position();
        // The modifiers must be Ctrl alone; Ctrl + Shift does not count.
        if (mouse->button() == Qt::LeftButton && mouse->modifiers() == Qt::ControlModifier &&
            !urlAt(position).isEmpty()) {
            url_ = urlAt(position);
            Q_EMIT OnURLClick(richEdit_);
        }
    }
    return QObject::eventFilter(watched, event);
} catch (...) {
    QuyShowCaught();
    // An exception must not travel through Qt's event dispatch; after one, the event is reported
    // as handled and goes no further.
    return true;
}
