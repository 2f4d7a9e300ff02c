#pragma once
// An arc as the controllers cut it: from the current point, about a centre
// given as an offset (c1, c2) from it, to an end given as an offset (e1, e2),
// in the plane of two motors, the first horizontal and the second vertical.
// Direction 1 is clockwise in that picture (the G02 sense), -1
// counter-clockwise; an end angle equal to the start angle is a whole turn.
namespace qv::sim {

class ArcPath {
public:
    ArcPath() = default;
    ArcPath(double c1, double c2, double e1, double e2, int dir);

    // The offset from the start point at fraction `frac` of the way; the end
    // offset itself from 1 on.
    void At(double frac, double& d1, double& d2) const;
    // Length along the arc, in steps.
    double Length() const;

private:
    double c1_ = 0, c2_ = 0, e1_ = 0, e2_ = 0;
    double radius_ = 0, angle0_ = 0, sweep_ = 0;
};

}  // namespace qv::sim
