#include "app/display/ui/marker_pictures.h"

#include <QPainter>

namespace qv {

namespace {

QImage Transparent(int size) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

}  // namespace

QImage ToolTopPicture() {
    // A ring the size of the cut with a cross at the tool's centre, seen
    // through: the path under it stays visible.
    QImage image = Transparent(64);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(40, 40, 40), 3));
    p.setBrush(QColor(160, 160, 160, 90));
    p.drawEllipse(QRectF(2, 2, 60, 60));
    p.setPen(QPen(QColor(40, 40, 40), 2));
    p.drawLine(QPointF(32, 20), QPointF(32, 44));
    p.drawLine(QPointF(20, 32), QPointF(44, 32));
    return image;
}

QImage OriginMarkerPicture() {
    // Quarters in black and white around a cross: the usual sign of a zero point.
    QImage image = Transparent(15);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r(1.5, 1.5, 12, 12);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(r);
    p.setBrush(Qt::black);
    p.drawPie(r, 0 * 16, 90 * 16);
    p.drawPie(r, 180 * 16, 90 * 16);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(r);
    return image;
}

QImage TrackingMarkerPicture() {
    QImage image = Transparent(15);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(255, 0, 0), 2));
    p.drawEllipse(QRectF(2, 2, 11, 11));
    p.drawPoint(QPointF(7.5, 7.5));
    return image;
}

}  // namespace qv
