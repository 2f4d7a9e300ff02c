#pragma once
// Shows a QtCanvas: its drawing with the image controls and the band over it.
// The screen sees the drawing at the display's pace: a frame timer looks
// whether anything changed and asks for one repaint, however many moves were
// drawn meanwhile. Mouse events go to the handlers set here, in world units.
#include <QWidget>
#include <QTimer>
#include <cstdint>
#include <functional>

#include "app/display/ui/qt_canvas.h"

namespace qv {

class PictureBoxWidget : public QWidget {
public:
    explicit PictureBoxWidget(QColor back = Qt::white, QWidget* parent = nullptr);

    QtCanvas& canvas() { return canvas_; }
    // Button as VB numbers it (1 left, 2 right, 4 middle), then X, Y.
    using MouseHandler = std::function<void(int16_t button, float x, float y)>;
    void onMouseDown(MouseHandler h) { down_ = std::move(h); }
    void onMouseMove(MouseHandler h) { move_ = std::move(h); }
    void onMouseUp(MouseHandler h) { up_ = std::move(h); }
    // Called on each frame tick, before the repaint is decided.
    void onFrame(std::function<void()> h) { frame_ = std::move(h); }
    // Repaints now if anything changed (what the frame timer does).
    void ShowChanges();
    // Gives the picture the widget's size at once, also while the widget is
    // hidden (its resize event waits until it is shown).
    void SyncSize() { canvas_.Resize(width(), height()); }

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseMoveEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;

private:
    void Forward(const MouseHandler& handler, int16_t button, const QPointF& at);

    QtCanvas canvas_;
    QTimer frameTimer_;
    MouseHandler down_, move_, up_;
    std::function<void()> frame_;
};

}  // namespace qv
