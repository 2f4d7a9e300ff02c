#pragma once
// The drawing of a DxfDrawing: its lines, polylines, arcs, circles and
// points, fitted to its extents and magnified by its zoom, Y upwards.
#include <QWidget>

namespace qv {

class DxfDrawing;

class DxfView : public QWidget {
public:
    explicit DxfView(QWidget* parent = nullptr);
    void SetDrawing(const DxfDrawing* drawing);
    // The drawing asked for a redraw since the view last painted.
    bool RedrawPending() const;
    // Device point of a drawing point, as painted now.
    QPointF ToDevice(double x, double y) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const DxfDrawing* drawing_ = nullptr;
    int paintedRedraws_ = -1;
};

}  // namespace qv
