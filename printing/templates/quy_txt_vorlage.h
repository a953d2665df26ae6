#pragma once

#include "printing/templates/quy_txtv.h"
#include "printing/templates/template_command.h"
#include "printing/templates/template_condition.h"

#include <QList>
#include <QMarginsF>
#include <QStringList>
#include <functional>
#include <optional>

// The text-template engine: prints projects of template files on the report canvas. Beside the
// reader's text it replaces variables (built-in ones, input values, the host's), runs the dot
// commands (positions, margins, fonts, rules, frames, pictures, columns, page breaks), the
// conditions, record and detail loops, repeated blocks, page header and footer bands and the
// list header repeated on every page. It asks its host for values, records and file names
// through the events below.
class TQuyTXTVorlage : public TQuyTXTV
{
    Q_OBJECT

public:
    using TNotifyEvent = std::function<void(QObject* sender)>;
    // The handler must assign Variablenwert on every call.
    using TQuyVVariable =
        std::function<void(QObject* sender, const QString& VariablenName, QString& Variablenwert)>;
    // Positions the first record when First, else the next; Ende: the positioned one is the last.
    using TQuyVNextRecord =
        std::function<void(QObject* sender, const QString& Kennung, bool First, bool& Ende)>;
    using TQuyVAfterLastRecord = std::function<void(QObject* sender, const QString& Kennung)>;
    // Dateiname holds the name as written and becomes the file to read.
    using TQuyVNextVorlage = std::function<void(QObject* sender, QString& Dateiname)>;

    explicit TQuyTXTVorlage(QObject* parent = nullptr);
    ~TQuyTXTVorlage() override;

    QChar Punktbefehl() const { return punktbefehl_; }
    // Also makes two of it the comment prefix.
    void setPunktbefehl(QChar c);
    QChar Spaltentrenner() const { return spaltentrenner_; }
    void setSpaltentrenner(QChar c) { spaltentrenner_ = c; }
    QChar Variablenzeichen() const { return variablenzeichen_; }
    void setVariablenzeichen(QChar c) { variablenzeichen_ = c; }
    bool OhneSchatten() const { return ohneSchatten_; }
    void setOhneSchatten(bool on) { ohneSchatten_ = on; }
    bool DesignerModus() const { return designerModus_; }
    void setDesignerModus(bool on) { designerModus_ = on; }

    TNotifyEvent BeforePrint;
    TNotifyEvent AfterPrint;
    TQuyVVariable OnVariable;
    TQuyVNextRecord OnNextRecord;
    TQuyVNextRecord OnNextDetailRecord;
    TQuyVAfterLastRecord AfterLastRecord;
    TQuyVAfterLastRecord AfterLastDetail;
    TQuyVNextVorlage OnNextVorlage;
    TQuyVNextVorlage OnNextBmp;

    // The names of the "PDFANHANG" lines of the last template file, upper case, in order.
    QStringList PDFAnhangListe;

    // Job reset, pre-scan of every template of the project and the input dialog.
    bool BeforeDruckeProjekt(const QString& folder, const QString& projectFile);
    // Prints every template of the project into the canvas's current report.
    bool DruckeProjekt(const QString& folder, const QString& projectFile);
    bool BeforeDruckeStringList(const QStringList* files);
    bool DruckeStringList(const QStringList* files, const QString& folder);
    bool DruckeDatei(const QString& fileName);
    // Print the "HE" or "FE" text as a line; false when the report was aborted.
    bool DruckKopf();
    bool DruckFuss();

    // The input declarations of the job as name=value lines.
    const QStringList& inputList() const { return inputList_; }

protected:
    void AfterNewLine() override;
    QString ProcessLine(const QString& segment) override;

private:
    struct Band
    {
        QStringList segments;
        bool collecting = false;
        bool defined = false;
        double left = 0;
        double right = 0;
        double edge = 0; // header: top margin; footer: bottom margin
        double top = 0;  // the top margin at the band's start
        double height = 0;
    };
    struct Loop
    {
        bool active = false;
        qint64 position = 0;
        QString kennung;
        int number = 0;
        bool askedSinceJump = false;
    };
    using Handler = bool (TQuyTXTVorlage::*)(const TemplateCommand&);

    ReportCanvas& canvas() const { return *BaseReport(); }
    void reportError(const QString& message);
    void jobReset();
    void preScan(const QString& fileName);
    bool runFile(const QString& fileName);
    void fileStart();
    void fileEnd();
    QString resolveProjectLine(const QString& line) const;
    QStringList projectLines(const QString& projectFile) const;
    QString replaceVariables(QString segment);
    QString convertSeparators(const QString& segment) const;
    bool isCommandLine(const QString& segment) const;
    QString ExecuteCommand(const QString& segment);
    bool conditionLine(const TemplateCommand& command);
    void setOrientationInPlace(PageOrientation orientation);
    void switchQuarterMode();
    void setQuarterSection(int recordNumber);
    void printBand(const Band& band, bool header);
    void setBodySection();
    void onEngineNewPage();
    void onEnginePrintFooter();
    bool lineIsEmpty() const;
    void newLineIfNotEmpty();
    void drawRule(double y, double left, double right, double penWidth);
    void finishRule(double startY);
    bool strips(const TemplateCommand& command, const char* keyword, int parts);
    void setColumnMode(bool on);

