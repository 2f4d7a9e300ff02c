// The splash picture's title shows whole in whatever "Sans" this system has.
#include <QFontMetricsF>

#include <gtest/gtest.h>

#include "app/ui/drawn_pictures.h"

namespace qv {
namespace {

TEST(SplashPicture, TheTitleFitsItsBox) {
    for (const auto& [width, height] : {std::pair{480, 270}, std::pair{240, 135}, std::pair{960, 540}}) {
        const QFont font = SplashTitleFont(width, height);
        const QRectF box = SplashTitleBox(width, height);
        EXPECT_LE(QFontMetricsF(font).horizontalAdvance(kSplashTitle), box.width()) << width;
        EXPECT_LE(QFontMetricsF(font).height(), box.height()) << width;
        EXPECT_LE(font.pixelSize(), height / 6) << width;  // never larger than drawn
    }
}

}  // namespace
}  // namespace qv
