#include "app/display/work_area_colors.h"

#include <cmath>

#include "app/vb/vb.h"

namespace qv {

int32_t DepthColor(float z, float height) {
    const double depth = std::fabs(static_cast<double>(z));
    const double through = std::fabs(static_cast<double>(height));
    // Through the material first: a blank of no height never divides.
    int shade = 128;
    if (!(static_cast<double>(z) <= -through)) {
        const double s = vb::RoundHalfEven(128 * depth / through);
        shade = std::isfinite(s) && s < 128 ? static_cast<int>(s) : 128;
    }
    return RGB(64, 255 - shade, 128);
}

}  // namespace qv
