#pragma once
// Controls sized from their text in their own font: the layout's boxes were
// drawn for one system's fonts, and another system's may be wider. A box is
// only ever widened (its left edge stays), never shrunk below the layout.
#include <QFont>
#include <QString>

class QWidget;

namespace qv {

// `font` at the largest pixel size, at most its own, at which `text` fits
// in `width` pixels.
QFont FontFitting(QFont font, const QString& text, double width);
// Widens `widget` to its size hint (its text in its font, with whatever a
// check box or button adds around it) where its box is narrower.
void WidenToText(QWidget* widget);
// Grows a window of fixed size so that each visible child ends at least
// `margin` pixels inside its right and bottom edges.
void GrowToHoldChildren(QWidget* window, int margin);

}  // namespace qv
