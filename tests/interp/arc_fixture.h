#pragma once
// An arc block ready to run on the arc machine (arc_machine.h) with four
// chords to the circle. The tests set the start point (the previous block's
// words), the end point and the centre words, then call CircularMove as the
// decoder does.
#include <sstream>
#include <string>
#include <vector>

#include "app/interp/circular_interpolation.h"
#include "app/link/state.h"
#include "sim/card_sim.h"
#include "sim/qb710_machine.h"
#include "tests/interp/arc_machine.h"
#include "tests/interp/interp_fixture.h"
#include "tests/support/installed.h"

namespace qv::test {

// An arc block in the plane 1 (XY), 2 (XZ) or 3 (YZ), G02 (2) or G03 (3),
// from (a0, b0) to (a1, b1) with the centre offsets p, q; the plane's third
// axis stands at `third` before and after.
inline void SetArcBlock(int16_t plane, int16_t g, float a0, float b0, float a1, float b1, float p, float q,
                        float third = 0) {
    gInterp.GCode = g;
    gInterp.Plane = plane;
    float* last[3] = {&gInterp.LastXParam, &gInterp.LastYParam, &gInterp.LastZParam};
    float* word[3] = {&gInterp.XParam, &gInterp.YParam, &gInterp.ZParam};
    float* offset[3] = {&gInterp.IParam, &gInterp.JParam, &gInterp.KParam};
    const int a = plane == 3 ? 1 : 0, b = plane == 1 ? 1 : 2, c = 3 - a - b;
    *last[a] = a0;
    *last[b] = b0;
    *last[c] = third;
    *word[a] = a1;
    *word[b] = b1;
    *word[c] = third;
    *offset[a] = p;
    *offset[b] = q;
}

// The end point of one drawn chord.
struct PlotPoint {
    double x = 0, y = 0;
};

class ArcTest : public InterpTest {
protected:
    ArcTest() { UseArcMachine(4); }

    // G02 (2) or G03 (3) in the XY plane from (x0, y0) to (x1, y1).
    void ArcXY(int16_t g, float x0, float y0, float x1, float y1) {
        gInterp.GCode = g;
        gInterp.Plane = 1;
        gInterp.LastXParam = x0;
        gInterp.LastYParam = y0;
        gInterp.XParam = x1;
        gInterp.YParam = y1;
    }

    void Arc(int16_t plane, int16_t g, float a0, float b0, float a1, float b1, float p, float q, float third = 0) {
        SetArcBlock(plane, g, a0, b0, a1, b1, p, q, third);
    }

    std::vector<PlotPoint> DrawnPoints() const {
        std::vector<PlotPoint> out;
        for (const auto& line : screen_.canvas.CallsOf("Line")) {
            std::istringstream in(line);
            std::string verb;
            double x0, y0, x, y;
            in >> verb >> x0 >> y0 >> x >> y;
            out.push_back({x, y});
        }
        return out;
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

// The same on a machine with an older motion card, which moves at once:
// in machine mode with "use chords" every chord is one "m" move.
class ArcOnCard : public ArcTest {
protected:
    ArcOnCard() {
        gParams.ControllerType = "KORVELD";
        gDisplay.MachineMode = 1;
        gDisplay.GraphicsMode = 0;
        gParams.UseChords = -1;
    }

    // The tool stands at (x, y, z), and so does the program's idea of it.
    void StartAt(float x, float y, float z) {
        start_[0] = static_cast<int64_t>(x * 2000);
        start_[1] = static_cast<int64_t>(y * 2000);
        start_[2] = static_cast<int64_t>(z * 2000);
        card.SetCounter(sim::kX, static_cast<int32_t>(start_[0]));
        card.SetCounter(sim::kY, static_cast<int32_t>(start_[1]));
        card.SetCounter(sim::kZ, static_cast<int32_t>(start_[2]));
        gLink.mxpos = gLink.XTarget = x;
        gLink.mypos = gLink.YTarget = y;
        gLink.mzpos = gLink.ZTarget = z;
    }

    // Where each "m" move took the tool, "x y z" in units.
    std::vector<std::string> Visited() const {
        std::vector<std::string> out;
        int64_t x = start_[0], y = start_[1], z = start_[2];
        for (const auto& c : card.Commands()) {
            if (c.empty() || c[0] != 'm') continue;
            int64_t dx = 0, dz = 0, dy = 0;
            char comma;
            std::istringstream in(c.substr(1));
            in >> dx >> comma >> dz >> comma >> dy;
            x += dx;
            y += dy;
            z += dz;
            out.push_back(CanvasNumber(x / 2000.0) + " " + CanvasNumber(y / 2000.0) + " " + CanvasNumber(z / 2000.0));
        }
        return out;
    }

    sim::CardSim card;
    Installed<DeviceChannel> installed{gDevices.deviceChannel, card};

private:
    int64_t start_[3] = {};
};

}  // namespace qv::test
