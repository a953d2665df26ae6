#pragma once

#include <QList>
#include <QString>

class QToolButton;
class QWidget;

// The editor's edits with buttons at their right, in one row.
namespace confeditor {

QToolButton* EditButton(const QString& objectName, const QString& text, const QString& hint);
QWidget* EditWithButtons(QWidget* edit, const QList<QWidget*>& buttons);

} // namespace confeditor
