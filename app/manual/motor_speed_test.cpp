/*
 * Measures how fast one axis can run before it loses position, first without a ramp and then with
 * one. RunDiags builds a SpeedTest on the caller's variables; Run homes the axis, then RunPass
 * raises the speed step by step, moving away from the limit sensor, homing back and comparing
 * positions. An error beyond the tolerance, or a return that JudgeReturn finds no faster, ends the
 * pass, and 80 percent of the speed one step lower becomes the result. A run-time error stays in
 * error_, which the later steps check, and Finish restores the shared state and writes the
 * summary.
 */
#include "app/manual/motor_speed_test.h"

#include <cmath>
#include <string>

#include "app/config/error_handler.h"
#include "app/config/state.h"
#include "app/interp/state.h"
#include "app/link/command_channel.h"
#include "app/link/controller_startup.h"
#include "app/link/counter_reads.h"
#include "app/link/linear_move.h"
#include "app/link/speed_limits.h"
#include "app/link/state.h"
#include "app/link/step_conversion.h"
#include "app/mainwin/state.h"
#include "app/manual/diag_log.h"
#include "app/manual/diag_report.h"
#include "app/manual/state.h"
#include "app/vb/vb.h"
#include "platform/clock.h"
#include "platform/text_file.h"

namespace qv {

namespace {

constexpr int32_t kTopTestRate = 150000;
constexpr double kDay = 86400.0;

std::string Now() { return vb::FormatDateTime(GetClock().Now(), "mm/dd/yyyy hh:mm:ss"); }

// Seconds from `start` on the seconds-since-midnight clock, across midnight.
double SecondsSince(double start) {
    // From 86390 to 5 the difference is -86385, and adding a day gives 15 seconds.
    double d = GetClock().SecondsSinceMidnight() - start;
    if (d < 0) d += kDay;
    return d;
}

// A letter other than X or Y falls through to Z here and in Target, so callers must pass a valid
// axis.
float& Position(char axis) { return axis == 'X' ? gLink.mxpos : axis == 'Y' ? gLink.mypos : gLink.mzpos; }
float& Target(char axis) { return axis == 'X' ? gLink.XTarget : axis == 'Y' ? gLink.YTarget : gLink.ZTarget; }

// Every axis where it stands (in program coordinates), so that only the
// tested axis moves.
void TargetsAtPosition() {
    gLink.XTarget = gLink.XOffset + gLink.mxpos;
    gLink.YTarget = gLink.YOffset + gLink.mypos;
    gLink.ZTarget = gLink.ZOffset + gLink.mzpos;
    gLink.ATarget = gLink.AOffset + gLink.mapos;
}

// The "f" exchange of a fast approach: the unramped pass sends it twice with
// the card's 10 ms pauses, the ramped pass once with 5 ms.
void SendSpeedProfile(const std::string& command, int times, int pauseMs) {
    for (int i = 0; i < times; ++i) {
        DriverSend(command);
        SleepMs(pauseMs);
        DriverGet("", "F", false, true);
        SleepMs(pauseMs);
    }
}

std::string SpeedProfile(int32_t unramped, int32_t ramped, int32_t acceleration) {
    return "f" + std::to_string(unramped) + "," + std::to_string(ramped) + "," + std::to_string(acceleration);
}

bool Stopping() { return gMainWin.QuitRequested; }

// The fourth axis's step counter, read from the controller.
int32_t ReadACounter() {
    // The two controller kinds leave the A count in different arrays, so the index differs as well
    // as the read.
    if (!ControllerIsQB710()) {
        ReadCounters();
        return gLink.ISParam[5];
    }
    chkQB_Count("N");
    return gLink.ISParam2[4];
}

// One axis test. A run-time error (a log that cannot be written, a move whose
// target needs a zero divisor) is kept in error_ and ends the test.
class SpeedTest {
public:
    SpeedTest(char axis, int32_t& startSpeed, int32_t& speedChange, int32_t& acceleration, int16_t limitSide,
              int32_t& unrampedResult, float& tolerance, int32_t& rampedResult, int16_t& status)
        : axis_(axis), startSpeed_(startSpeed), speedChange_(speedChange), acceleration_(acceleration),
          limitSide_(limitSide), unrampedResult_(unrampedResult), tolerance_(tolerance),
          rampedResult_(rampedResult), status_(status) {}

