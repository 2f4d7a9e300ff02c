/*
 * Keeps a canvas the size of its widget and copies it to the screen when a timer tick finds it
 * changed. Drawing on the canvas therefore only marks it, and paintEvent does the copying. Mouse
 * positions go the other way, from widget pixels through the canvas's scale to the handlers.
 */
#include "app/display/ui/picture_box_widget.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <cmath>

namespace qv {

namespace {

// Held buttons add up: left and right together give 3.
int16_t VbButtons(Qt::MouseButtons buttons) {
    int16_t b = 0;
    if (buttons & Qt::LeftButton) b |= 1;
    if (buttons & Qt::RightButton) b |= 2;
    if (buttons & Qt::MiddleButton) b |= 4;
    return b;
}

}  // namespace

PictureBoxWidget::PictureBoxWidget(QColor back, QWidget* parent)
    : QWidget(parent), canvas_(1, 1, back) {
    // Qt does not clear the background first, so paintEvent has to cover the whole widget.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    // One look per frame of the screen.
    const QScreen* screen = QWidget::screen();
    // A missing screen or a rate of 1 or less counts as 60 per second, which makes the interval 17
    // ms.
    const double rate = screen && screen->refreshRate() > 1 ? screen->refreshRate() : 60.0;
    frameTimer_.setInterval(static_cast<int>(std::lround(1000.0 / rate)));
    connect(&frameTimer_, &QTimer::timeout, this, [this] { ShowChanges(); });
    frameTimer_.start();
}

void PictureBoxWidget::ShowChanges() {
    // The handler runs first, so what it draws is shown by this same tick.
    if (frame_) frame_();
    if (canvas_.TakeChanged()) update();
}

void PictureBoxWidget::paintEvent(QPaintEvent*) {
    QPainter p(this);
    canvas_.PaintOn(p);
}

void PictureBoxWidget::resizeEvent(QResizeEvent*) { canvas_.Resize(width(), height()); }

void PictureBoxWidget::Forward(const MouseHandler& handler, int16_t button, const QPointF& at) {
    const UserScale& s = canvas_.Mapping();
    if (!handler || !s.Usable()) return;
    const double x = s.ToWorldX(at.x()), y = s.ToWorldY(at.y());
    if (std::isfinite(x) && std::isfinite(y)) handler(button, static_cast<float>(x), static_cast<float>(y));
}

void PictureBoxWidget::mousePressEvent(QMouseEvent* e) { Forward(down_, VbButtons(e->button()), e->position()); }
// A move passes all the buttons held, 0 if none; press and release pass the one that changed.
void PictureBoxWidget::mouseMoveEvent(QMouseEvent* e) { Forward(move_, VbButtons(e->buttons()), e->position()); }
void PictureBoxWidget::mouseReleaseEvent(QMouseEvent* e) { Forward(up_, VbButtons(e->button()), e->position()); }

}  // namespace qv
