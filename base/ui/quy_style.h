#pragma once

#include <QProxyStyle>

// The program's style: the desktop's own, except that the standard icons Qt draws from its own
// PNG images are read as PNG. Qt's image reader asks every image-format plugin (JPEG, GIF, ICO,
// SVG, …) about each such file first, so the first menu bar, tool bar or MDI window of a start
// would load all of them and their libraries.
class QuyStyle : public QProxyStyle
{
public:
    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;
};