    bool cmdPosY(const TemplateCommand& c);
    bool cmdPosYMittig(const TemplateCommand& c);
    bool cmdPosX(const TemplateCommand& c);
    bool cmdPosXY(const TemplateCommand& c);
    bool cmdPosXYB(const TemplateCommand& c);
    bool cmdPosXB(const TemplateCommand& c);
    bool cmdMargin(const TemplateCommand& c);
    bool cmdRand(const TemplateCommand& c);
    bool cmdBullet(const TemplateCommand& c);
    bool cmdEndBullet(const TemplateCommand& c);
    bool cmdStrichTextStrich(const TemplateCommand& c);
    bool cmdGrid(const TemplateCommand& c);
    bool cmdWw(const TemplateCommand& c);
    bool cmdGrafik(const TemplateCommand& c);
    bool cmdCp(const TemplateCommand& c);
    bool cmdLinesLeft(const TemplateCommand& c);
    bool cmdHrValue(const TemplateCommand& c);
    bool cmdHrBare(const TemplateCommand& c);
    bool cmdStrich(const TemplateCommand& c);
    bool cmdDStrich(const TemplateCommand& c);
    bool cmdStrips(const TemplateCommand& c);
    bool cmdHeFe(const TemplateCommand& c);
    bool cmdPaWenn(const TemplateCommand& c);
    bool cmdPa(const TemplateCommand& c);
    bool cmdKreuzWenn(const TemplateCommand& c);
    bool cmdPageParity(const TemplateCommand& c);
    bool cmdTabCut(const TemplateCommand& c);
    bool cmdFinishTabBox(const TemplateCommand& c);
    bool cmdTab(const TemplateCommand& c);
    bool cmdBmp(const TemplateCommand& c);
    bool cmdLoop(const TemplateCommand& c);
    bool cmdReplicate(const TemplateCommand& c);
    bool cmdMinHoehe(const TemplateCommand& c);
    bool cmdListHeader(const TemplateCommand& c);
    bool cmdTextFrame(const TemplateCommand& c);
    bool cmdFont(const TemplateCommand& c);
    bool cmdPushPop(const TemplateCommand& c);
    bool cmdRectangleLine(const TemplateCommand& c);
    bool cmdFrames(const TemplateCommand& c);
    bool cmdPlace(const TemplateCommand& c);
    bool cmdNames(const TemplateCommand& c);
    bool cmdPdfAnhang(const TemplateCommand& c);
    bool cmdComment(const TemplateCommand& c);
    bool cmdBand(const TemplateCommand& c);

    QChar punktbefehl_;
    QChar spaltentrenner_ = QLatin1Char('#');
    QChar variablenzeichen_ = QLatin1Char('&');
    bool ohneSchatten_ = false;
    bool designerModus_ = false;

    // Job.
    QStringList inputList_;
    int orientationLines_ = 0;
    QString letterPaperFolder_;
    QString projectFolder_;
    QString projectName_;
    QString headerText_;
    QString footerText_;
    Band header_;
    Band footer_;
    static constexpr double kBandGap = 2;

    // File.
    Loop records_;
    Loop details_;
    qint64 listHeaderPosition_ = -1;
    bool replay_ = false;
    qint64 returnPosition_ = 0;
    bool replicateActive_ = false;
    qint64 replicatePosition_ = 0;
    double replicateY_ = 0;
    int replicatePage_ = 0;
    bool minHeightActive_ = false;
    double minHeightTarget_ = 0;
    bool textFrame_ = false;
    double frameTop_ = 0;
    double frameLeft_ = 0;
    double frameRight_ = 0;
    std::optional<double> bulletMargin_;
    double storedX_ = 0;
    double storedY_ = 0;
    double storedRight_ = 0;
    int fontPushes_ = 0;
    bool wordWrapSetting_ = true;
    bool drawing_ = true;
    bool columnMode_ = false;
    QString lastTabLine_;
    bool quarterMode_ = false;
    double quarterX_[3] = {0, 0, 0};
    double quarterY_[3] = {0, 0, 0};
    QMarginsF randMargins_;
    double randLeft_ = 0;
    int stripCounter_ = 1;
    QList<TPunktIfKommandoObject> conditions_;
    QString lastVariableValue_;
    ReportCanvas::Event savedNewPage_;
    ReportCanvas::Event savedPrintFooter_;
};
