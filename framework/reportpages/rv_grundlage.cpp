/*
 * Builds a report page as a rich-text document, shows it in a text browser and prints it. Aufbauen
 * empties the document and runs the build steps inside one edit block; the Add methods called from
 * there append paragraphs and small tables, with writeCell putting text into the cells. A link's
 * anchor is the position of its entry in sl_Jump_, so the text and the list have to be written and
 * cleared together. The tab stops set by AddTab are shared state that later tab rows read for
 * their styles.
 */
#include "framework/reportpages/rv_grundlage.h"

#include "base/busy_cursor.h"
#include "base/dates/date_format.h"
#include "base/dates/program_date.h"
#include "base/text/file_name_text.h"
#include "base/text/string_charsets.h"
#include "base/text/string_utils.h"
#include "base/ui/qt_edge.h"
#include "database/datenbank.h"
#include "framework/forms/window_message.h"
#include "framework/reportpages/rv_print.h"

#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QPainter>
#include <QPrinter>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>
#include <QVBoxLayout>

namespace {

constexpr int kJumpMessage = 0x8010;

bool isRuler(const QTextBlock& block)
{
    // A ruler paragraph has no text, so a test for empty text alone would take it for a free one
    // and the next piece would overwrite the ruler.
    return block.blockFormat().hasProperty(QTextFormat::BlockTrailingHorizontalRulerWidth);
}

// A cursor on a fresh paragraph at the end: the last block when it is empty, else a new one.
QTextCursor appendParagraph(QTextDocument* document, const QTextBlockFormat& format)
{
    QTextCursor cursor(document);
    cursor.movePosition(QTextCursor::End);
    if (!cursor.block().text().isEmpty() || isRuler(cursor.block()) || cursor.currentTable())
        cursor.insertBlock(format);
    else
        cursor.setBlockFormat(format);
    return cursor;
}

} // namespace

Tam_rvGrundlage::Tam_rvGrundlage(QWidget* parent)
    : TZymFrame(parent), rv_(new QTextBrowser(this)), rvs_(font()),
      sl_Jump_(new TStringListBox(this)), ax_Druck_(new QAction(QStringLiteral("Drucken"), this))
{
    rv_->setObjectName(QStringLiteral("rv"));
    // The page is built by code and read only: nothing to undo.
    rv_->document()->setUndoRedoEnabled(false);
    rv_->setFrameShape(QFrame::NoFrame);
    // Anchors are link numbers, not documents: with this off the browser does not try to load them
    // and only emits anchorClicked.
    rv_->setOpenLinks(false);
    rv_->setContextMenuPolicy(Qt::CustomContextMenu);
    rv_->setLineWrapMode(QTextEdit::FixedPixelWidth);
    rv_->setLineWrapColumnOrWidth(maxTextWidth_);
    sl_Jump_->setObjectName(QStringLiteral("sl_Jump"));
    ax_Druck_->setObjectName(QStringLiteral("ax_Druck"));
    ax_Druck_->setProperty("category", QStringLiteral("Vorlage"));
    connect(ax_Druck_, &QAction::triggered, this, QuyGuard([this] { Drucken(); }));
    connect(rv_, &QTextBrowser::anchorClicked, this, QuyGuard([this](const QUrl& url) {
                bool ok = false;
                const int id = url.toString().toInt(&ok);
                if (ok)
                    Jump(id);
            }));
    connect(rv_, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        auto* pu = new QMenu(this);
        pu->setObjectName(QStringLiteral("pu"));
        pu->setAttribute(Qt::WA_DeleteOnClose);
        pu->addAction(ax_Druck_);
        // Actions that a page adds to the view follow, each as long as it is visible.
        pu->addActions(rv_->actions());
        pu->popup(rv_->viewport()->mapToGlobal(pos));
    });
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(rv_);
}

Tam_rvGrundlage::~Tam_rvGrundlage() = default;

// Fits the wrap width to the view: with limits 400 and 575, a viewport of 300 gives 400, 500 gives
// 500 and 900 gives 575. A maximum below the minimum is raised to it, as qBound needs its limits
// in order.
void Tam_rvGrundlage::SetTextWidths(int minimum, int maximum)
{
    minTextWidth_ = minimum;
    maxTextWidth_ = qMax(minimum, maximum);
    const int width = qBound(minTextWidth_, rv_->viewport()->width(), maxTextWidth_);
    // The view lays the whole page out again on every call, also for the width it has.
    if (width != rv_->lineWrapColumnOrWidth())
        rv_->setLineWrapColumnOrWidth(width);
}

