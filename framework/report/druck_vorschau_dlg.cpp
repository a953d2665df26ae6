/*
 * Shows one page of a recorded report at a time and lets the user page, zoom, print, save it as
 * PDF or mail it. SetDocument copies the report; page and zoom changes all end in SetZoom, which
 * hands the view a pointer into that copy and then refreshes labels and buttons. Printing, saving
 * and mailing set done_ before they close the dialog, so the caller can still read it afterwards.
 * A cancelled question or a PDF that could not be written leaves the window open. The next show
 * clears the flag.
 */
#include "framework/report/druck_vorschau_dlg.h"

#include "base/message_boxes.h"
#include "base/ui/qt_edge.h"
#include "framework/report/drucken_dlg.h"
#include "framework/report/page_painter.h"
#include "framework/report/report_printer.h"
#include "framework/report/zym_send_mail.h"

#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

// The page on the screen: white paper with a shadow, the page painter's drawing scaled to the zoom.
class ReportPageView : public QWidget
{
public:
    // Pixels kept free at the right and bottom edge for the shadow; the zoom-to-fit methods
    // subtract them from the viewport.
    static constexpr int kShadow = 5;

    explicit ReportPageView(QWidget* parent) : QWidget(parent) {}

    // Keeps only the pointer, so the page must outlive the view or be replaced by another call
    // before the next paint. The widget takes the scaled paper size, and the scroll area derives
    // its scroll range from that.
    void setPage(const ReportPage* page, double pixelsPerMm)
    {
        page_ = page;
        pixelsPerMm_ = pixelsPerMm;
        // Rounded up so that no part of a pixel is cut off: 210 mm at 3.78 pixels per mm is 793.7,
        // so the widget is 794 + 5 = 799 wide. Without a page QSizeF() is -1 by -1, which leaves a
        // widget of 4 by 4 pixels.
        const QSizeF size = page ? page->size * pixelsPerMm : QSizeF();
        resize(qCeil(size.width()) + kShadow, qCeil(size.height()) + kShadow);
        update();
    }

protected:
    // The try block covers the whole body because an exception must not travel through Qt's event
    // dispatch.
    void paintEvent(QPaintEvent*) override
    try {
        if (!page_)
            return;
        QPainter painter(this);
        const QRect paper(0, 0, width() - kShadow, height() - kShadow);
        // The shadow is a full copy of the paper rectangle moved down and right; the white paper
        // painted next covers all but its edge.
        painter.fillRect(paper.translated(kShadow, kShadow), Qt::darkGray);
        painter.fillRect(paper, Qt::white);
        // Drawing that runs past the paper's edge is cut off here and does not spill over the
        // shadow.
        painter.setClipRect(paper);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        QuyPaintReportPage(painter, *page_, pixelsPerMm_);
    } catch (...) {
        QuyShowCaught();
    }

private:
    const ReportPage* page_ = nullptr;
    double pixelsPerMm_ = 1;
};

namespace {

// Percent limits that SetZoom enforces and UpdateStatus compares against to disable the zoom
// buttons.
constexpr double kMinZoom = 10;
constexpr double kMaxZoom = 200;

QToolButton* toolButton(const QString& name, const QString& text, const QString& hint,
                        QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setText(text);
    button->setToolTip(hint);
    button->setAutoRaise(true);
    return button;
}

} // namespace

