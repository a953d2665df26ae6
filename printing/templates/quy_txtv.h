#pragma once

#include "framework/report/report_canvas.h"

#include <QFile>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

// The template reader: reads a text template byte by byte (Windows-1252), cuts it into segments
// of text ended by a control word or a line end, hands each segment to ProcessLine and prints
// the result on the report canvas with word wrap, column cells and the inline codes (styles,
// glyphs, line ends, page number). It knows no commands or variables; the template interpreter
// derives from it and steers it through the position, the jump and the flags below.
class TQuyTXTV : public QObject
{
    Q_OBJECT

public:
    // Called with every non-empty segment text before ProcessLine; may change it.
    using TQuyTXTDruckOnZeichen = std::function<void(QObject* sender, QString& text)>;

    explicit TQuyTXTV(QObject* parent = nullptr);
    ~TQuyTXTV() override;

    QString Vorlage() const { return vorlage_; }
    void setVorlage(const QString& fileName) { vorlage_ = fileName; }
    // The canvas; null again once that canvas is destroyed.
    ReportCanvas* BaseReport() const { return baseReport_; }
    void setBaseReport(ReportCanvas* canvas) { baseReport_ = canvas; }
    void setBeforeTextString(TQuyTXTDruckOnZeichen handler) { beforeTextString_ = handler; }

    // Prints the template on the canvas; true when the file was printed. A canvas that is
    // missing, not in millimetres or not with line heights by font, and a missing file raise
    // QuyRangeError before anything is printed.
    bool DruckeVorlage();
    // File offset of the first text character of the current segment.
    qint64 Auswertungsposition() const { return auswertungsposition_; }
    // Jump: the next segment is read from the offset. The character read ahead is dropped: it
    // belongs to the old place (with LF line ends it is the first one of the next line).
    void setAuswertungsposition(qint64 offset);
    // With true the run stops after the current segment; the next run clears it.
    void SetVorlageAbbruch(bool stop) { stop_ = stop; }

protected:
    // Raises the run's QuyRangeError unless a canvas in millimetres with line heights by font is
    // assigned.
    void checkCanvas() const;
    // Called after every line end of the text.
    virtual void AfterNewLine() {}
    // Segment in, text to print out.
    virtual QString ProcessLine(const QString& segment) { return segment; }

    // A new line with the owed page break (section edges and font kept across it).
    void newLine();
    // Prints a text with the reader's word wrap or column rules.
    void printText(const QString& text);

    bool exitFlag() const { return exit_; }
    void setExitFlag(bool on) { exit_ = on; }
    bool suppressed() const { return suppressed_; }
    void setSuppressed(bool on) { suppressed_ = on; }
    bool wordWrap() const { return wordWrap_; }
    void setWordWrap(bool on) { wordWrap_ = on; }
    bool cutToColumn() const { return cutToColumn_; }
    void setCutToColumn(bool on) { cutToColumn_ = on; }
    QString commentPrefix() const { return commentPrefix_; }
    void setCommentPrefix(const QString& prefix) { commentPrefix_ = prefix; }
    bool blankPrinted() const { return blankPrinted_; }
    void setBlankPrinted(bool on) { blankPrinted_ = on; }
    // The offset of the next character the reader takes, the one read ahead included: the
    // place to jump back to for going on where the reader is.
    qint64 readAheadOffset() const
    {
        return pushedBack_.isNull() ? file_.pos() : pushedBackOffset_;
    }
    // The control word that ended the current segment.
    const QString& controlWord() const { return controlWord_; }

private:
    void checkRun() const;
    void resetRun();
    QChar readChar();
    void readSegment();
    void output(QString text, const QString& control);
    void wrapText(const QString& text);
    void printCharacters(const QString& text);
    void printCells(const QString& text);
    double qDistance() const;

    QString vorlage_;
    QPointer<ReportCanvas> baseReport_;
    TQuyTXTDruckOnZeichen beforeTextString_;

    QFile file_;
    QChar pushedBack_;
    qint64 pushedBackOffset_ = 0;
    QString text_;
    QString controlWord_;
    qint64 auswertungsposition_ = 0;
    QString commentPrefix_;
    bool comment_ = false;
    bool stop_ = false;
    bool exit_ = false;
    bool suppressed_ = false;
    bool wordWrap_ = true;
    bool cutToColumn_ = false;
    bool pageBreakOwed_ = false;
    bool blankPrinted_ = false;
};