void Tam_rvGrundlage::resizeEvent(QResizeEvent* event)
try {
    TZymFrame::resizeEvent(event);
    SetTextWidths(minTextWidth_, maxTextWidth_);
} catch (...) {
    QuyShowCaught();
}

QTextDocument* Tam_rvGrundlage::document() const
{
    return rv_->document();
}

void Tam_rvGrundlage::Format()
{
    // The document keeps its layout in step with every edit but may leave the end of a long
    // page for later; asking for its size lays out the rest now, without redoing the start.
    document()->documentLayout()->documentSize();
    rv_->viewport()->update();
}

// List and document are emptied together: a link left in the text would point to an entry that is
// gone or belongs to something else.
void Tam_rvGrundlage::Clear()
{
    sl_Jump_->Clear();
    document()->clear();
}

// Sets the default report name and line texts; &z and &s stay as marks until FussTextErsetzen
// fills them in for a printed page. Aufbauen calls this on each build while Initialisiert is
// false, so texts set beforehand are overwritten unless that flag is set. Without a database
// object the left footer is empty.
void Tam_rvGrundlage::Init()
{
    ReportName =
        QuyFileNameNoExt(QCoreApplication::applicationFilePath()) + QStringLiteral("_Report");
    KopfLinks = QStringLiteral("&z");
    KopfMitte.clear();
    KopfRechts = QStringLiteral("&s");
    FussLinks = Datenbank() ? Datenbank()->GetProgNameVersionBuild() : QString();
    FussMitte.clear();
    FussRechts = QStringLiteral("© Vaxo Tessaro");
}

void Tam_rvGrundlage::Aufbauen()
{
    QuySqlBusyOn();
    struct Guard
    {
        ~Guard() { QuyHourglassOff(); }
    } guard;
    if (!Initialisiert)
        Init();
    Clear();
    {
        // One edit: the view lays the page out when it is complete, not after every piece. The
        // edit ends before Format, as only its end brings the document's tables up to date.
        QTextCursor edit(document());
        edit.beginEditBlock();
        // Closes the edit block even when a build step throws; left open, it would hold back the
        // layout of later changes.
        const auto end = qScopeGuard([&] { edit.endEditBlock(); });
        BuildHeader();
        BuildModules();
        BuildFooter();
    }
    Format();
}

QTextCursor Tam_rvGrundlage::endOf(QTextBrowser* view) const
{
    QTextCursor cursor(view->document());
    cursor.movePosition(QTextCursor::End);
    return cursor;
}

void Tam_rvGrundlage::AddTitel(const QString& text)
{
    QTextCursor cursor = appendParagraph(document(), rvs_.ParaStyle(0));
    cursor.insertText(text, rvs_.TextStyle(1));
}

void Tam_rvGrundlage::AddText(const QString& text)
{
    // The pair \r\n stands first in the pattern so that it counts as one break: "a\r\nb" gives two
    // paragraphs, not three.
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    for (const QString& line : text.split(lineBreak)) {
        QTextCursor cursor = appendParagraph(document(), rvs_.ParaStyle(0));
        cursor.insertText(line, rvs_.TextStyle(0));
    }
}

// The line is an empty paragraph with a ruler property, 100 percent wide. isRuler recognises it
// later, so the next piece starts below it.
void Tam_rvGrundlage::AddBreak()
{
    QTextBlockFormat ruler;
    ruler.setProperty(QTextFormat::BlockTrailingHorizontalRulerWidth,
                      QTextLength(QTextLength::PercentageLength, 100));
    appendParagraph(document(), ruler);
}

// Makes a one-row table at the end of the view. A width above 0 becomes a fixed column width, 0 or
// less leaves the column to the layout: {150, 0} gives 150 pixels and a free second column.
TQuyrvTabelle* Tam_rvGrundlage::newTable(QTextBrowser* view, const std::vector<int>& widths,
                                         int border)
{
    QTextTableFormat format;
    format.setBorder(border);
    format.setBorderStyle(border > 0 ? QTextFrameFormat::BorderStyle_Solid
                                     : QTextFrameFormat::BorderStyle_None);
    format.setCellSpacing(0);
    format.setCellPadding(2);
    QList<QTextLength> constraints;
    for (int width : widths) {
        constraints.append(width > 0 ? QTextLength(QTextLength::FixedLength, width)
                                     : QTextLength(QTextLength::VariableLength, 0));
    }
    format.setColumnWidthConstraints(constraints);
    QTextCursor cursor = endOf(view);
    if (!cursor.block().text().isEmpty() || isRuler(cursor.block()))
        cursor.insertBlock(QTextBlockFormat());
    return cursor.insertTable(1, int(widths.size()), format);
}