// The initializers run in the order of the declarations in the header, so Anzeige exists by the
// time view_ takes it as its parent.
TDruckVorschauDlg::TDruckVorschauDlg(QWidget* parent)
    : QDialog(parent, Qt::Window | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint |
                          Qt::WindowCloseButtonHint),
      EndeButton(toolButton(QStringLiteral("EndeButton"), QStringLiteral("Ende"),
                            QStringLiteral("Ende"), this)),
      btnAnfang(toolButton(QStringLiteral("btnAnfang"), QStringLiteral("|<"),
                           QStringLiteral("1. Seite"), this)),
      btnZurueck(toolButton(QStringLiteral("btnZurueck"), QStringLiteral("<"),
                            QStringLiteral("Seite zurück"), this)),
      btnVor(toolButton(QStringLiteral("btnVor"), QStringLiteral(">"), QStringLiteral("Seite vor"),
                        this)),
      btnEnde(toolButton(QStringLiteral("btnEnde"), QStringLiteral(">|"),
                         QStringLiteral("letzte Seite"), this)),
      KleinerButton(toolButton(QStringLiteral("KleinerButton"), QStringLiteral("-"),
                               QStringLiteral("Kleiner"), this)),
      GroesserButton(toolButton(QStringLiteral("GroesserButton"), QStringLiteral("+"),
                                QStringLiteral("Größer"), this)),
      SpeedButton2(toolButton(QStringLiteral("SpeedButton2"), QStringLiteral("100%"),
                              QStringLiteral("100 %"), this)),
      SpeedButton1(toolButton(QStringLiteral("SpeedButton1"), QStringLiteral("Seite"),
                              QStringLiteral("ganze Seite"), this)),
      SpeedButton3(toolButton(QStringLiteral("SpeedButton3"), QStringLiteral("Breite"),
                              QStringLiteral("Seitenbreite"), this)),
      DruckButton(toolButton(QStringLiteral("DruckButton"), QStringLiteral("Druck"),
                             QStringLiteral("Druck"), this)),
      btnPdf(toolButton(QStringLiteral("btnPdf"), QStringLiteral("PDF"),
                        QStringLiteral("als PDF-Datei speichern"), this)),
      btnEmail(toolButton(QStringLiteral("btnEmail"), QStringLiteral("eMail"),
                          QStringLiteral("als eMail senden"), this)),
      Label1(new QLabel(QStringLiteral("Kopien"), this)), Edit1(nullptr),
      UpDown1(new QSpinBox(this)), Anzeige(new QScrollArea(this)), SeitenStatus(new QLabel(this)),
      ZoomStatus(new QLabel(this)), dlgSave(new QFileDialog(this)),
      view_(new ReportPageView(Anzeige))
{
    setObjectName(QStringLiteral("DruckVorschauDlg"));
    setWindowTitle(QStringLiteral("Druckvorschau"));
    setWindowState(Qt::WindowMaximized);
    Label1->setObjectName(QStringLiteral("Label1"));
    UpDown1->setObjectName(QStringLiteral("UpDown1"));
    UpDown1->setRange(1, 999);
    UpDown1->setValue(1);
    // The spin box creates its own line edit, so it can only be fetched once UpDown1 exists.
    // Read-only stops typing, while the arrows still change the number of copies.
    Edit1 = UpDown1->findChild<QLineEdit*>();
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setReadOnly(true);
    Label1->setBuddy(UpDown1);
    Anzeige->setObjectName(QStringLiteral("Anzeige"));
    Anzeige->setBackgroundRole(QPalette::Base);
    Anzeige->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    // The scroll area takes ownership of the view and scrolls it whenever it is larger than the
    // viewport.
    Anzeige->setWidget(view_);
    // Without focus the scroll area does not take the arrow keys itself; keyPressEvent moves its
    // scroll bars instead.
    Anzeige->setFocusPolicy(Qt::NoFocus);
    SeitenStatus->setObjectName(QStringLiteral("SeitenStatus"));
    ZoomStatus->setObjectName(QStringLiteral("ZoomStatus"));
    ZoomStatus->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    dlgSave->setObjectName(QStringLiteral("dlgSave"));
    dlgSave->setAcceptMode(QFileDialog::AcceptSave);
    dlgSave->setOption(QFileDialog::DontUseNativeDialog);
    dlgSave->setDefaultSuffix(QStringLiteral("pdf"));
    dlgSave->setNameFilter(QStringLiteral("PDF-Dateien (*.pdf)"));
    for (QToolButton* button : {btnAnfang, btnZurueck, btnVor, btnEnde})
        button->setEnabled(false);

    auto* toolBar = new QWidget(this);
    toolBar->setObjectName(QStringLiteral("Panel1"));
    toolBar->setFixedHeight(27);
    auto* tools = new QHBoxLayout(toolBar);
    tools->setContentsMargins(2, 0, 2, 0);
    // The order of this list is the order on the tool bar. Adding a widget to the layout also
    // makes it a child of toolBar, although it was created with the dialog as parent.
    for (QWidget* widget : std::initializer_list<QWidget*>{
             EndeButton, btnAnfang, btnZurueck, btnVor, btnEnde, KleinerButton, GroesserButton,
             SpeedButton2, SpeedButton1, SpeedButton3, DruckButton, btnPdf, btnEmail, Label1,
             UpDown1})
        tools->addWidget(widget);
    tools->addStretch();
    auto* statusBar = new QWidget(this);
    statusBar->setObjectName(QStringLiteral("Panel2"));
    statusBar->setFixedHeight(25);
    auto* status = new QHBoxLayout(statusBar);
    status->setContentsMargins(4, 0, 4, 0);
    status->addWidget(SeitenStatus);
    status->addStretch();
    status->addWidget(ZoomStatus);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(toolBar);
    // The stretch factor gives all spare height to the page area; both bars keep their fixed
    // heights.
    layout->addWidget(Anzeige, 1);
    layout->addWidget(statusBar);

    connect(EndeButton, &QToolButton::clicked, this, &QDialog::reject);
    connect(btnAnfang, &QToolButton::clicked, this, QuyGuard([this] { SetCurrentPage(1); }));
    // The lambdas read page, zoom and step at the time of the click, so later setter calls take
    // effect. They may pass a target out of range, such as page 0, because SetCurrentPage and
    // SetZoom clamp it.
    connect(btnZurueck, &QToolButton::clicked, this,
            QuyGuard([this] { SetCurrentPage(currentPage_ - 1); }));
    connect(btnVor, &QToolButton::clicked, this,
            QuyGuard([this] { SetCurrentPage(currentPage_ + 1); }));
    connect(btnEnde, &QToolButton::clicked, this,
            QuyGuard([this] { SetCurrentPage(PageCount()); }));
    connect(KleinerButton, &QToolButton::clicked, this,
            QuyGuard([this] { SetZoom(zoom_ - zoomStep_); }));
    connect(GroesserButton, &QToolButton::clicked, this,
            QuyGuard([this] { SetZoom(zoom_ + zoomStep_); }));
    connect(SpeedButton2, &QToolButton::clicked, this, QuyGuard([this] { SetZoom(100); }));
    connect(SpeedButton1, &QToolButton::clicked, this, QuyGuard([this] { ZoomWholePage(); }));
    connect(SpeedButton3, &QToolButton::clicked, this, QuyGuard([this] { ZoomPageWidth(); }));
    connect(DruckButton, &QToolButton::clicked, this, QuyGuard([this] { DruckButtonClick(); }));
    connect(btnPdf, &QToolButton::clicked, this, QuyGuard([this] { SavePdf(); }));
    connect(btnEmail, &QToolButton::clicked, this, QuyGuard([this] { btnEmailClick(); }));
    UpdateStatus();
}

