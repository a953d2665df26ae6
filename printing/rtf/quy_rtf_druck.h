#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>

class ReportCanvas;

// Prints an RTF file written in a word processor on the report canvas. It understands a small
// part of RTF (paragraphs, bold, italic, underline, font and colour tables, font sizes, left
// indent, default tabs, bullets of numbered lists, page breaks) and wraps the text itself.
// Drucken prints at the current position; DruckenLight with fewer features; DruckenSection
// into a box. Each raises QuyRangeError for a missing canvas or file.
class TQuyRTFDruck : public QObject
{
    Q_OBJECT

public:
    using TQuyRTFDruckOnZeichen = std::function<void(QObject* sender, QString& text)>;

    explicit TQuyRTFDruck(QObject* owner = nullptr);
    ~TQuyRTFDruck() override;

    QString RTFDateiName;
    // The colour table sets the font colour.
    bool ColorEnabled = false;
    // Distance of the default tab stops in mm.
    double StandardTabulator = 12.676;
    // Fills the print area in green first.
    bool Test = false;
    // Called with every text piece before it is printed, and with every control word before it
    // takes effect.
    TQuyRTFDruckOnZeichen BeforeTextString;
    TQuyRTFDruckOnZeichen BeforeSteuerString;

    bool Drucken(ReportCanvas* canvas);
    bool DruckenLight(ReportCanvas* canvas);
    bool DruckenSection(ReportCanvas* canvas, double x, double y, double width, double height);
    // A new line, then the font or colour table of the last run, one entry per line.
    void TestDruckSchriften(ReportCanvas* canvas);
    void TestDruckFarben(ReportCanvas* canvas);

private:
    enum class Mode
    {
        Full,
        Light,
        Section
    };
    struct Colour
    {
        int red = 0;
        int green = 0;
        int blue = 0;
        int value() const { return red + 256 * green + 65536 * blue; }
    };

    bool run(ReportCanvas* canvas, Mode mode);
    void checkStart(ReportCanvas* canvas) const;
    void reset();
    void readAll();
    // The next piece: its text and the control word that ended it (empty after a closing brace
    // or at the end).
    bool readPiece(QString& text, QString& control);
    QChar readChar();
    void closeGroup();
    void handleControl(const QString& control);
    void printText(QString text);
    void printPieces(const QString& text, double right);
    QString cutToFit(const QString& text, double room) const;
    void newLine();
    void setDefaultTabs();
    void applyFont();
    void testFill();
    double rightEdge() const;

    ReportCanvas* canvas_ = nullptr;
    Mode mode_ = Mode::Full;
    QString content_;
    qsizetype pos_ = 0;
    int depth_ = 0;
    QStringList fonts_;
    QList<Colour> colours_;
    QStringList lastFonts_;
    QList<Colour> lastColours_;
    Colour pendingColour_;
    QString fontName_;
    double fontSize_ = 10;
    bool bold_ = false;
    bool italic_ = false;
    bool underline_ = false;
    int fontTableDepth_ = -1;
    int colourTableDepth_ = -1;
    int skipDepth_ = -1;
    bool bullet_ = false;
    int bulletDepth_ = -1;
    double indent_ = 0;
    bool indentActive_ = false;
    double startLeft_ = 0;
    double startRight_ = 0;
    double boxX_ = 0;
    double boxY_ = 0;
    double boxWidth_ = 0;
    double boxHeight_ = 0;
};