// Start and end position are the same only in an empty cell, whose existing paragraph is then
// used; otherwise the text goes into a further paragraph below. Repeated calls for one cell
// therefore stack up instead of replacing. Link id 0 is valid, being the first jump entry; -1
// means plain text.
void Tam_rvGrundlage::writeCell(TQuyrvTabelle* table, int row, int column, const QString& text,
                                int textStyle, int paraStyle, int linkId)
{
    const QTextTableCell cell = table->cellAt(row, column);
    QTextCursor cursor = cell.lastCursorPosition();
    const bool empty = cell.firstCursorPosition().position() == cursor.position();
    if (empty)
        cursor.setBlockFormat(rvs_.ParaStyle(paraStyle));
    else
        cursor.insertBlock(rvs_.ParaStyle(paraStyle));
    QTextCharFormat format = rvs_.TextStyle(textStyle);
    if (linkId >= 0) {
        format.setAnchor(true);
        format.setAnchorHref(QString::number(linkId));
    }
    cursor.insertText(text, format);
}

TQuyrvTabelle* Tam_rvGrundlage::row2(QTextBrowser* view, const QString& label, int labelStyle,
                                     int labelPara, const QString& value, int valueStyle,
                                     int valuePara)
{
    TQuyrvTabelle* table = NeueTabelle2(view);
    writeCell(table, 0, 0, label, labelStyle, labelPara);
    writeCell(table, 0, 1, value, valueStyle, valuePara);
    return table;
}

TQuyrvTabelle* Tam_rvGrundlage::AddZeile(const QString& label, const QString& value)
{
    return row2(rv_, label, 0, 0, value, 0, 0);
}

TQuyrvTabelle* Tam_rvGrundlage::AddZeileIn(QTextBrowser* view, const QString& label,
                                           const QString& value)
{
    return row2(view, label, 0, 0, value, 0, 0);
}

// Skips the row and returns nullptr only when both texts are blank; a label with an empty value
// still gets a row. Callers have to check the result before using it.
TQuyrvTabelle* Tam_rvGrundlage::AddZeileWennGefuellt(const QString& label, const QString& value)
{
    if (QuyIsBlank(label) && QuyIsBlank(value))
        return nullptr;
    return AddZeile(label, value);
}

TQuyrvTabelle* Tam_rvGrundlage::AddUeberschrift(const QString& label, const QString& value)
{
    return row2(rv_, label, 1, 0, value, 1, 0);
}

TQuyrvTabelle* Tam_rvGrundlage::AddZeileLabelFett(const QString& label, const QString& value)
{
    return row2(rv_, label, 1, 0, value, 0, 0);
}

TQuyrvTabelle* Tam_rvGrundlage::AddZeileWertFett(const QString& label, const QString& value)
{
    return row2(rv_, label, 0, 0, value, 1, 0);
}

TQuyrvTabelle* Tam_rvGrundlage::AddZeileStil(const QString& label, const QString& value,
                                             int textStyle)
{
    return row2(rv_, label, textStyle, 0, value, textStyle, 3);
}

TQuyrvTabelle* Tam_rvGrundlage::AddLink(const QString& label, const QString& value, int index,
                                        int type)
{
    TQuyrvTabelle* table = NeueTabelle2(rv_);
    writeCell(table, 0, 0, label, 0, 0);
    // The link id is the list's count before AddJump raises it: with three entries the cell links
    // to 3 and AddJump then writes entry 3. Registering first would make the link point one too
    // far.
    writeCell(table, 0, 1, value, 6, 0, sl_Jump_->Count());
    AddJump(index, type, value);
    return table;
}

// With a table passed in, no row is added: the texts become further paragraphs in the first three
// cells of its first row. The table needs at least three columns.
TQuyrvTabelle* Tam_rvGrundlage::AddZeile3(const QString& first, const QString& second,
                                          const QString& third, TQuyrvTabelle* table)
{
    if (!table)
        table = NeueTabelle3In(rv_);
    writeCell(table, 0, 0, first, 0, 0);
    writeCell(table, 0, 1, second, 0, 0);
    writeCell(table, 0, 2, third, 0, 0);
    return table;
}

