#pragma once

#include "framework/gridprint/list_report.h"

#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>
#include <vector>

// Holds a list report for forms that print through it, with room for a cell event and a data
// event; the reference is dropped when the report goes. It stores only; nothing runs the events.
class TZymPrintGridHelper : public QObject
{
    Q_OBJECT

public:
    explicit TZymPrintGridHelper(QObject* owner = nullptr) : QObject(owner) {}

    TQuyListReport* Report() const { return report_; }
    void SetReport(TQuyListReport* report) { report_ = report; }

    // A cell of the table about to print (row, column, text in/out).
    std::function<void(int row, int column, QString& text)> OnBeforePrintCell;
    std::function<void(QObject* sender)> OnDataEvent;
    std::vector<std::unique_ptr<QObject>>& Objects() { return objects_; }

private:
    QPointer<TQuyListReport> report_;
    std::vector<std::unique_ptr<QObject>> objects_;
};
