#pragma once
// An arc block ready to run: 2000 steps per unit on X, Y and Z, inch, G75,
// four chords to the circle, a program running in graphic mode. The tests
// set the start point (the previous block's words), the end point and the
// centre words, then call CircularMove as the decoder does.
#include <sstream>
#include <string>
#include <vector>

#include "app/interp/circular_interpolation.h"
#include "app/link/state.h"
#include "tests/interp/interp_fixture.h"
#include "tests/link/axis_scale.h"

namespace qv::test {

struct Point {
    double a = 0, b = 0;
    bool operator==(const Point&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const Point& p) { return out << "(" << p.a << ", " << p.b << ")"; }

class ArcTest : public InterpTest {
protected:
    ArcTest() {
        Use2000StepsPerUnit(10);
        gParams.Units = "i";
        gParams.maxspeed = 2000;
        gParams.maxrampedspeed = 20000;
        gParams.MaxStepRate = 40000;
        gParams.ChordsPerCircle = 4;
        gDisplay.MachineMode = 0;
        gDisplay.GraphicsMode = 1;
        gInterp.ProgramRunning = -1;
        gInterp.ArcCenterMode = 1;
        gInterp.FeedRate = 1;
    }

    // G02 (2) or G03 (3) in the XY plane from (x0, y0) to (x1, y1).
    void ArcXY(int16_t g, float x0, float y0, float x1, float y1) {
        gInterp.GCode = g;
        gInterp.Plane = 1;
        gInterp.LastXParam = x0;
        gInterp.LastYParam = y0;
        gInterp.XParam = x1;
        gInterp.YParam = y1;
    }

    // The end points of the drawn chords, as the drawing prints them.
    std::vector<std::string> Drawn() const {
        std::vector<std::string> out;
        for (const auto& line : screen_.canvas.CallsOf("Line")) {
            std::istringstream in(line);
            std::string verb, x0, y0, x1, y1;
            in >> verb >> x0 >> y0 >> x1 >> y1;
            out.push_back(x1 + " " + y1);
        }
        return out;
    }
};

}  // namespace qv::test
