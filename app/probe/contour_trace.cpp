#include "app/probe/contour_trace.h"

#include <cmath>
#include <vector>

#include "app/config/error_handler.h"
#include "app/interp/state.h"
#include "app/link/state.h"
#include "app/probe/outline_files.h"
#include "app/probe/probe_job.h"
#include "app/probe/probe_points.h"
#include "app/probe/probe_search.h"
#include "app/probe/state.h"
#include "app/prompts/wait_time.h"
#include "app/screen.h"
#include "app/vb/vb.h"
#include "platform/paths.h"

namespace qv {

namespace {

constexpr const char* kCrLf = "\r\n";
constexpr int16_t kSet = -1;
constexpr int16_t kPocket = 1;

const std::string kStopped = "Process stopped !";
const std::string kJogAway = "Please exit and jog the probe to a safe location, then retry this operation.";

// How a cycle of the trace ends.
enum class Next { Cycle, Write, StillDeflected, Stopped, Limit };

class ContourTrace {
public:
    ContourTrace(const std::string& fileName, int16_t mode, int16_t probeInput, float initialSeekDist,
                 float maxSeekDist, float backoutDist, float distBtwnSamples, float contactSpeed, float moveAwaySpeed,
                 const TraceLimits& limits)
        : fileName_(fileName), mode_(mode), input_(probeInput), initialSeek_(initialSeekDist),
          maxSeek_(maxSeekDist), backout_(backoutDist), sample_(distBtwnSamples), contact_(contactSpeed),
          moveAway_(moveAwaySpeed), limits_(limits) {}

    int16_t Run() {
        float x = 0, y = 0;
        if (!FindEdgeAtAngle(input_, initialSeek_, 0, contact_, x, y, 0, kSet, 0)) return End(Next::Stopped);
        AddPointToOutput(points_, pointCount_, x, y, 0);
        startX_ = x;
        startY_ = y;
        for (;;) {
            const Next next = Cycle();
            if (next != Next::Cycle) return End(next);
        }
    }

private:
    Next Cycle() {
        if (traceDone_) return Next::Write;
        ++cycles_;
        // Back away from the wall.
        float x = 0, y = 0;
        if (!Settled()) return Next::Stopped;
        FindEdgeAtAngle(input_, backout_, backoutAngle_, moveAway_, x, y, kSet, 0, kSet);
        // A stopped program moves the probe no further, wherever it stands:
        // its next seek fails, and the trace keeps the points so far.
        if (SearchCancelled()) return Seek();
        // A probe still on the wall is reported even when the move away was
        // stopped (by the window or its time limit) before it left the wall:
        // the operator must free it before anything moves again. The trace
        // then ends as stopped.
        if (!ProbeIsClear(input_, limitHit_)) return Next::StillDeflected;
        if (limitHit_) return Next::Limit;
        if (gProbe.ProbeMoveStopped) return Next::Stopped;
        // Step along it.
        FindEdgeAtAngle(input_, sample_, offsetAngle_, contact_, x, y, kSet, 0, 0);
        if (SearchCancelled()) return Seek();
        if (!ProbeIsClear(input_, limitHit_)) {
            // The step met a wall: an inside corner.
            Turn(90);
            if (seekAngle_ > 360) traceDone_ = true;
        } else {
            if (limitHit_) return Next::Limit;
            if (gProbe.ProbeMoveStopped) return Next::Stopped;
            const Next seek = Seek();
            if (seek != Next::Cycle) return seek;
        }
        if (limitHit_) return Next::Limit;
        if (gProbe.ProbeMoveStopped) return Next::Stopped;
        return BeyondLimits() ? Next::Stopped : Next::Cycle;
    }

    // Seek the wall again: a point, or in boss mode an outside corner.
    Next Seek() {
        float x = 0, y = 0;
        const int16_t noMessages = mode_ == kPocket ? 0 : kSet;
        if (FindEdgeAtAngle(input_, maxSeek_, seekAngle_, contact_, x, y, noMessages, kSet, 0)) {
            const ProbePoint& last = points_[static_cast<size_t>(pointCount_ - 1)];
            if (PointDistance(x, y, last.X, last.Y) < 2 * (maxSeek_ + sample_)) {
                AddPointToOutput(points_, pointCount_, x, y, static_cast<int16_t>(seekAngle_ % 360));
                cornersWithoutPoint_ = 0;
            }
            return ClosingTest(x, y) ? Next::Write : Next::Cycle;
        }
        // A seek that was stopped (a limit input, its time limit, the window's
        // stop) found no end of the wall: ask, as after any other stop.
        if (gProbe.ProbeMoveStopped && !SearchCancelled()) {
            ProbeIsClear(input_, limitHit_);
            return limitHit_ ? Next::Limit : Next::Stopped;
        }
        if (mode_ == kPocket) return Next::Write;
        // Passed the end of the wall: come back over it and turn round it.
        if (!Settled()) return Next::Stopped;
        FindEdgeAtAngle(input_, CornerMoveLength(), backoutAngle_, moveAway_, x, y, kSet, kSet, 0);
        if (SearchCancelled()) return Next::Write;
        Turn(-90);
        ++cornersWithoutPoint_;
        if (cornerCount_ >= 4 && receding_ && nearStart_) return Next::Write;
        return Next::Cycle;
    }

    // The settling wait before a move away from the wall, when the window's
    // key or button may stop the trace. The next search starts by clearing
    // the stop, so it is seen here or not at all.
    bool Settled() {
        WaitTime(gProbe.ProbeDelayTime, 1);
        return gProbe.ProbeMoveStopped == 0;
    }