    bool Run(float unrampedDistance, float rampedDistance);

private:
    void Log(const std::string& text) {
        // After the first error nothing more is written, so callers can log several lines in a row
        // and test failed() once.
        if (failed()) return;
        FileError e;
        if (!DiagLog(text, &e)) Fail(e.number != 0 ? static_cast<int16_t>(e.number) : 75);
    }
    void Fail(int16_t number) {
        // The first error is the one reported; later ones are consequences and must not replace
        // it.
        if (!failed()) error_ = number;
    }
    bool failed() const { return error_ != 0; }
    // Status 1 counts as a cut as well, since Home sets it when the special move mode has dropped
    // to 0.
    bool Cut() const { return failed() || status_ == 1 || gInterp.ProgramRunning == 0 || Stopping(); }

    // A test move. While the test runs the executor gives every move one
    // step on the fourth axis; what the A counter moved is then taken back,
    // so that a rotary table or spindle on A ends where it stood. A return
    // cut short by the limit sensor may end before its A step is made, so
    // the counter, not the command, says what to take back.
    void Move(int16_t& status);
    void Home(int pass, int32_t prevResult, int32_t speed);
    void FastApproach(int pass, int32_t prevResult, int32_t speed);
    void SlowReturn(int32_t prevResult, const std::string& prefix);
    void JudgeReturn(double duration, int32_t speed);
    void WaitForLimitQuery();
    // false: the test ends here (stopped, cut short or failed).
    bool RunPass(int pass, float distance, int32_t lastPassed[3]);
    void Finish(int32_t savedStartSpeed, double startClock);

