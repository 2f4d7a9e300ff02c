#pragma once
// The QB710 board's machine: four motor counters (X, Z, Y, A), moves and arcs
// executed over time at the commanded rate, the contour buffer, limit
// switches, inputs, outputs, the safety shield, the pendant and registers.
// Commands arrive upper-cased, as the link sends them.
//
// Each motor has a physical position beside its counter: "L" loads the
// counter and leaves the motor where it stands, so the limit switches stay
// where the machine has them. A switch of a travel window is closed while the
// motor stands on or beyond its bound and opens again once the motor is back
// inside.
#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <string>

#include "sim/arc_path.h"
#include "sim/probe_part.h"

namespace qv::sim {

enum Motor { kX = 0, kZ = 1, kY = 2, kA = 3 };

class Qb710Machine {
public:
    struct Reply {
        std::string payload;       // response text, command letter first
        bool paramError = false;   // answered with the parameter-error mark
        int newBaudIndex = -1;     // "~n": the rate switch to apply after the acknowledge
    };

    Reply Execute(const std::string& command, double now);
    // Moves the machine on to `now`.
    void Advance(double now);

    int32_t Counter(int motor) const { return counter_[motor]; }
    // Puts the motor at a counter value (the motor moves with it).
    void SetCounter(int motor, int32_t value) { counter_[motor] = value; }
    // Where the motor physically stands, in steps from where its counter was
    // first 0.
    int64_t Position(int motor) const { return counter_[motor] + offset_[motor]; }
    // A move is under way (also while it is held).
    bool Moving() const { return current_.has_value() || !queue_.empty(); }
    // The motion is held: by "{" until "}", by the hold input or by an open
    // shield. The counters stand still and the speed field reads 0.
    bool Held() const { return paused_ || holdInput_ || shieldOpen_; }
    // The speed field of the counter reply: rate / 10 while the motors turn.
    int32_t Speed() const;
    int32_t Rate() const { return rate_; }

    // Limit switch bit k (0 = X minus .. 7 = A plus), closed by hand.
    void SetLimitSwitch(int bit, bool closed);
    // Travel window of a motor in physical steps: moving out across a bound
    // stops all motion there and closes that side's switch; moving back
    // inside opens it.
    void SetTravel(int motor, int32_t min, int32_t max);
    // Inputs 1..8: active sets status bit n + 7.
    void SetInput(int n, bool active);
    // An open shield holds the motion and answers "[0" (and "$1": an input
    // is active).
    void SetShieldOpen(bool open, double now = 0);
    void SetPendantKey(bool pressed) { pendantKey_ = pressed; }
    // The hold input (register 50 bit 0) holds the motion; the pause input
    // (register 52 bit 0) asks for the pause dialog. Either makes "$" answer
    // "$1", as a pendant key does.
    void SetHoldInput(bool active, double now = 0);
    void SetPauseInput(bool active) { pauseInput_ = active; }
    // A stall: once `motor` reaches `count` the counters freeze where they
    // are, short of the target, with no switch closed. The board then still
    // reports its speed when `reportsSpeed`, else 0.
    void StallAt(int motor, int32_t count, bool reportsSpeed);
    // A motor that loses steps at speed: a move that drives it faster than
    // `pullIn` steps a second from a standing start (at or below the board's
    // unramped limit, the first field of "F"), or that ramps it up from an
    // unramped limit above `pullIn` or to more than `pullOut`, leaves the
    // motor `lost` steps short of what its counter shows.
    void SetStepLoss(int motor, int32_t pullIn, int32_t pullOut, int32_t lost);
    void SetRegister(int number, int32_t value) { registers_[number] = value; }
    int32_t Register(int number) const;
    int Output(int n) const { return n >= 1 && n <= 8 ? outputs_[n] : 0; }
    bool ContourOpen() const { return contourOpen_; }
    std::string Version() const { return "QB710 Simulator 1.00"; }

    // A part on the table and the probe that finds it (none: the probe's
    // input is whatever SetInput made it). The probe's status bit reads 1
    // while it is open and 0 while it touches, as the board wires it.
    void SetProbePart(const ProbePart& part) { probe_ = part; }
    void ClearProbePart() { probe_.reset(); }
    const std::optional<ProbePart>& Probe() const { return probe_; }
    // Whether the probe touches the part where the motors stand now.
    bool ProbeTouching() const;

    int32_t StatusWord() const;

private:
    struct Segment {
        bool arc = false;
        int32_t delta[4] = {};
        // Arc in the plane of motors m1, m2: centre and end offsets, direction
        // (1 clockwise, -1 counter-clockwise).
        int m1 = 0, m2 = 2;
        double c1 = 0, c2 = 0, e1 = 0, e2 = 0;
        int dir = 1;
        int32_t rate = 0;
    };
    struct Running {
        Segment seg;
        int32_t start[4];
        double startTime;
        double duration;
        ArcPath path;
    };

    void Start(const Segment& seg, double now);
    // The steps a move at `rate` costs the motors that lose them.
    void LoseSteps(const Segment& seg);
    // Bookkeeping of the motion clock after the held state changed.
    void Hold(bool wasHeld, double now);
    double MotionTime(double now) const;
    void CheckStall();
    void PositionAt(const Running& r, double frac, int32_t* out) const;
    bool CheckTravel();
    void StopAll();
    // Switches closed by hand and by the travel windows.
    int32_t Limits() const;

    int32_t counter_[4] = {};
    // Physical position = counter + offset; "L" changes the offset.
    int64_t offset_[4] = {};
    std::optional<Running> current_;
    std::deque<Segment> queue_;
    bool contourOpen_ = false;
    std::deque<Segment> buffered_;
    int32_t rate_ = 1000;
    int32_t limits_ = 0;  // closed by hand
    int32_t inputs_ = 0;
    bool shieldOpen_ = false;
    bool pendantKey_ = false;
    bool paused_ = false;       // "{" .. "}"
    bool holdInput_ = false;
    bool pauseInput_ = false;
    double heldSince_ = 0;
    double heldTotal_ = 0;
    struct Stall {
        int motor;
        int32_t count;
        bool reportsSpeed;
    };
    std::optional<Stall> stallAt_;
    bool stalled_ = false;
    int outputs_[9] = {};
    std::map<int, int32_t> registers_;
    std::optional<std::pair<int32_t, int32_t>> travel_[4];
    struct StepLoss {
        int32_t pullIn, pullOut, lost;
    };
    std::optional<StepLoss> stepLoss_[4];
    // The highest rate the board starts a move at without a ramp ("F").
    int32_t unrampedLimit_ = INT32_MAX;
    int planeM1_ = 0, planeM2_ = 2;
    std::optional<ProbePart> probe_;
};

}  // namespace qv::sim