TQuyrvTabelle* Tam_rvGrundlage::AddZeile3Stil(const QString& first, const QString& second,
                                              const QString& third, int textStyle)
{
    TQuyrvTabelle* table = NeueTabelle3In(rv_);
    writeCell(table, 0, 0, first, textStyle, 0);
    writeCell(table, 0, 1, second, textStyle, 3);
    writeCell(table, 0, 2, third, textStyle, 3);
    return table;
}

void Tam_rvGrundlage::AddTab(int width, int textStyle, int paraStyle)
{
    tabs_.push_back({width, textStyle, paraStyle});
}

// The pointer leads into the vector, so the next AddTab or ClearTabs can make it invalid. The test
// for i >= 0 comes before the conversion to size_t, which would turn -1 into a huge number.
const TQuyrvTab* Tam_rvGrundlage::GetTab(int i) const
{
    return i >= 0 && size_t(i) < tabs_.size() ? &tabs_[size_t(i)] : nullptr;
}

// Splits the text at ";" into the cells of a new table: "A;B" with three columns leaves the third
// cell empty, while fields beyond the columns are dropped. A column without a tab stop gets width
// 0, thus a free width, and style 0.
TQuyrvTabelle* Tam_rvGrundlage::AddTabZeile(const QString& text, int columns, int borderWidth)
{
    std::vector<int> widths;
    for (int i = 0; i < columns; ++i)
        widths.push_back(GetTab(i) ? GetTab(i)->Width : 0);
    TQuyrvTabelle* table = newTable(rv_, widths, borderWidth);
    const QStringList fields = text.split(QLatin1Char(';'));
    for (int i = 0; i < columns; ++i) {
        const TQuyrvTab* tab = GetTab(i);
        writeCell(table, 0, i, fields.value(i), tab ? tab->TextStyle : 0, tab ? tab->ParaStyle : 0);
    }
    return table;
}

// A link column counts only with a type other than 0. With linkColumnA = 1 and typeA = 5, field 1
// becomes a link of type 5; if both link columns are the same, B is used only when typeA is 0.
// Columns the table does not have are left out.
void Tam_rvGrundlage::AddTabZeileZu(TQuyrvTabelle* table, const QString& text, int columns,
                                    int linkColumnA, int indexA, int typeA, int linkColumnB,
                                    int indexB, int typeB)
{
    if (!table)
        return;
    table->appendRows(1);
    const int row = table->rows() - 1;
    const QStringList fields = text.split(QLatin1Char(';'));
    for (int i = 0; i < columns && i < table->columns(); ++i) {
        const TQuyrvTab* tab = GetTab(i);
        const QString field = fields.value(i);
        int index = 0;
        int type = 0;
        if (i == linkColumnA && typeA != 0) {
            index = indexA;
            type = typeA;
        } else if (i == linkColumnB && typeB != 0) {
            index = indexB;
            type = typeB;
        }
        // Only a registered text becomes a link, so link ids and jump entries stay in step.
        writeCell(table, row, i, field, tab ? tab->TextStyle : 0, tab ? tab->ParaStyle : 0,
                  type != 0 ? sl_Jump_->Count() : -1);
        if (type != 0)
            AddJump(index, type, field);
    }
}

QImage Tam_rvGrundlage::logo(int width, int height) const
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0x20, 0x60, 0xA0), 3));
    painter.drawRoundedRect(QRectF(2, 2, width - 4, height - 4), 8, 8);
    painter.drawText(QRect(0, 0, width, height), Qt::AlignCenter | Qt::TextWordWrap,
                     QStringLiteral("Vaxo Tessaro"));
    return image;
}

TQuyrvTabelle* Tam_rvGrundlage::AddLogo()
{
    return AddBild(logo(143, 61));
}

TQuyrvTabelle* Tam_rvGrundlage::AddLogo2()
{
    return AddBild(logo(105, 105));
}

