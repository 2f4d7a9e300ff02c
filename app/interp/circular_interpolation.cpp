#include "app/interp/circular_interpolation.h"

#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/config/error_handler.h"
#include "app/config/state.h"
#include "app/display/state.h"
#include "app/interp/arc_center.h"
#include "app/interp/state.h"
#include "app/link/arc_path.h"
#include "app/link/arc_plane.h"
#include "app/link/arc_segment.h"
#include "app/link/controller_arc.h"
#include "app/link/counter_load.h"
#include "app/link/linear_move.h"
#include "app/link/run_control.h"
#include "app/link/speed_limits.h"
#include "app/link/state.h"
#include "app/link/step_conversion.h"
#include "app/mainwin/state.h"
#include "app/screen.h"
#include "app/vb/vb.h"
#include "platform/clock.h"

namespace qv {

namespace {

constexpr float kPi = 3.1415927f;
constexpr float kTwoPi = 6.2831855f;

// What differs between the three planes.
struct PlaneRules {
    ArcPlane plane;
    const char* procName;
    const char* warningHead;
    const char* offsetWords;
    bool radiusCheckAlways;   // XY checks only while "Check Synta&x" is ticked
    bool yesNoCancel;         // the radius warning's buttons; XY: OK/Cancel
    bool warningTimeCounts;   // the warning's time is the operator's waiting time
    bool pumpInG75Loop;
    bool pumpInG74Loop;
    bool mirroredQuadrantSigns;
};

constexpr PlaneRules kXY{ArcPlane::XY,
                         "CircleXY ( )",
                         "Warning:  Arc Start Point, End Point or Center Point may be incorrect.  ",
                         "Check the I and J parameters as well as the G74/G75 mode.",
                         false,
                         false,
                         true,
                         true,
                         false,
                         false};
constexpr PlaneRules kXZ{ArcPlane::XZ,
                         "CircleXZ ( )",
                         "Warning: Arc Start Point, End Point or Center Point may be incorrect.  ",
                         "Check the I and K parameters as well as the G74/G75 mode.",
                         true,
                         true,
                         false,
                         false,
                         true,
                         false};
constexpr PlaneRules kYZ{ArcPlane::YZ,
                         "CircleYZ ( )",
                         "Warning: Arc Start Point, End Point or Center Point may be incorrect.  ",
                         "Check the J and K parameters as well as the G74/G75 mode.",
                         true,
                         true,
                         false,
                         false,
                         true,
                         true};

// The arc ends without moving the tool: the block's words go back to its
// start point, so that the program's idea of the position stays where the
// tool is and the next block starts from there.
void KeepWordsAtStart() {
    gInterp.XParam = gInterp.LastXParam;
    gInterp.YParam = gInterp.LastYParam;
    gInterp.ZParam = gInterp.LastZParam;
    gInterp.AParam = gInterp.LastAParam;
}

// A value of the arc that cannot be computed is a run-time error of the plane
// routine: it is reported and the run ends before anything moves.
void Fail(const PlaneRules& rules, int error) {
    KeepWordsAtStart();
    if (!ErrorHandler(static_cast<int16_t>(error), rules.procName, vb::ErrorDescription(error))) return;
    StopRun();
}

// A message box; its time is added to the operator's waiting time when asked.
int Ask(const std::string& text, int style, const std::string& title, bool timeCounts) {
    Clock& clock = GetClock();
    const double opened = clock.MonotonicSeconds();
    const int answer = MsgBox(text, style, title);
    if (timeCounts) gInterp.WaitForUserTime += static_cast<float>(clock.MonotonicSeconds() - opened);
    return answer;
}

float RoundTo5(double value) { return static_cast<float>(vb::Round(value, 5)); }

float Distance(float a0, float b0, float a1, float b1) {
    const double da = a0 - a1, db = b0 - b1;
    return static_cast<float>(std::sqrt(da * da + db * db));
}

enum class Outcome { GoOn, Return };

// R mode: the centre of the short arc (R > 0) or the long one (R < 0), as
// offsets from the start; without a centre the operator may have a straight
// cut instead.
Outcome CentreFromRadius(float a0, float b0, float a1, float b1, float& p, float& q) {
    float c1a = 0, c1b = 0, c2a = 0, c2b = 0;
    int16_t count = 0;
    GetCenterPoints(a0, b0, a1, b1, std::fabs(gInterp.RParam), c1a, c1b, c2a, c2b, count);
    if (gMainWin.QuitRequested) return Outcome::Return;
    if (count == 1 || count == 2) {
        const bool longArc = count == 2 && gInterp.RParam < 0;
        p = RoundTo5((longArc ? c2a : c1a) - a0);
        q = RoundTo5((longArc ? c2b : c1b) - b0);
        return Outcome::GoOn;
    }
    const std::string question = std::string("The R (Radius) parameter specified is too small.") + "\r\n\r\n" +
                                 "Would you like to continue by substituting a straight line for the circle ?";
    if (Ask(question, vbYesNo + vbExclamation, kSystemMessage, true) == vbYes) return Outcome::GoOn;
    StopRun();
    KeepWordsAtStart();
    return Outcome::Return;
}

// The arc's centre, radius and angles. G74 angles run from the b direction
// toward a within one quadrant; G75 angles from +a toward +b.
struct ArcGeometry {
    bool quadrant = false;
    float ca = 0, cb = 0, radius = 0, theta0 = 0, theta1 = 0;
    float signP = 1, signQ = 1;
    bool ok = true;
};

void QuadrantGeometry(const PlaneRules& rules, float a0, float b0, float a1, float b1, float& p, float& q,
                      ArcGeometry& g) {
    g.quadrant = true;
    p = NonZero(std::fabs(p));
    q = NonZero(std::fabs(q));
    if (rules.mirroredQuadrantSigns) {
        if (b1 > b0) p = -p;
        if (a1 < a0) q = -q;
        if (gInterp.GCode == 2) p = -p, q = -q;
    } else {
        if (b1 < b0) p = -p;
        if (a1 > a0) q = -q;
        if (gInterp.GCode == 3) p = -p, q = -q;
    }
    g.ca = a0 + p;
    g.cb = b0 + q;
    const float slope0 = std::fabs(a0 - g.ca) / NonZero(std::fabs(b0 - g.cb));
    const float slope1 = std::fabs(a1 - g.ca) / NonZero(std::fabs(b1 - g.cb));
    g.ok = std::isfinite(slope0) && std::isfinite(slope1);
    g.theta0 = static_cast<float>(std::atan(static_cast<double>(slope0)));
    g.theta1 = static_cast<float>(std::atan(static_cast<double>(slope1)));
    g.radius = static_cast<float>(std::sqrt(static_cast<double>(q) * q + static_cast<double>(p) * p));
    g.signP = p > 0 ? 1.0f : -1.0f;
    g.signQ = q > 0 ? 1.0f : -1.0f;
}

// The start and end lie on different circles about the centre: the operator
// decides. False when the arc is not to be cut.
bool RadiusWarningAccepted(const PlaneRules& rules, float r0, float r1) {
    const std::string crlf = "\r\n";
    const std::string text = rules.warningHead + std::string(rules.offsetWords) + crlf + crlf +
                             "Center Distance from Start Point = " + vb::Str(r0) + crlf +
                             "Center Distance from End Point = " + vb::Str(r1) + crlf + crlf +
                             (rules.yesNoCancel ? "Do you want to continue ?"
                                                : "Press <OK> to continue or <Cancel> to quit.");
    const int style = rules.yesNoCancel ? vbYesNoCancel + vbQuestion : vbOKCancel + vbExclamation;
    const int answer = Ask(text, style, "Circular Move", rules.warningTimeCounts);
    if (answer == (rules.yesNoCancel ? vbYes : vbOK)) return true;
    // No: this block is left out and the run goes on; anything else ends it.
    if (!(rules.yesNoCancel && answer == vbNo)) gInterp.ProgramRunning = 0;
    KeepWordsAtStart();
    return false;
}

Outcome SignedGeometry(const PlaneRules& rules, float a0, float b0, float a1, float b1, float p, float q,
                       ArcGeometry& g) {
    g.ca = a0 + p;
    g.cb = b0 + q;
    if (!std::isfinite(g.ca) || !std::isfinite(g.cb)) {
        g.ok = false;
        return Outcome::GoOn;
    }
    if (rules.radiusCheckAlways || gDisplay.mnuRunCheckSyntax != 0) {
        const float r0 = RoundTo5(Distance(a0, b0, g.ca, g.cb));
        const float r1 = RoundTo5(Distance(a1, b1, g.ca, g.cb));
        if (!std::isfinite(r0) || !std::isfinite(r1)) {
            g.ok = false;
            return Outcome::GoOn;
        }
        if (InchToUnits(0.0001f, gParams.Units) < std::fabs(r0 - r1) && !RadiusWarningAccepted(rules, r0, r1))
            return Outcome::Return;
    }
    ArcRadiusAndAngles(a0, b0, a1, b1, g.ca, g.cb, g.radius, g.theta0, g.theta1);
    const float halfTurn = gInterp.GCode == 2 ? kPi : -kPi;
    if (p > 0) g.theta0 += halfTurn;
    if (g.ca - a1 > 0) g.theta1 += halfTurn;
    if (gInterp.GCode == 3 && g.theta1 <= g.theta0) g.theta1 += kTwoPi;
    if (gInterp.GCode == 2 && g.theta1 >= g.theta0) g.theta1 -= kTwoPi;
    return Outcome::GoOn;
}

// Every chord point lies within the centre's distance plus the radius: when
// that is a number, so is each of them.
bool Computable(const ArcGeometry& g) {
    if (!g.ok) return false;
    for (const float v : {g.ca, g.cb, g.radius, g.theta0, g.theta1})
        if (!std::isfinite(v)) return false;
    return std::isfinite(std::fabs(g.ca) + g.radius) && std::isfinite(std::fabs(g.cb) + g.radius);
}

void ChordPoint(const ArcGeometry& g, float theta, float& a, float& b) {
    const double r = g.radius, t = theta;
    if (g.quadrant) {
        a = static_cast<float>(g.ca - r * std::sin(t) * g.signP);
        b = static_cast<float>(g.cb - r * std::cos(t) * g.signQ);
    } else {
        a = static_cast<float>(g.ca + r * std::cos(t));
        b = static_cast<float>(g.cb + r * std::sin(t));
    }
}

// A full circle has this many chords.
double ChordAngle() {
    const int32_t n = gParams.ChordsPerCircle;
    return n >= 4 && n <= 7200 ? static_cast<double>(kTwoPi) / n : static_cast<double>(kPi) / 180;
}

// The machine position (program coordinates less the offsets) of a point
// given along the plane's axes, in steps (motor order).
bool PointSteps(const PlaneAxes& axes, float a, float b, float third, StepPoint& point) {
    float at[3] = {};  // X, Y, Z
    at[static_cast<int>(axes.a)] = a;
    at[static_cast<int>(axes.b)] = b;
    at[static_cast<int>(axes.third)] = third;
    const LinkState& l = gLink;
    const PositionSteps steps =
        StepsOfPosition(at[0] - l.XOffset, at[1] - l.YOffset, at[2] - l.ZOffset, gInterp.LastAParam - l.AOffset);
    if (!steps.ok()) return false;
    point = {steps.x, steps.z, steps.y, steps.a};
    return true;
}

// The path the block takes on the machine, for a retract back along it:
// none when a point of it has no step position (its moves fail as well).
std::shared_ptr<const ArcPath> PathOf(const PlaneRules& rules, const ArcGeometry& g,
                                      const std::vector<std::pair<float, float>>& chords, bool boardArc) {
    const PlaneAxes axes = AxesOf(rules.plane);
    const float third = LastWordOf(axes.third);
    auto path = std::make_shared<ArcPath>();
    path->Plane = rules.plane;
    path->GCode = gInterp.GCode;
    path->BoardArc = boardArc;
    StepPoint point;
    if (!PointSteps(axes, g.ca, g.cb, third, path->Centre)) return nullptr;
    if (!PointSteps(axes, LastWordOf(axes.a), LastWordOf(axes.b), third, point)) return nullptr;
    path->Points.push_back(point);
    for (const auto& [a, b] : chords) {
        if (!PointSteps(axes, a, b, third, point)) return nullptr;
        path->Points.push_back(point);
    }
    if (!PointSteps(axes, WordOf(axes.a), WordOf(axes.b), third, point)) return nullptr;
    path->Points.push_back(point);
    path->ArcEnd = path->Points.size() - 1;
    if (!PointSteps(axes, WordOf(axes.a), WordOf(axes.b), WordOf(axes.third), point)) return nullptr;
    path->Points.push_back(point);
    return path;
}

// While the block is cut, its moves are noted with its path.
struct CuttingArc {
    explicit CuttingArc(std::shared_ptr<const ArcPath> path) {
        gLink.ArcBeingCut = path;
        gLink.LastArc = std::move(path);
    }
    ~CuttingArc() { gLink.ArcBeingCut = nullptr; }
    CuttingArc(const CuttingArc&) = delete;
    CuttingArc& operator=(const CuttingArc&) = delete;
};

void CutArc(const PlaneRules& rules) {
    gLink.LastArc = nullptr;
    const PlaneAxes axes = AxesOf(rules.plane);
    const float a0 = LastWordOf(axes.a), b0 = LastWordOf(axes.b);
    const float a1 = WordOf(axes.a), b1 = WordOf(axes.b);
    float& p = FirstOffsetWord(rules.plane);
    float& q = SecondOffsetWord(rules.plane);

    if (gInterp.RParam != 0 && CentreFromRadius(a0, b0, a1, b1, p, q) == Outcome::Return) return;

    // The controller cuts the arc itself when both axes step alike, unless
    // chords are asked for or the moves are contoured.
    int16_t boardArc = StepsPerUnitOf(axes.a) == StepsPerUnitOf(axes.b) && gParams.UseChords == 0 ? -1 : 0;
    if (gLink.ContinuousContour) boardArc = 0;

    ArcGeometry g;
    const bool quadrantMode = gInterp.ArcCenterMode == 0;
    if (quadrantMode) {
        QuadrantGeometry(rules, a0, b0, a1, b1, p, q, g);
    } else if (SignedGeometry(rules, a0, b0, a1, b1, p, q, g) == Outcome::Return) {
        return;
    }
    if (!Computable(g)) return Fail(rules, vb::kErrOverflow);

    // The arc is cut at the start point's height on the third axis (and the
    // A axis stays): no chord may take them elsewhere.
    TargetOf(axes.third) = LastWordOf(axes.third);
    gLink.ATarget = gInterp.LastAParam;

    std::vector<std::pair<float, float>> chords;
    const float sweep = g.theta1 - g.theta0;
    if (sweep != 0) {
        const float step = static_cast<float>((sweep > 0 ? 1 : -1) * ChordAngle());
        for (float theta = g.theta0; step > 0 ? theta <= g.theta1 : theta >= g.theta1; theta += step) {
            float a = 0, b = 0;
            ChordPoint(g, theta, a, b);
            chords.emplace_back(a, b);
        }
    }
    const bool machine = gDisplay.MachineMode == 1;
    const CuttingArc cutting(machine ? PathOf(rules, g, chords, boardArc != 0) : nullptr);

    int16_t& status = gMotion.DiagMoveStatus;
    const bool pump = quadrantMode ? rules.pumpInG74Loop : rules.pumpInG75Loop;
    int chordsCut = 0;
    for (const auto& [a, b] : chords) {
        TargetOf(axes.a) = a;
        TargetOf(axes.b) = b;
        RunArcSegment(boardArc, status);
        if (pump && ++chordsCut % 8 == 0) PumpEvents();
        if (!RunInProgress() || gMotion.MoveStop != 0 || gMainWin.QuitRequested) return;
    }

    if (!RunInProgress() || gMotion.MoveStop != 0) return;
    TargetOf(axes.a) = a1;
    TargetOf(axes.b) = b1;
    RunArcSegment(boardArc, status);
    if (!RunInProgress() || gMotion.MoveStop != 0) return;

    if (machine && boardArc) {
        const ArcCut cut = CutArcOnController(rules.plane);
        if (cut.error != 0) return Fail(rules, cut.error);
        if (cut.end == ArcCutEnd::Return || !RunInProgress()) return;
    }

    TargetOf(axes.a) = a1;
    TargetOf(axes.b) = b1;
    TargetOf(axes.third) = WordOf(axes.third);
    RunMoveStep(status);
}

}  // namespace

void CircleXY() { CutArc(kXY); }
void CircleXZ() { CutArc(kXZ); }
void CircleYZ() { CutArc(kYZ); }

void CircularMove() {
    switch (gInterp.Plane) {
        case 1: CircleXY(); break;
        case 2: CircleXZ(); break;
        case 3: CircleYZ(); break;
        default: break;
    }
    gInterp.IParam = 0;
    gInterp.JParam = 0;
    gInterp.KParam = 0;
    gInterp.RParam = 0;
}

}  // namespace qv
