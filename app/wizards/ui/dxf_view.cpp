/*
 * Paints the entities of a borrowed DxfDrawing in white on black. ToDevice is the one mapping from
 * drawing to screen, and paintEvent derives its scale for radii from it, so curves and straight
 * lines stay aligned under resizing and zoom. Each paint of a drawing notes its redraw count,
 * which RedrawPending compares with the current one to tell whether the picture is stale.
 */
#include "app/wizards/ui/dxf_view.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "app/vb/vb.h"
#include "app/wizards/dxf/dxf_arcs.h"
#include "app/wizards/dxf/dxf_drawing.h"

namespace qv {

DxfView::DxfView(QWidget* parent) : QWidget(parent) {
    setObjectName("DXFReader1");
    setMinimumSize(320, 240);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::black);
    setPalette(p);
}

void DxfView::SetDrawing(const DxfDrawing* drawing) {
    drawing_ = drawing;
    update();
}

bool DxfView::RedrawPending() const { return drawing_ && drawing_->redraws != paintedRedraws_; }

QPointF DxfView::ToDevice(double x, double y) const {
    if (!drawing_) return {};
    const DxfDrawing& d = *drawing_;
    // The floor avoids a division by zero when the extents have no width, as with a single
    // vertical line; the height gets the same.
    const double w = std::max(1e-9, static_cast<double>(d.maxx) - d.minx);
    const double h = std::max(1e-9, static_cast<double>(d.maxy) - d.miny);
    // The extents fill the view less a margin, the same scale both ways.
    const double scale = std::min((width() - 20) / w, (height() - 20) / h) * d.zoom;
    const double cx = (static_cast<double>(d.minx) + d.maxx) / 2, cy = (static_cast<double>(d.miny) + d.maxy) / 2;
    // Y is subtracted because device Y grows downwards. In a 320 by 240 view with extents 0 to 10
    // by 0 to 5 and zoom 1, scale is min(300 / 10, 220 / 5) = 30, and (0, 0) lands at (160 - 150,
    // 120 + 75) = (10, 195).
    return {width() / 2.0 + (x - cx) * scale, height() / 2.0 - (y - cy) * scale};
}

void DxfView::paintEvent(QPaintEvent*) {
    if (!drawing_) return;
    paintedRedraws_ = drawing_->redraws;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::white, 0));
    const QPointF origin = ToDevice(0, 0), unit = ToDevice(1, 0);
    // The view's offsets cancel out in the difference, leaving pixels per drawing unit.
    const double scale = unit.x() - origin.x();
    for (const DxfEntity& e : drawing_->Entities()) {
        const std::string type = vb::UCase(e.EntityType);
        if (type == "LINE") {
            painter.drawLine(ToDevice(e.x0, e.Y0), ToDevice(e.x1, e.y1));
        } else if (type == "POLYLINE" || type == "LWPOLYLINE") {
            if (e.Vertexes.empty()) continue;
            const std::vector<DxfVertex>& v = e.Vertexes;
            QPainterPath path(ToDevice(v[0].x0, v[0].Y0));
            // Each segment as it is cut: straight, or the arc of its bulge.
            auto segment = [&](const DxfVertex& from, const DxfVertex& to) {
                const BulgeArc arc = ArcOfBulge(from.x0, from.Y0, to.x0, to.Y0, from.g42);
                if (!arc.isArc) {
                    path.lineTo(ToDevice(to.x0, to.Y0));
                    return;
                }
                const QPointF c = ToDevice(arc.cx, arc.cy);
                const double r = arc.r * scale;
                const double sweep = SweepDegrees(arc.fromDegrees, arc.toDegrees);
                // Qt counts positive sweeps counterclockwise. A clockwise arc therefore starts at
                // toDegrees and sweeps backwards: between 0 and 90 degrees it starts at 90 and
                // runs to 0, so the path goes on from the vertex it has reached.
                const double start = arc.counterClockwise ? arc.fromDegrees : arc.toDegrees;
                path.arcTo(QRectF(c.x() - r, c.y() - r, 2 * r, 2 * r), start, arc.counterClockwise ? sweep : -sweep);
            };
            for (size_t i = 1; i < v.size(); ++i) segment(v[i - 1], v[i]);
            // The closing segment takes its bulge from the last vertex, as the others take theirs
            // from the vertex they start at.
            if (IsClosedPolyline(e)) segment(v.back(), v.front());
            painter.drawPath(path);
        } else if ((type == "CIRCLE" || type == "ARC") && e.g40 > 0) {
            const QPointF c = ToDevice(e.x0, e.Y0);
            const double r = e.g40 * scale;
            const QRectF box(c.x() - r, c.y() - r, 2 * r, 2 * r);
            if (type == "CIRCLE") {
                painter.drawEllipse(box);
            } else {
                const double sweep = SweepDegrees(e.g50, e.g51);
                // drawArc takes sixteenths of a degree, so 90 degrees becomes 1440.
                painter.drawArc(box, static_cast<int>(std::lround(e.g50 * 16)), static_cast<int>(std::lround(sweep * 16)));
            }
        } else if (type == "POINT") {
            const QPointF p = ToDevice(e.x0, e.Y0);
            painter.drawLine(p - QPointF(2, 0), p + QPointF(2, 0));
            painter.drawLine(p - QPointF(0, 2), p + QPointF(0, 2));
        }
    }
}

}  // namespace qv