    float CornerMoveLength() const {
        const ProbePoint& last = points_[static_cast<size_t>(pointCount_ - 1)];
        float length = backout_;
        if (seekAngle_ == 0 || std::abs(seekAngle_) == 180)
            length = std::fabs(last.X - gLink.mxpos) / 2;
        else if (std::abs(seekAngle_) == 90 || std::abs(seekAngle_) == 270)
            length = std::fabs(last.Y - gLink.mypos) / 2;
        if (length <= 0 || length > backout_) length = backout_;
        return length;
    }

    void Turn(int32_t degrees) {
        seekAngle_ += degrees;
        offsetAngle_ = NormalizeAngle(static_cast<int16_t>((seekAngle_ + 90) % 360));
        backoutAngle_ = NormalizeAngle(static_cast<int16_t>((seekAngle_ + 180) % 360));
        ++cornerCount_;
    }

    // Whether the outline is closed: the trace went away from the start,
    // came back close to it after a corner, and is going away again.
    bool ClosingTest(float x, float y) {
        previousDistance_ = distance_;
        distance_ = PointDistance(x, y, startX_, startY_);
        if (distance_ > previousDistance_) {
            receding_ = true;
            approaching_ = false;
        } else if (distance_ < previousDistance_ && receding_) {
            approaching_ = true;
            receding_ = false;
        }
        if (cornerCount_ >= 1 && approaching_ && 1.5f * sample_ > distance_) nearStart_ = true;
        return cornerCount_ >= 4 && receding_ && nearStart_;
    }

    bool BeyondLimits() const {
        if (pointCount_ - 1 >= limits_.maxPoints || cycles_ >= limits_.maxCycles) return true;
        return mode_ != kPocket && cornersWithoutPoint_ > limits_.maxCornersWithoutPoint;
    }

    int16_t End(Next how) {
        switch (how) {
            case Next::Cycle:
            case Next::Write: return Write();
            case Next::StillDeflected:
                MsgBox(kStopped + kCrLf + kCrLf +
                           "After moving to obtain clearance, the probe is either still deflected or is not "
                           "functioning." +
                           kCrLf + kCrLf + kJogAway,
                       vbOKOnly, "Error on X-Axis");
                [[fallthrough]];
            case Next::Stopped:
                if (pointCount_ <= 1) return 0;
                return Ask("The last move was cancelled by the user.", "Move Cancelled");
            case Next::Limit: return Ask("After the last move, a limit switch encountered.", "Limit Switch On");
        }
        return 0;
    }

    int16_t Ask(const std::string& why, const std::string& title) {
        const std::string text = kStopped + kCrLf + kCrLf + why + kCrLf + kCrLf + kJogAway + kCrLf + kCrLf +
                                 "Although the process stopped abnormally, " + vb::CStr(pointCount_ - 1) +
                                 " points were collected.  " + kCrLf + kCrLf +
                                 "Would you like to save the collected points anyway?";
        switch (MsgBox(text, vbYesNoCancel + vbQuestion, title)) {
            case vbYes: return Write();
            case vbCancel: StopMotion(); return 0;
            default: return 0;
        }
    }

    int16_t Write() {
        if (!WriteOutlineFiles(fileName_, points_, pointCount_)) return 0;
        // A program's trace is part of its run, also of one that was stopped.
        if (gInterp.ProgramRunning == 0 && gProbe.TraceOfRun == 0)
            MsgBox(std::string("Process Completed !") + kCrLf + kCrLf +
                       "The following DXF file has been written with all the collected points :" + kCrLf + kCrLf +
                       OutlineFileShownAs(fileName_),
                   vbInformation, "Collection Successful");
        return -1;
    }

    const std::string fileName_;
    const int16_t mode_, input_;
    const float initialSeek_, maxSeek_, backout_, sample_, contact_, moveAway_;
    const TraceLimits limits_;

    std::vector<ProbePoint> points_ = NewPointList();
    int32_t pointCount_ = 1;
    // Not brought back into 0..359: it counts the turns, which only the
    // stored angles and the moves' directions forget.
    int32_t seekAngle_ = 0;
    int16_t offsetAngle_ = 90, backoutAngle_ = 180;
    float startX_ = 0, startY_ = 0;
    float distance_ = 0, previousDistance_ = 0;
    bool receding_ = false, approaching_ = false, nearStart_ = false, traceDone_ = false;
    int32_t cornerCount_ = 0;
    int16_t limitHit_ = 0;
    int32_t cycles_ = 0;
    int32_t cornersWithoutPoint_ = 0;
};

}  // namespace

int16_t CollectGeometry(const std::string& fileName, int16_t mode, int16_t probeInput, float initialSeekDist,
                        float maxSeekDist, float backoutDist, float distBtwnSamples, float contactSpeed,
                        float moveAwaySpeed, const TraceLimits& limits) {
    // The files' names are fixed before anything moves: a name that names
    // no file cannot take the points afterwards.
    if (BaseName(fileName).empty()) {
        ErrorHandler(vb::kErrBadFileName, "CollectGeometry ( )", vb::ErrorDescription(vb::kErrBadFileName));
        return 0;
    }
    // Files already there are replaced only when the operator agrees, asked
    // before the points are taken.
    if (!OutlineFilesMayBeReplaced(fileName)) return 0;
    if (gProbe.ProbeDelayTime <= 0) gProbe.ProbeDelayTime = 0.25f;
    ContourTrace trace(fileName, mode, probeInput, initialSeekDist, maxSeekDist, backoutDist, distBtwnSamples,
                       contactSpeed, moveAwaySpeed, limits);
    return trace.Run();
}

}  // namespace qv