// No widget needs deleting by hand: they are all freed through their Qt parents, the view through
// Anzeige.
TDruckVorschauDlg::~TDruckVorschauDlg() = default;

// Copying the document replaces the page the view points at, so SetZoom must follow before control
// returns to the event loop. The zoom is kept; the page goes back to the first, or to 0 for an
// empty report.
void TDruckVorschauDlg::SetDocument(const ReportDocument& document)
{
    document_ = document;
    currentPage_ = document_.pages.isEmpty() ? 0 : 1;
    SetZoom(zoom_);
}

void TDruckVorschauDlg::SetCurrentPage(int page)
{
    // std::clamp needs a lower limit not above the upper one, so an empty report skips it and
    // stays on page 0.
    if (PageCount() > 0)
        currentPage_ = std::clamp(page, 1, PageCount());
    SetZoom(zoom_);
}

// The one place that gives the view its page and scale. Call it after any change of document_,
// currentPage_ or zoom_, even with the same zoom, as SetDocument and SetCurrentPage do.
void TDruckVorschauDlg::SetZoom(double zoom)
{
    zoom_ = std::clamp(zoom, kMinZoom, kMaxZoom);
    // Percent becomes pixels per millimetre through the screen's dpi: 100 % at 96 dpi gives 96 /
    // 25.4 = 3.78, and 50 % gives 1.89.
    const double pixelsPerMm = zoom_ / 100.0 * logicalDpiX() / 25.4;
    view_->setPage(currentPage_ > 0 ? &document_.pages.at(currentPage_ - 1) : nullptr, pixelsPerMm);
    UpdateStatus();
}

