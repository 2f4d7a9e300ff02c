/*
 * Fits text and boxes to each other, by shrinking a font or by enlarging a widget or window.
 */
#include "app/ui/text_fit.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QWidget>

#include <algorithm>

namespace qv {

QFont FontFitting(QFont font, const QString& text, double width) {
    // A font sized in points reports -1 here, so its resolved pixel size is taken as the start.
    if (font.pixelSize() <= 0) font.setPixelSize(QFontInfo(font).pixelSize());
    // At 6 pixels the shrinking stops, even if the text is still too wide.
    while (font.pixelSize() > 6 && QFontMetricsF(font).horizontalAdvance(text) > width)
        font.setPixelSize(font.pixelSize() - 1);
    return font;
}

void WidenToText(QWidget* widget) {
    const int wanted = widget->sizeHint().width();
    if (wanted > widget->width()) widget->resize(wanted, widget->height());
}

void GrowToHoldChildren(QWidget* window, int margin) {
    int right = window->width(), bottom = window->height();
    for (const QWidget* child : window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (child->isHidden() || child->x() < 0 || child->y() < 0) continue;
        // QRect::right() is left + width - 1: a child at 10, 90 wide, gives 99, and with margin 8
        // the window needs 108.
        right = std::max(right, child->geometry().right() + 1 + margin);
        bottom = std::max(bottom, child->geometry().bottom() + 1 + margin);
    }
    if (right != window->width() || bottom != window->height()) window->setFixedSize(right, bottom);
}

}  // namespace qv