// The first column takes what the picture leaves of the three widths: 150 + 250 + 175 with a
// picture 143 wide gives 432. If the rest is 0 or less, newTable makes it a free column.
TQuyrvTabelle* Tam_rvGrundlage::AddBild(const QImage& picture)
{
    TQuyrvTabelle* table =
        newTable(rv_, {width1_ + width2_ + width3_ - picture.width(), picture.width()});
    const QTextTableCell cell = table->cellAt(0, 1);
    QTextCharFormat middle = cell.format();
    middle.setVerticalAlignment(QTextCharFormat::AlignMiddle);
    table->cellAt(0, 1).setFormat(middle);
    QTextCursor cursor = cell.firstCursorPosition();
    cursor.setBlockFormat(rvs_.ParaStyle(3));
    // The document finds a picture by its name, and a second one under the same name would take
    // the first one's place. The counter is therefore raised for each picture and not reset by
    // Clear.
    const QString name = QStringLiteral("logo%1").arg(++pictures_);
    document()->addResource(QTextDocument::ImageResource, QUrl(name), picture);
    QTextImageFormat image;
    image.setName(name);
    image.setWidth(picture.width());
    image.setHeight(picture.height());
    cursor.insertImage(image);
    AddBreak();
    return table;
}

void Tam_rvGrundlage::AddZellenText(TQuyrvTabelle* table, int row, int column, const QString& text,
                                    int textStyle)
{
    writeCell(table, row, column, text, textStyle, 0);
}

// ";" separates the fields, so it becomes a blank in the text: as the first entry, index 42, type
// 270 and "a;b" give "0;42;14;a b;", since 270 & 0xFF is 14. The text is filled in last because a
// later arg would replace a mark such as "%1" inside it.
void Tam_rvGrundlage::AddJump(int index, int type, const QString& text)
{
    QString shown = text;
    shown.replace(QLatin1Char(';'), QLatin1Char(' '));
    sl_Jump_->Add(QStringLiteral("%1;%2;%3;%4;")
                      .arg(sl_Jump_->Count())
                      .arg(index)
                      .arg(type & 0xFF)
                      .arg(shown.trimmed()));
}

void Tam_rvGrundlage::Neuformatieren()
{
    Clear();
    Format();
}

void Tam_rvGrundlage::PostJump(int type, int index)
{
    QuyPostMainFormMessage(kJumpMessage, type & 0xFF, index);
}

// Page 2 of 5 turns "&s" into "Seite 2 von 5". "&z" comes second, so the date text is not searched
// for "&s".
QString Tam_rvGrundlage::FussTextErsetzen(const QString& text, int page, int pages,
                                          const QString& now)
{
    QString result = text;
    result.replace(QStringLiteral("&s"), QStringLiteral("Seite %1 von %2").arg(page).arg(pages));
    result.replace(QStringLiteral("&z"), now);
    return result;
}

void Tam_rvGrundlage::Drucken()
{
    QPrinter printer(QPrinter::HighResolution);
    QuySetupReportPagePrinter(printer);
    Print(printer);
}

void Tam_rvGrundlage::Print(QPrinter& printer)
{
    printer.setPageMargins(QMarginsF(20, 20, 20, 20), QPageLayout::Millimeter);
    printer.setColorMode(QPrinter::GrayScale);
    printer.setDocName(QuyToSafeName(ReportName));
    printer.setCopyCount(1);
    printer.setCollateCopies(true);
    // Taken once before printing, so all sheets show the same time even when a long job runs past
    // a minute.
    const QString now = QuyDateTimeToStr(QuySystemNow());
    QuyPrintDocument(
        *document(), printer,
        [this, &now](QPainter& painter, int page, int pages, const QRect& pageRect,
                     const QRect& printArea) {
            QFont font = rvs_.TextStyle(7).font();
            // Bound to the printer's device, the font is measured at its resolution; screen
            // metrics would put the lines and texts in the wrong place.
            painter.setFont(QFont(font, painter.device()));
            painter.setBrush(Qt::NoBrush);
            const QFontMetrics metrics = painter.fontMetrics();
            const TQuyrvPageLines lines = QuyrvPageLines(pageRect, printArea, metrics.height());
            const auto line = [&](int y, const QString& left, const QString& middle,
                                  const QString& right) {
                const std::pair<Qt::Alignment, QString> parts[] = {
                    {Qt::AlignLeft, left}, {Qt::AlignHCenter, middle}, {Qt::AlignRight, right}};
                for (const auto& [where, raw] : parts) {
                    const QString text = FussTextErsetzen(raw, page, pages, now);
                    // The width is that of the replaced text, as "&s" is narrower than what it
                    // becomes. drawText takes y as the baseline, hence the ascent is added to the
                    // line's top.
                    const int x = QuyrvTextLeft(where, printArea, metrics.horizontalAdvance(text));
                    painter.drawText(QPoint(x, y + metrics.ascent()), text);
                }
            };
            line(lines.headerY, KopfLinks, KopfMitte, KopfRechts);
            line(lines.footerY, FussLinks, FussMitte, FussRechts);
        });
}