void TDruckVorschauDlg::SetCopies(int copies)
{
    UpDown1->setValue(copies);
}

// Derives all texts and button states from the current fields, so a repeated call does no harm. An
// empty report has page 0 of 0, which disables all four navigation buttons.
void TDruckVorschauDlg::UpdateStatus()
{
    SeitenStatus->setText(QStringLiteral("%1 %2 %3 %4")
                              .arg(QStringLiteral("Seite"))
                              .arg(currentPage_)
                              .arg(QStringLiteral("von"))
                              .arg(PageCount()));
    // Only the label is rounded; zoom_ keeps its fraction. After a fit at 71.27 the label says
    // 71%, and one step up of 10 leads to 81.27.
    ZoomStatus->setText(QString::number(qRound(zoom_)) + QLatin1Char('%'));
    btnAnfang->setEnabled(currentPage_ > 1);
    btnZurueck->setEnabled(currentPage_ > 1);
    btnVor->setEnabled(currentPage_ < PageCount());
    btnEnde->setEnabled(currentPage_ < PageCount());
    KleinerButton->setEnabled(zoom_ > kMinZoom);
    GroesserButton->setEnabled(zoom_ < kMaxZoom);
}

// Takes the smaller of the two ratios so that both sides fit. At 96 dpi an A4 page is 793.7 by
// 1122.5 pixels; a viewport of 1007 by 807 leaves 1000 by 800, the ratios are 1.26 and 0.713, and
// the zoom becomes about 71 %. SetZoom still clamps the result.
void TDruckVorschauDlg::ZoomWholePage()
{
    if (currentPage_ == 0)
        return;
    const QSizeF mm = document_.pages.at(currentPage_ - 1).size;
    const QSize room = Anzeige->viewport()->size() -
                       QSize(ReportPageView::kShadow + 2, ReportPageView::kShadow + 2);
    const double perMmAt100 = logicalDpiX() / 25.4;
    SetZoom(100.0 * std::min(room.width() / (mm.width() * perMmAt100),
                             room.height() / (mm.height() * perMmAt100)));
}

void TDruckVorschauDlg::ZoomPageWidth()
{
    if (currentPage_ == 0)
        return;
    const double mmWidth = document_.pages.at(currentPage_ - 1).size.width();
    // The width of the vertical scroll bar is taken off in advance, because a page fitted to the
    // width is usually taller than the viewport and brings the bar up. A viewport 1016 wide with a
    // bar of 16 leaves 1016 - 5 - 2 - 16 = 993.
    const int room = Anzeige->viewport()->width() - ReportPageView::kShadow - 2 -
                     Anzeige->verticalScrollBar()->sizeHint().width();
    SetZoom(100.0 * room / (mmWidth * logicalDpiX() / 25.4));
}

void TDruckVorschauDlg::showEvent(QShowEvent* event)
try {
    QDialog::showEvent(event);
    // A dialog that is shown again starts as not done, whatever the previous showing ended with.
    done_ = false;
    if (wholePageOnShow_) {
        // The request holds for one showing only, so a zoom the user picks later survives hiding
        // and showing again. The fit waits until here because it measures the viewport.
        wholePageOnShow_ = false;
        ZoomWholePage();
    }
    UpdateStatus();
} catch (...) {
    QuyShowCaught();
}

