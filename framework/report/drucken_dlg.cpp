/*
 * Asks for the first and last page before a print and refuses to close with OK until the range is
 * valid. ZymQueryPageRange fills the fields, runs the dialog and reads them back; the check sits
 * in done(), which QDialog's accept and reject both go through. The stacked widget's current page
 * decides whether a check is made and which title the window carries.
 */
#include "framework/report/drucken_dlg.h"

#include "base/message_sink.h"
#include "base/text/string_numbers.h"
#include "base/ui/qt_edge.h"

#include <QApplication>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

QLineEdit* pageEdit(const QString& name, QWidget* parent)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setMaxLength(10);
    return edit;
}

} // namespace

// GroupBox1 is declared before the two edits in the header and so is ready as their parent. The
// pages start without a parent and get one when they are added to Box.
TDruckenDlg::TDruckenDlg(QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      Box(new QStackedWidget(this)), pageDrucken(new QWidget), pageStatus(new QWidget),
      GroupBox1(new QGroupBox(QStringLiteral("Seiten"), pageDrucken)),
      VonSeite(pageEdit(QStringLiteral("VonSeite"), GroupBox1)),
      BisSeite(pageEdit(QStringLiteral("BisSeite"), GroupBox1)),
      OKBtn(new QPushButton(QStringLiteral("OK"), pageDrucken)),
      CancelBtn(new QPushButton(QStringLiteral("Abbrechen"), pageDrucken)),
      StatusLabel(new QLabel(pageStatus))
{
    setObjectName(QStringLiteral("DruckenDlg"));
    QFont bold = font();
    bold.setBold(true);
    setFont(bold);
    Box->setObjectName(QStringLiteral("Box"));
    // The object names of the two pages are visible to the user: FormActivate uses them as the
    // window title.
    pageDrucken->setObjectName(QStringLiteral("Drucken"));
    pageStatus->setObjectName(QStringLiteral("Status"));
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    StatusLabel->setObjectName(QStringLiteral("StatusLabel"));
    StatusLabel->setAlignment(Qt::AlignCenter);
    OKBtn->setDefault(true);

    auto* fields = new QFormLayout(GroupBox1);
    auto* von = new QLabel(QStringLiteral("&Von:"), GroupBox1);
    auto* bis = new QLabel(QStringLiteral("&Bis:"), GroupBox1);
    von->setBuddy(VonSeite);
    bis->setBuddy(BisSeite);
    fields->addRow(von, VonSeite);
    fields->addRow(bis, BisSeite);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OKBtn);
    buttons->addWidget(CancelBtn);
    auto* printLayout = new QVBoxLayout(pageDrucken);
    printLayout->addWidget(GroupBox1);
    printLayout->addLayout(buttons);
    auto* statusLayout = new QVBoxLayout(pageStatus);
    statusLayout->addWidget(StatusLabel);
    // The order matters: FormCloseQuery and ZymQueryPageRange both address the range page as index
    // 0.
    Box->addWidget(pageDrucken);
    Box->addWidget(pageStatus);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Box);

    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
}

void TDruckenDlg::showEvent(QShowEvent* event)
try {
    QDialog::showEvent(event);
    FormActivate();
} catch (...) {
    QuyShowCaught();
}

// Runs on every show, so the page must be chosen before exec() for the title to match.
void TDruckenDlg::FormActivate()
{
    setWindowTitle(Box->currentWidget()->objectName());
}

// Only the range page is checked; the status page may always close. An empty or non-numeric field
// counts as 0 and fails the lower limit. With maxSeite_ 12, 3 to 5 passes, while 5 to 3 and 3 to
// 13 do not.
bool TDruckenDlg::FormCloseQuery() const
{
    if (Box->currentIndex() != 0)
        return true;
    const int from = QuyStrToIntDef(VonSeite->text().trimmed(), 0);
    const int to = QuyStrToIntDef(BisSeite->text().trimmed(), 0);
    return from >= 1 && from <= to && to <= maxSeite_;
}

// Catches every way of accepting, the Enter key included. A refused range beeps and leaves the
// dialog open with the input intact; Cancel passes unchecked.
void TDruckenDlg::done(int result)
{
    if (result == QDialog::Accepted && !FormCloseQuery()) {
        messageSink().beep();
        return;
    }
    QDialog::done(result);
}

// On entry last is both the proposed end and the highest page allowed, so callers pass the last
// page of the report. On Cancel both arguments keep their values.
bool ZymQueryPageRange(int& first, int& last)
{
    if (first == last)
        return true;
    TDruckenDlg dialog(QApplication::activeWindow());
    dialog.Box->setCurrentIndex(0);
    dialog.SetMaxSeite(last);
    dialog.VonSeite->setText(QString::number(first));
    dialog.BisSeite->setText(QString::number(last));
    if (dialog.exec() != QDialog::Accepted)
        return false;
    first = QuyStrToIntDef(dialog.VonSeite->text().trimmed(), first);
    last = QuyStrToIntDef(dialog.BisSeite->text().trimmed(), last);
    return true;
}
