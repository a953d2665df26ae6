#include "base/ui/quy_style.h"

#include <QImage>
#include <QStyleFactory>
#include <gtest/gtest.h>
#include <memory>

// The icons the program's style reads itself are those of the desktop style, size by size and
// pixel by pixel; the others come from the desktop style unchanged.
TEST(QuyStyleTest, StandardIconsAreTheDesktopStylesOwn)
{
    const std::unique_ptr<QStyle> desktop(QStyleFactory::create(QStringLiteral("Fusion")));
    QuyStyle style;
    for (const QStyle::StandardPixmap icon :
         {QStyle::SP_ToolBarHorizontalExtensionButton, QStyle::SP_TitleBarMaxButton,
          QStyle::SP_TitleBarMenuButton, QStyle::SP_TitleBarCloseButton}) {
        const QIcon expected = desktop->standardIcon(icon);
        const QIcon read = style.standardIcon(icon);
        ASSERT_FALSE(expected.isNull()) << icon;
        ASSERT_EQ(read.availableSizes(), expected.availableSizes()) << icon;
        for (const QSize& size : expected.availableSizes())
            EXPECT_EQ(read.pixmap(size).toImage(), expected.pixmap(size).toImage())
                << icon << " " << size.width();
    }
}
