#pragma once

#include <QDialog>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;

// The page-range question before a print: a page "Drucken" with the first and last page and a
// page "Status" for a running print. OK closes only on a range within 1 .. MaxSeite.
class TDruckenDlg : public QDialog
{
    Q_OBJECT
public:
    explicit TDruckenDlg(QWidget* parent = nullptr);

    int MaxSeite() const { return maxSeite_; }
    void SetMaxSeite(int page) { maxSeite_ = page; }

    QStackedWidget* Box;
    QWidget* pageDrucken;
    QWidget* pageStatus;
    QGroupBox* GroupBox1;
    QLineEdit* VonSeite;
    QLineEdit* BisSeite;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;
    QLabel* StatusLabel;

    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormActivate();
    bool FormCloseQuery() const;

    int maxSeite_ = 1;
};

// Asks for a page range when first and last differ; true with the chosen range on OK. A field
// that is no number keeps its value.
bool ZymQueryPageRange(int& first, int& last);
