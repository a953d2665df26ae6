#pragma once

#include "framework/report/druck_vorschau_dlg.h"
#include "framework/report/report_document.h"

#include <QApplication>
#include <QStringList>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace vt::test {

// Runs the print, takes the pages the preview window shows and closes it.
inline QList<ReportPage> capturePreview(const std::function<void()>& print)
{
    QList<ReportPage> shown;
    QTimer::singleShot(0, [&] {
        auto* window = qobject_cast<TDruckVorschauDlg*>(QApplication::activeModalWidget());
        ASSERT_NE(window, nullptr);
        shown = window->Document().pages;
        window->reject();
    });
    print();
    return shown;
}

// The texts of a page in the order they were printed.
inline QStringList pageTexts(const ReportPage& page)
{
    QStringList texts;
    for (const ReportOp& op : page.ops) {
        if (const auto* text = std::get_if<ReportTextOp>(&op))
            texts << text->text;
    }
    return texts;
}

// The filled (shaded) cell rectangles of a page.
inline int shadedCells(const ReportPage& page)
{
    int count = 0;
    for (const ReportOp& op : page.ops) {
        if (const auto* rect = std::get_if<ReportRectOp>(&op))
            count += rect->brush.style == ReportBrushStyle::Solid;
    }
    return count;
}

} // namespace vt::test