// Arrow keys scroll by one step; QScrollBar::setValue limits the value to its range, so the ends
// need no check. Keys not listed go on to QDialog.
void TDruckVorschauDlg::keyPressEvent(QKeyEvent* event)
try {
    QScrollBar* horizontal = Anzeige->horizontalScrollBar();
    QScrollBar* vertical = Anzeige->verticalScrollBar();
    switch (event->key()) {
    case Qt::Key_Escape:
        reject();
        return;
    case Qt::Key_Left:
        horizontal->setValue(horizontal->value() - horizontal->singleStep());
        return;
    case Qt::Key_Right:
        horizontal->setValue(horizontal->value() + horizontal->singleStep());
        return;
    case Qt::Key_Up:
        vertical->setValue(vertical->value() - vertical->singleStep());
        return;
    case Qt::Key_Down:
        vertical->setValue(vertical->value() + vertical->singleStep());
        return;
    default:
        QDialog::keyPressEvent(event);
    }
} catch (...) {
    QuyShowCaught();
}

// Starts with the whole report as range and lets the question narrow it. Cancelling returns before
// anything is printed and keeps the preview open.
void TDruckVorschauDlg::DruckButtonClick()
{
    int first = 1;
    int last = PageCount();
    if (seitenFrage_ && !ZymQueryPageRange(first, last))
        return;
    // Each copy is a print job of its own over the same range; the first job that returns false
    // ends the loop.
    for (int copy = 0; copy < UpDown1->value(); ++copy) {
        if (!reportPrinter().printJob(document_, first, last))
            break;
    }
    finishJob();
}

// Replaces an existing file. The caller gets false only after the user has seen the message, so it
// needs no message of its own.
bool TDruckVorschauDlg::WritePdf(const QString& fileName)
{
    QFile file(fileName);
    // The flush belongs to the check: QFile buffers its output, so a full disk may not show until
    // the buffer is written out.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(QuyReportPdf(document_)) < 0 || !file.flush()) {
        QuyFileNotOverwritableMsg(fileName);
        return false;
    }
    return true;
}

bool TDruckVorschauDlg::SavePdf()
{
    // The handler runs before the dialog opens and can preset its folder or file name.
    if (OnInitSaveDlg)
        OnInitSaveDlg(this, dlgSave);
    if (dlgSave->exec() != QDialog::Accepted || dlgSave->selectedFiles().isEmpty())
        return false;
    const QFileInfo chosen(dlgSave->selectedFiles().first());
    // Rebuilds the name so that it ends in .pdf whatever was typed: Bericht.txt becomes
    // Bericht.pdf, and Bericht.pdf stays as it is.
    const QString fileName = chosen.absolutePath() + QLatin1Char('/') + chosen.completeBaseName() +
                             QStringLiteral(".pdf");
    if (!WritePdf(fileName))
        return false;
    finishJob();
    return true;
}

// The event fills in the mail's fields through references; what it leaves alone stays empty, and
// the file name stays Druck. The PDF must be on disk before sending, since only its path is passed
// on.
void TDruckVorschauDlg::btnEmailClick()
{
    QString empfaenger;
    QString email;
    QString subject;
    QString text;
    QString dateiName = QStringLiteral("Druck");
    QObject* sender = sender_ ? sender_ : this;
    if (OnInitEMail)
        OnInitEMail(sender, empfaenger, email, subject, text, dateiName);
    // Any folder or extension in the handler's name is dropped: x/Rechnung.txt becomes
    // Rechnung.pdf in the attachment folder. No separator is added between folder and name.
    dateiName = QuyMailAttachmentFolder() + QFileInfo(dateiName).completeBaseName() +
                QStringLiteral(".pdf");
    if (!WritePdf(dateiName))
        return;
    // A mail that did not leave keeps the preview, and the print dialog behind it, open.
    const bool sent = OnSendEMail ? OnSendEMail(sender, empfaenger, email, subject, text, dateiName)
                                  : ZymMAPISendMail(empfaenger, email, subject, {dateiName}, text);
    if (!sent)
        return;
    done_ = true;
    accept();
}

void TDruckVorschauDlg::finishJob()
{
    done_ = true;
    UpdateStatus();
    accept();
}