    char axis_;
    // The reference members are the caller's own variables, so changes made during the test are
    // seen there at once.
    int32_t& startSpeed_;
    int32_t& speedChange_;
    int32_t& acceleration_;
    int16_t limitSide_;
    int32_t& unrampedResult_;
    // Its sign doubles as a signal: JudgeReturn makes it negative to fail the current step, and
    // RunPass turns it positive again.
    float& tolerance_;
    int32_t& rampedResult_;
    int16_t& status_;
    int16_t error_ = 0;
    int32_t aCounterAtStart_ = 0;
};

void SpeedTest::Move(int16_t& status) {
    ExecuteLinearMove(status);
    // The move's watch let the end in: the fourth axis is not moved back.
    if (Stopping()) return;
    // Measured against the count at the start of the test, so anything an earlier correction left
    // over is taken back too. A count 1 higher sends "m0,0,0,-1".
    const int32_t moved = ReadACounter() - aCounterAtStart_;
    if (moved == 0) return;
    DriverSend("m0,0,0," + std::to_string(-static_cast<int64_t>(moved)));
    DriverGet("", "M", false, true);
}

bool SpeedTest::Run(float unrampedDistance, float rampedDistance) {
    DiagTest& d = gManual.diag;
    d.DiagSpeed = 0;
    d.DiagDistance = 0;
    // An earlier unramped result below the start speed is used for homing: with a start speed of
    // 2000, a result of 1500 homes at 1500, while 0 or 2500 homes at 2000.
    d.DiagHomingSpeed = unrampedResult_ >= 1 && unrampedResult_ < startSpeed_ ? unrampedResult_ : startSpeed_;
    if (speedChange_ > 32767) speedChange_ = 32767;

    Log(" Starting Diagnostics at " + Now());
    const double startClock = GetClock().SecondsSinceMidnight();
    // RunPass raises startSpeed_ for the ramped pass, so Finish needs the caller's value to put
    // back.
    const int32_t savedStartSpeed = startSpeed_;

    JogOff();
    // The test moves run under the run flag; clearing it is how a stop reaches Cut and the loops
    // here.
    gInterp.ProgramRunning = -1;
    gInterp.GCode = 0;
    gManual.DiagSpeedTest = 1;
    DriverSend("X1");
    DriverGet("", "X", false, true);
    // This baseline has to be read before the first test move, because Move returns the fourth
    // axis to it.
    aCounterAtStart_ = ReadACounter();
    gManual.TopSpeedSeen = 0;
    d.DiagPrevTopSpeed = 0;
    // The homing return is compared with nothing before it: on the cards a
    // duration left from program start (0) would fail the first step.
    d.DiagPrevElapsed = 1000000;

    // DiagDistance is still 0, so this first homing skips the fast approach and consists of the
    // slow return alone.
    Home(0, d.DiagHomingSpeed, d.DiagHomingSpeed);
    if (!Cut()) {
        gManual.TopSpeedSeen = 0;
        d.DiagPrevTopSpeed = 0;
        int32_t lastPassed[3] = {};
        // A stop seen at the head of a step also returns true; the ramped pass then meets the same
        // check before it moves anything.
        if (RunPass(1, unrampedDistance, lastPassed)) RunPass(2, rampedDistance, lastPassed);
    }
    Finish(savedStartSpeed, startClock);
    return !failed();
}

bool SpeedTest::RunPass(int pass, float distance, int32_t lastPassed[3]) {
    DiagTest& d = gManual.diag;
    MachineParameterSet& p = gParams;
    d.DiagPrevElapsed = 1000000;
    d.DiagPrevTopSpeed = 0;
    d.DiagDistance = distance;
    // The limits are fixed before the loop, because the end of the unramped pass changes
    // startSpeed_. A speed change of 1000 lets the last step run at no more than 149000.
    const int32_t from = startSpeed_, to = kTopTestRate - speedChange_, step = speedChange_;
    // A speed change of 0 repeats the start speed until a step fails or the
    // operator stops the test.
    for (d.DiagSpeed = from; step >= 0 ? d.DiagSpeed <= to : d.DiagSpeed >= to; d.DiagSpeed += step) {
        if (failed()) return false;
        if (gInterp.ProgramRunning == 0 || Stopping()) return true;
        if (pass == 2 && !ControllerIsQB710()) DriverSend("n");
        PumpEvents();
        if (Stopping()) return true;
        // This reference is read afresh before the step; the position after the return is compared
        // with it.
        d.DiagStartPosition = GetAxisPosition(axis_, true);
        TargetsAtPosition();
        // The move goes against the limit side: side 1 and distance 2 give -2. Side 0 adds
        // nothing.
        Target(axis_) += d.DiagDistance * static_cast<float>(limitSide_ > 0 ? -1 : limitSide_ < 0 ? 1 : 0);
        // Moving away uses a speed two increments below the last one passed, but not below the
        // homing speed. With an increment of 1000 and homing at 2000, a passed 5000 gives 3000 and
        // a passed 3000 gives 2000.
        p.maxspeed = lastPassed[1] - 2 * speedChange_ > d.DiagHomingSpeed ? lastPassed[1] - 2 * speedChange_
                                                                          : d.DiagHomingSpeed;
        p.maxrampedspeed = p.maxspeed;
        // Only the ramped top speed rises with the ramped steps; maxspeed stays tied to the
        // unramped result.
        if (pass == 2 && lastPassed[2] - 2 * speedChange_ > p.maxrampedspeed)
            p.maxrampedspeed = lastPassed[2] - 2 * speedChange_;
        Log("\r\n Moving away from " + std::string(1, axis_) + " limit switch.\r\n Speed: " +
            vb::Str(p.maxrampedspeed) + " steps/sec");
        Log(" Speed Profile: " + SpeedProfile(p.maxspeed, p.maxrampedspeed, acceleration_));
        if (failed()) return false;
        Move(status_);
        Home(pass, unrampedResult_, d.DiagSpeed);
        if (Cut()) return false;

        // No refresh is needed, because Move has read the counters at the end of the return.
        const float moved = GetAxisPosition(axis_, false) - d.DiagStartPosition;
        // A tolerance made negative by JudgeReturn cannot be met by an absolute value, so such a
        // step fails even if the position is exact.
        if (std::fabs(moved) <= tolerance_) {
            Log(" Passed within " + vb::Format(moved, "#0.0000") + ", Tolerance is " + vb::PlainNumber(tolerance_));
            lastPassed[pass] = d.DiagSpeed;
            continue;
        }
        if (tolerance_ > 0) {
            Log(std::string(pass == 1 ? " " : "") + "Error of " + vb::Str(moved) + " exceeded tolerance of " +
                vb::PlainNumber(tolerance_));
        } else if (tolerance_ < 0) {
            // The sign has done its work and is restored, so that the next pass and the caller get
            // the tolerance back as a positive number.
            tolerance_ = -tolerance_;
        }
        // A failure at 10000 with an increment of 1000 gives 9000 * 0.8 = 7200.
        const int32_t result = static_cast<int32_t>(vb::RoundHalfEven((d.DiagSpeed - speedChange_) * 0.8));
        if (pass == 1) {
            // On the QB710 the unramped result is not allowed below 700, the same bound that
            // FastApproach and SlowReturn apply before they use it as a speed.
            unrampedResult_ = ControllerIsQB710() && result < 700 ? 700 : result;
            // This replaces the speed actually passed, so the ramped pass moves away relative to
            // the reduced result: 7200 and an increment of 1000 store 8200, which gives 6200 for
            // the move away.
            lastPassed[1] = unrampedResult_ + speedChange_;
            Log("---Completed Unramped Test---\r\n");
            // The ramped pass begins one increment above the unramped result.
            startSpeed_ = unrampedResult_ + speedChange_;
            d.DiagPrevTopSpeed = 0;
            gManual.TopSpeedSeen = 0;
        } else {
            rampedResult_ = result;
            Log("---Completed Ramped Test---\r\n");
        }
        return !failed();
    }
    // No step failed up to the top rate, so this pass leaves its result variable as the caller
    // supplied it.
    return true;
}

void SpeedTest::Home(int pass, int32_t prevResult, int32_t speed) {
    // The move away let the end in: no speed limits, no return.
    if (failed() || Stopping()) return;
    gInterp.GCode = 0;
    // The time covers the fast approach and the slow return together, which is the duration
    // JudgeReturn compares between steps.
    const double start = GetClock().SecondsSinceMidnight();
    DiagTest& d = gManual.diag;
    std::string prefix = "\r\n";
    // Steps at or below both the configured start speed and the previous result go back by the
    // slow return alone. An empty distance, as in the first homing, has nothing to approach.
    if (d.DiagDistance > 0 && (d.DiagSpeed > gParams.DiagStartSpeed || speed > prevResult)) {
        FastApproach(pass, prevResult, speed);
        prefix.clear();
    }
    if (failed() || Stopping()) return;
    SlowReturn(prevResult, prefix);
    if (failed()) return;
    const double duration = SecondsSince(start);
    Log(" Elapsed Time:  " + vb::PlainNumber(static_cast<float>(duration)) + " seconds");
    JudgeReturn(duration, speed);
    // Stored after the judgement, which still needs the duration of the step before.
    d.DiagPrevElapsed = static_cast<float>(duration);
    if (gMotion.SpecialMoveMode == 0) {
        status_ = 1;
        return;
    }
    WaitForLimitQuery();
    // The wait also ends when the mode drops to 0, so the mode is tested a second time.
    if (gMotion.SpecialMoveMode == 0) status_ = 1;
}

void SpeedTest::FastApproach(int pass, int32_t prevResult, int32_t speed) {
    MachineParameterSet& p = gParams;
    DiagTest& d = gManual.diag;
    std::string profile;
    if (pass == 1) {
        int32_t rate = speed;
        StepRateToDivisor(rate, gMotion.RampedDivisor, kCardStepClock);
        // Equal speeds leave no ramp, which is what makes this the unramped pass.
        p.maxspeed = p.maxrampedspeed = rate;
        profile = SpeedProfile(p.maxspeed, d.DiagSpeed, p.DiagAcceleration);
        SendSpeedProfile(profile, 2, 10);
    } else if (pass == 2) {
        int32_t rate = d.DiagSpeed;
        StepRateToDivisor(rate, gMotion.RampedDivisor, kCardStepClock);
        // The unramped result can only lower the speed the ramp starts from. The ramped top is
        // then set to the speed under test.
        if (prevResult >= 700 && prevResult < p.maxspeed) p.maxspeed = prevResult;
        p.maxrampedspeed = speed;
        profile = SpeedProfile(p.maxspeed, d.DiagSpeed, p.DiagAcceleration);
        SendSpeedProfile(profile, 1, 5);
        if (!ControllerIsQB710()) {
            DriverSend("n");
            DriverGet("", "N", false, true);
        }
    } else {
        p.maxspeed = p.maxrampedspeed = p.DiagStartSpeed;
        profile = SpeedProfile(p.maxspeed, d.DiagSpeed, p.DiagAcceleration);
    }
    const std::string letter(1, axis_);
    Log("\r\n Homing to " + letter + " limit sensor.\r\n Homing speed: " + vb::Str(p.maxrampedspeed) + " steps/sec");
    Log(" Speed Profile: " + profile);
    const float scale = p.UnitsFactor * p.MachiningScale;
    // Checked before the division below, so that a zero factor ends the test as an error instead
    // of giving an infinite target.
    if (scale == 0) return Fail(vb::kErrDivisionByZero);
    if (failed()) return;
    TargetsAtPosition();
    // The fast part aims 0.1 short of the way back: distance 2 with scale 1 on side 1 adds 1.9.
    // The slow return covers the rest and finds the sensor.
    Target(axis_) += (d.DiagDistance - 0.1f) / scale * static_cast<float>(limitSide_);
    Move(gMotion.DiagMoveStatus);
}

void SpeedTest::SlowReturn(int32_t prevResult, const std::string& prefix) {
    MachineParameterSet& p = gParams;
    if (p.MachiningScale == 0) return Fail(vb::kErrDivisionByZero);
    TargetsAtPosition();
    // The target is a far point on the limit side, 100 with both factors at 1, so that the sensor
    // is reached before the target ends the move.
    Target(axis_) = static_cast<float>(limitSide_) * 100.0f * p.UnitsFactor / p.MachiningScale;
    // With a start speed of 2000 and maxspeed 3000, a previous result of 1500 returns at 1500,
    // while 500 is under the bound of 700 and leaves 3000 in place. A result of 0, or of 2000 and
    // more, returns at 2000.
    if (prevResult > 0 && prevResult < p.DiagStartSpeed) {
        if (prevResult >= 700 && prevResult < p.maxspeed) p.maxspeed = p.maxrampedspeed = prevResult;
        else p.maxrampedspeed = p.maxspeed;
    } else {
        p.maxspeed = p.maxrampedspeed = p.DiagStartSpeed;
    }
    const std::string letter(1, axis_);
    Log(prefix + " Completing Homing to " + letter + " limit sensor.\r\n Homing speed: " + vb::Str(p.maxrampedspeed) +
        " steps/sec");
    if (failed()) return;
    Move(gMotion.DiagMoveStatus);
}

void SpeedTest::JudgeReturn(double duration, int32_t speed) {
    DiagTest& d = gManual.diag;
    // The QB710 is judged by the top speed it reports, other controllers by elapsed time. In both
    // cases a step that brought no gain is failed by turning the tolerance negative.
    if (ControllerIsQB710()) {
        const auto stepsPerUnit = vb::CLng(StepsPerUnit(axis_));
        const double top = static_cast<double>(gManual.TopSpeedSeen) * 10;
        Log(" Actual Top Speed: " + vb::Str(top) + " @ " +
            vb::PlainNumber(UnitsPerMinute(top, stepsPerUnit.ok() ? stepsPerUnit.value : 0)) + " IPM");
        // A top speed of 0 means none was seen and is not judged. The first step of a pass cannot
        // fail here, since the previous value was reset to 0.
        if (gManual.TopSpeedSeen > 0 && gManual.TopSpeedSeen <= d.DiagPrevTopSpeed && speed > gParams.DiagStartSpeed) {
            Log("Top speed is not faster than previous top speed.");
            tolerance_ = -tolerance_;
        }
        d.DiagPrevTopSpeed = gManual.TopSpeedSeen;
        gManual.TopSpeedSeen = 0;
        return;
    }
    // An equal time fails as well, because a faster step has to shorten the return. The first step
    // is compared with 1000000 and passes.
    if (duration >= d.DiagPrevElapsed) {
        Log("Elapsed time is not less than previous elapsed time.");
        tolerance_ = -tolerance_;
    }
    const float seconds = static_cast<float>(duration);
    // Distance 2 in 4 seconds is logged as 2 * 60 / 4 = 30.
    Log("Time in move: " + vb::Str(seconds) + " sec  @" +
        vb::Str(vb::Round(static_cast<double>(d.DiagDistance) * 60.0 / NonZero(seconds), 1)) + " IPM");
}

// The QB710 answers the limit query once the return has come to rest on the
// sensor. The wait also ends when the test is stopped, the link closes or the
// program is to end.
void SpeedTest::WaitForLimitQuery() {
    if (!ControllerIsQB710()) return;
    for (;;) {
        if (gLink.QB710InUse == 0 || gInterp.ProgramRunning == 0 || gMotion.SpecialMoveMode == 0 || Stopping())
            return;
        QueryLimitStatus("/");
        const std::string& r = gLink.CommandResponse;
        // No reply or a bare "/" ends the wait, as does "/" followed by a digit from 0 to 8; after
        // another reply the query is sent again.
        if (r.empty() || r == "/") return;
        if (r.size() >= 2 && r[0] == '/' && r[1] >= '0' && r[1] <= '8') return;
    }
}

void SpeedTest::Finish(int32_t savedStartSpeed, double startClock) {
    // The shared state is restored before the error branch, so a failed test does not leave the
    // run flag or the test flag set.
    startSpeed_ = savedStartSpeed;
    gInterp.ProgramRunning = 0;
    gManual.DiagSpeedTest = 0;
    if (failed()) {
        status_ = 1;
        ErrorHandler(error_, "rundiags ( )", vb::ErrorDescription(error_));
        return;
    }
    // Whole seconds are split for the log: 3725 becomes 01:02:05.
    const auto elapsed = static_cast<int64_t>(std::floor(SecondsSince(startClock)));
    Log("Diagnostics completed at " + Now() + "\r\nElapsed time is " + vb::Format(elapsed / 3600, "00") + ":" +
        vb::Format(elapsed / 60 % 60, "00") + ":" + vb::Format(elapsed % 60, "00"));
    Log(AxisSummaryText(axis_, unrampedResult_, rampedResult_));
    Log(ResultsTableText());
    // The closing log lines can fail themselves, so the error is tested once more after them.
    if (failed()) {
        status_ = 1;
        ErrorHandler(error_, "rundiags ( )", vb::ErrorDescription(error_));
    }
}

}  // namespace

float GetAxisPosition(char axis, bool refresh) {
    // The letters are checked here because Position would answer for Z on an unknown one.
    if (axis != 'X' && axis != 'Y' && axis != 'Z') return 0;
    if (refresh && ControllerIsQB710()) chkQB_Count("N");
    // Rounding to four decimals keeps float noise out of the comparison with the tolerance.
    return static_cast<float>(vb::Round(Position(axis), 4));
}

// Returns false only for a run-time error, which Finish has already reported. A test ended by the
// operator or by status 1 returns true, so the caller has to look at status and the results as
// well.
bool RunDiags(char axis, int32_t& startSpeed, int32_t& speedChange, int32_t& acceleration, float unrampedDistance,
              float rampedDistance, int16_t limitSide, int32_t& unrampedResult, float& tolerance,
              int32_t& rampedResult, int16_t& status) {
    SpeedTest test(axis, startSpeed, speedChange, acceleration, limitSide, unrampedResult, tolerance, rampedResult,
                   status);
    return test.Run(unrampedDistance, rampedDistance);
}

}  // namespace qv
