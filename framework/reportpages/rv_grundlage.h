#pragma once

#include "framework/controls/zym_box.h"
#include "framework/forms/zym_frame.h"
#include "framework/reportpages/rv_styles.h"

#include <QImage>
#include <QString>
#include <vector>

class QAction;
class QPrinter;
class QTextBrowser;
class QTextCursor;
class QTextDocument;
class QTextTable;

// A tab stop of a tab table: the width of column i and the styles of its text.
struct TQuyrvTab
{
    int Width = 0;
    int TextStyle = 0;
    int ParaStyle = 0;
};

// The generated tables of a page.
using TQuyrvTabelle = QTextTable;

// The frame of a generated, read-only report page: the page code appends headings, texts,
// breaks, pictures and borderless one-row tables of two or three columns; some texts are links.
// Every link is registered in the jump list as "n;index;type;text;" (n its position, the text
// without ";") and carries n as its anchor, so a click calls Jump(n). The page prints with a
// header and a footer line on every sheet.
//
// Aufbauen rebuilds the page: Init (while not Initialisiert), Clear, BuildHeader, BuildModules,
// BuildFooter, Format.
class Tam_rvGrundlage : public TZymFrame
{
    Q_OBJECT

public:
    explicit Tam_rvGrundlage(QWidget* parent = nullptr);
    ~Tam_rvGrundlage() override;

    QTextBrowser* rv() const { return rv_; }
    QTextDocument* document() const;
    const TQuyrvStyles& rvs() const { return rvs_; }
    TStringListBox* sl_Jump() const { return sl_Jump_; }
    QAction* ax_Druck() const { return ax_Druck_; }

    int Width1() const { return width1_; }
    int Width2() const { return width2_; }
    int Width3() const { return width3_; }
    void SetWidth1(int width) { width1_ = width; }
    void SetWidth2(int width) { width2_ = width; }
    void SetWidth3(int width) { width3_ = width; }

    QString ReportName;
    QString KopfLinks, KopfMitte, KopfRechts;
    QString FussLinks, FussMitte, FussRechts;
    bool Initialisiert = false;
    void SetFussLinks(const QString& text) { FussLinks = text; }
    void SetFussMitte(const QString& text) { FussMitte = text; }
    void SetFussRechts(const QString& text) { FussRechts = text; }

    // The text is laid out as wide as the view, kept between these widths (pixels).
    void SetTextWidths(int minimum, int maximum);
    int MinTextWidth() const { return minTextWidth_; }
    int MaxTextWidth() const { return maxTextWidth_; }

    virtual void Format();
    virtual void Clear();
    virtual void BuildHeader() {}
    // Page modules come with the data-bound page; the base has none.
    virtual void BuildModules() {}
    virtual void BuildFooter() {}
    virtual void Jump(int id) { Q_UNUSED(id); }
    virtual void Init();
    virtual void FontSizeChanged() {}
    virtual void Aufbauen();

    void AddTitel(const QString& text);
    void AddText(const QString& text);
    void AddBreak();
    TQuyrvTabelle* AddZeile(const QString& label, const QString& value);
    TQuyrvTabelle* AddZeileIn(QTextBrowser* view, const QString& label, const QString& value);
    TQuyrvTabelle* AddZeileWennGefuellt(const QString& label, const QString& value);
    TQuyrvTabelle* AddUeberschrift(const QString& label, const QString& value);
    TQuyrvTabelle* AddZeileLabelFett(const QString& label, const QString& value);
    TQuyrvTabelle* AddZeileWertFett(const QString& label, const QString& value);
    TQuyrvTabelle* AddZeileStil(const QString& label, const QString& value, int textStyle);
    TQuyrvTabelle* AddLink(const QString& label, const QString& value, int index, int type);
    TQuyrvTabelle* AddZeile3(const QString& first, const QString& second, const QString& third,
                             TQuyrvTabelle* table = nullptr);
    TQuyrvTabelle* AddZeile3Stil(const QString& first, const QString& second, const QString& third,
                                 int textStyle);

    void ClearTabs() { tabs_.clear(); }
    void AddTab(int width, int textStyle, int paraStyle);
    // nullptr when there is no tab stop i.
    const TQuyrvTab* GetTab(int i) const;
    TQuyrvTabelle* AddTabZeile(const QString& text, int columns, int borderWidth);
    void AddTabZeileZu(TQuyrvTabelle* table, const QString& text, int columns, int linkColumnA,
                       int indexA, int typeA, int linkColumnB, int indexB, int typeB);

    // A two-column row with the picture right-aligned in the second cell; returned so that the
    // caller may write into the first.
    TQuyrvTabelle* AddLogo();
    TQuyrvTabelle* AddLogo2();
    TQuyrvTabelle* AddBild(const QImage& picture);
    // Adds the text as a new paragraph to a cell of a table of the page.
    void AddZellenText(TQuyrvTabelle* table, int row, int column, const QString& text,
                       int textStyle);

    // Registers the next link: "n;index;type;text;" with the type's low byte.
    void AddJump(int index, int type, const QString& text);
    void Neuformatieren();
    // Prints to the report printer (QuyReportPrinterName), else to the current one.
    void Drucken();
    // Prints on the printer: margins 20 mm, grey scale, job title from ReportName, header and
    // footer lines in style 7 on every page.
    void Print(QPrinter& printer);
    // Posts the jump message 0x8010 (WParam the type's low byte, LParam the index) to the main
    // window; nothing while there is none.
    void PostJump(int type, int index);

    // The header and footer texts with "&s" as "Seite <page> von <pages>", then "&z" as the
    // date and time.
    static QString FussTextErsetzen(const QString& text, int page, int pages, const QString& now);

protected:
    void resizeEvent(QResizeEvent* event) override;
    // A cursor at the end of the view's document.
    QTextCursor endOf(QTextBrowser* view) const;

private:
    TQuyrvTabelle* newTable(QTextBrowser* view, const std::vector<int>& widths, int border = 0);
    TQuyrvTabelle* NeueTabelle2(QTextBrowser* view) { return newTable(view, {width1_, width2_}); }
    TQuyrvTabelle* NeueTabelle3In(QTextBrowser* view)
    {
        return newTable(view, {width1_, width2_, width3_});
    }
    TQuyrvTabelle* row2(QTextBrowser* view, const QString& label, int labelStyle, int labelPara,
                        const QString& value, int valueStyle, int valuePara);
    // Writes into the cell, as a new paragraph in the styles; a link when linkId >= 0.
    void writeCell(TQuyrvTabelle* table, int row, int column, const QString& text, int textStyle,
                   int paraStyle, int linkId = -1);
    QImage logo(int width, int height) const;

    QTextBrowser* rv_;
    TQuyrvStyles rvs_;
    TStringListBox* sl_Jump_;
    std::vector<TQuyrvTab> tabs_;
    QAction* ax_Druck_;
    int width1_ = 0;
    int width2_ = 0;
    int width3_ = 0;
    int pictures_ = 0;
    int minTextWidth_ = 400;
    int maxTextWidth_ = 575;
};
