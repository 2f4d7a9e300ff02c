#pragma once
// The pictures the work area draws for itself: the tool seen from above
// (stretched to the tool's diameter), the origin marker and the tracking
// marker (both at their own size).
#include <QImage>

namespace qv {

QImage ToolTopPicture();
QImage OriginMarkerPicture();
QImage TrackingMarkerPicture();

}  // namespace qv
