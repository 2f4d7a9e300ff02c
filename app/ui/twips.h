#pragma once
// Window layouts given in twips: 15 twips make a pixel at 96 dpi.
#include <QWidget>

namespace qv {

inline constexpr int kTwipsPerPixel = 15;
inline int Px(int twips) { return twips / kTwipsPerPixel; }
inline int Twips(int pixels) { return pixels * kTwipsPerPixel; }

// Left, top, width and height in twips.
inline void PlaceTwips(QWidget* w, int left, int top, int width, int height) {
    w->setGeometry(Px(left), Px(top), Px(width), Px(height));
}

}  // namespace qv
