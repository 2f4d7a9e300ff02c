/*
 * Reduces an arc to a radius, a start angle and a signed sweep when it is built, and works out
 * points and length from these.
 */
#include "sim/arc_path.h"

#include <cmath>

namespace qv::sim {

namespace {
constexpr double kPi = 3.14159265358979323846;
}

ArcPath::ArcPath(double c1, double c2, double e1, double e2, int dir) : c1_(c1), c2_(c2), e1_(e1), e2_(e2) {
    radius_ = std::hypot(c1, c2);
    // The start point is the origin, so it lies at (-c1, -c2) from the centre.
    angle0_ = std::atan2(-c2, -c1);
    double sweep = std::atan2(e2 - c2, e1 - c1) - angle0_;
    if (dir < 0) {
        while (sweep <= 1e-12) sweep += 2 * kPi;
    } else {
        while (sweep >= -1e-12) sweep -= 2 * kPi;
    }
    sweep_ = sweep;
}

void ArcPath::At(double frac, double& d1, double& d2) const {
    // The given end is returned as it is, free of rounding.
    if (frac >= 1) {
        d1 = e1_;
        d2 = e2_;
        return;
    }
    const double a = angle0_ + sweep_ * frac;
    d1 = c1_ + radius_ * std::cos(a);
    d2 = c2_ + radius_ * std::sin(a);
}

double ArcPath::Length() const { return std::fabs(sweep_) * radius_; }

}  // namespace qv::sim
