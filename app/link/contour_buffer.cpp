#include "app/link/contour_buffer.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "app/config/state.h"
#include "app/display/kept_path.h"
#include "app/display/status_bar.h"
#include "app/interp/state.h"
#include "app/link/command_channel.h"
#include "app/link/command_set.h"
#include "app/link/last_move.h"
#include "app/link/move_watch.h"
#include "app/link/run_control.h"
#include "app/link/shown_block.h"
#include "app/link/state.h"
#include "app/link/step_conversion.h"
#include "app/manual/state.h"
#include "app/vb/vb.h"

namespace qv {

namespace {

// A buffer holds at most this many commands before a move closes it.
constexpr int kMaxCommandsPending = 990;
// Load estimate of the board's buffer per command.
constexpr int kWordsPerMove = 10;
constexpr int kWordsPerVelocity = 4;

enum class Kind { Velocity, Move, Stop, Output, Other };

Kind KindOf(const std::string& command) {
    switch (command.empty() ? ' ' : command[0]) {
        case 'v': case 'V': return Kind::Velocity;
        case 'm': case 'M': return Kind::Move;
        case 'q': case 'Q': return Kind::Stop;
        case 'c': case 'C': return Kind::Output;
        default: return Kind::Other;
    }
}

int32_t WholeNumber(const std::string& text) {
    const double v = vb::TextToNumber(text);
    const vb::Checked<int32_t> n = vb::CLng(v);
    if (n.ok()) return n.value;
    return v < 0 ? std::numeric_limits<int32_t>::min() : std::numeric_limits<int32_t>::max();
}

// The fields of a move command in motor order X, Z, Y, A.
struct MoveFields {
    int32_t x = 0, z = 0, y = 0, a = 0;
    bool AllZero() const { return x == 0 && y == 0 && z == 0 && a == 0; }
    // Z or A alone: a plunge or a turn leaves the contour.
    bool PureZA() const { return x == 0 && y == 0 && (z != 0 || a != 0); }
};

MoveFields SplitMove(const std::string& command) {
    std::vector<int32_t> f;
    size_t start = 1;
    for (;;) {
        const size_t comma = command.find(',', start);
        f.push_back(WholeNumber(command.substr(start, comma == std::string::npos ? std::string::npos : comma - start)));
        if (comma == std::string::npos || f.size() == 4) break;
        start = comma + 1;
    }
    f.resize(4, 0);
    return {f[0], f[1], f[2], f[3]};
}

int32_t Add(int32_t a, int32_t b) {
    const int64_t sum = static_cast<int64_t>(a) + b;
    return static_cast<int32_t>(std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

// The step position the axes will reach: the move's own fields as sent.
void AddPending(ContinuousContourRec& c, const MoveFields& f) {
    c.XStepsPending = Add(c.XStepsPending, f.x);
    c.YStepsPending = Add(c.YStepsPending, f.y);
    c.ZStepsPending = Add(c.ZStepsPending, f.z);
    c.AStepsPending = Add(c.AStepsPending, f.a);
}

// The machine position in steps, converted without touching the rounding
// carry of the moves.
void PendingFromMachinePosition(ContinuousContourRec& c) {
    const int16_t inhibit = gAccumErrors.InhibitCalcs;
    gAccumErrors.InhibitCalcs = -1;
    const auto steps = [](const vb::Checked<int32_t>& s) { return s.ok() ? s.value : 0; };
    c.XStepsPending = steps(DistToStepsX(gLink.mxpos));
    c.YStepsPending = steps(DistToStepsY(gLink.mypos));
    c.ZStepsPending = steps(DistToStepsZ(gLink.mzpos));
    c.AStepsPending = DistToStepsA(gLink.mapos);
    gAccumErrors.InhibitCalcs = inhibit;
}

// A move to a point (the retract of the last move) is a move of its own: it
// is watched to its end like the limit seeks and the return to start, and
// leaves no buffer open behind it.
bool BufferingPossible() {
    const int16_t mode = gMotion.SpecialMoveMode;
    return gLink.ContinuousContour != 0 && gManual.DiagRunning == 0 && mode != 1 && mode != 2 && mode != 3 &&
           gInterp.ProgramRunning != 0 && gLink.NoControllerMode == 0;
}


// A move of the program that goes out on its own takes the tool off the last
// contour: the program's words describe the tool's move again, and it is the
// run's move now (a typed block's is none). (A machine command's move, a
// jog's, and the board's own arc leave it to the retract and Continue to
// find the tool on the noted moves or not: a tool stopped on such an arc
// stands on none of them.)
void LeaveContourOnRunMove(Kind kind, const std::string& command) {
    if (kind != Kind::Move || gMotion.SpecialOp != 0 || gMotion.SpecialMoveMode != 0 || !RunInProgress()) return;
    const MoveFields move = SplitMove(command);
    if (gInterp.InteractiveCommand == 0 && !move.AllZero()) NoteRunMove(move.x, move.z, move.y, move.a);
    else ForgetContourMoves();
}

// Ends the open buffer: ")" starts the board on it, and the watch follows
// the whole contour until the machine stands.
void CloseBuffer() {
    ContinuousContourRec& c = gLink.mContinuousContour;
    SetStatusText(2, "STATUS: Executing contoured moves.");
    c.CommandsPending += ")\r\n";
    c.OpenParenIssued = 0;
    gLink.ContourActive = 0;
    WriteToBoard(")");
    DriverGet("N", ")", false, true);
    c.CommandsPending.clear();
    c.LastBufferedVelocity = 0;
    c.NumberOfCommandsPending = 0;
    c.NumberOfWordsSeenByController = 0;
    WatchMove(-1);
}

// The commands held in a buffer not yet sent (velocities only), in order.
std::vector<std::string> HeldCommands() {
    const std::string& pending = gLink.mContinuousContour.CommandsPending;
    std::vector<std::string> held;
    size_t start = pending.find("\r\n");
    while (start != std::string::npos) {
        start += 2;
        const size_t end = pending.find("\r\n", start);
        if (end == std::string::npos) break;
        held.push_back(pending.substr(start, end - start));
        start = end;
    }
    return held;
}

// A command goes to the board trimmed; looked up again only when trimming
// changed it.
void WriteTrimmed(const CommandLookup& command) {
    const std::string trimmed = vb::Trim(command.text);
    if (trimmed == command.text) WriteToBoard(command);
    else WriteToBoard(trimmed);
}

// Each command out on its own, its answer awaited.
void SendEachAnswered(const std::vector<std::string>& commands) {
    for (const std::string& command : commands) {
        const CommandLookup found = LookUpCommand(command);
        WriteTrimmed(found);
        DriverGet("", ReplyLetter(found), false, true);
    }
}

// A buffer that never reached the board ends without one: what it held goes
// out on its own, each command answered, as it would have without a buffer.
void SendHeldAlone() {
    ContinuousContourRec& c = gLink.mContinuousContour;
    const std::vector<std::string> held = HeldCommands();
    c.OpenParenHeld = 0;
    c.OpenParenIssued = 0;
    gLink.ContourActive = 0;
    c.CommandsPending.clear();
    c.LastBufferedVelocity = 0;
    c.NumberOfCommandsPending = 0;
    c.NumberOfWordsSeenByController = 0;
    SendEachAnswered(held);
}

// The buffer goes to the board: "(30", then what it holds so far.
void SendOpenBuffer() {
    ContinuousContourRec& c = gLink.mContinuousContour;
    const std::vector<std::string> held = HeldCommands();
    c.OpenParenHeld = 0;
    ForgetContourMoves();
    WriteToBoard("(30");
    DriverGet("N", "(", false, true);
    // Taken off line at this exchange: no buffer is open on a board that
    // hears no more.
    if (!gLink.QB710InUse) {
        c.OpenParenIssued = 0;
        gLink.ContourActive = 0;
        return;
    }
    // What is drawn from here on is read ahead of the tool until the board
    // has made it.
    KeepPathAtContourStart();
    SendEachAnswered(held);
}

// A buffer is opened. One that a velocity opens is held here until its
// first move: a move that leaves the contour instead (a plunge, a lone Z
// step of an arc) then finds no empty buffer on the board to close and
// watch through, which costs the time the buffer was meant to save.
void OpenBuffer(bool held) {
    ContinuousContourRec& c = gLink.mContinuousContour;
    SetStatusText(2, "STATUS: Buffering contouring moves.");
    c.CommandsPending = "(30\r\n";
    c.OpenParenIssued = -1;
    gLink.ContourActive = -1;
    c.OpenParenHeld = -1;
    if (!held) SendOpenBuffer();
}

}  // namespace

void ResetContourRecord() { gLink.mContinuousContour = ContinuousContourRec{}; }

bool ContourPolicyTakes(const CommandLookup& found) {
    const std::string& command = found.text;
    const Kind kind = KindOf(command);
    // A stop empties the board's buffer, whoever sends it: none is open
    // after it. Counted open still, it would keep the next run's pause from
    // holding the board and its moves from reading the counters.
    if (kind == Kind::Stop) gLink.ContourActive = 0;
    // While a closing buffer is watched, what is sent (the stop of a limit,
    // the outputs switched off) goes out on its own and never opens a buffer.
    if (gLink.ContourClosing != 0) return false;
    if (!BufferingPossible()) {
        // What a held buffer holds still goes out, before the command it
        // set the rate for; a stop needs none of it.
        if (gLink.mContinuousContour.OpenParenHeld != 0 && kind != Kind::Stop) SendHeldAlone();
        ResetContourRecord();
        LeaveContourOnRunMove(kind, command);
        return false;
    }
    ContinuousContourRec& c = gLink.mContinuousContour;
    const bool rapid = gInterp.GCode == 0;
    bool open = false, close = false;
    MoveFields move;
    if (kind == Kind::Move) move = SplitMove(command);

    if (c.OpenParenIssued != 0) {
        switch (kind) {
            case Kind::Velocity:
                if (rapid) {
                    close = true;
                    c.LastBufferedVelocity = 0;
                    PendingFromMachinePosition(c);
                } else {
                    const int32_t rate = WholeNumber(command);
                    if (rate == c.LastBufferedVelocity) {
                        // The board runs at this rate already.
                        c.BufferingMoves = -1;
                        return true;
                    }
                    c.LastBufferedVelocity = rate;
                }
                break;
            case Kind::Move: {
                const bool closeNeeded = c.NumberOfWordsSeenByController > gLink.ContourCapacity ||
                                         c.NumberOfCommandsPending > kMaxCommandsPending || move.PureZA() ||
                                         gInterp.CurLine > gInterp.ProgLineCount;
                if (closeNeeded) {
                    close = true;
                    open = !move.PureZA();
                    c.LastBufferedVelocity = 0;
                    AddPending(c, move);
                } else if (!move.AllZero()) {
                    AddPending(c, move);
                } else {
                    c.BufferingMoves = -1;
                    return true;
                }
                break;
            }
            case Kind::Stop:
                ResetContourRecord();
                return false;
            default:
                close = true;
                c.LastBufferedVelocity = 0;
                c.XStepsPending = c.YStepsPending = c.ZStepsPending = c.AStepsPending = 0;
                break;
        }
    } else {
        switch (kind) {
            case Kind::Velocity:
                if (rapid) {
                    c.LastBufferedVelocity = 0;
                } else {
                    open = true;
                    c.LastBufferedVelocity = WholeNumber(command);
                    PendingFromMachinePosition(c);
                }
                break;
            case Kind::Output:
                if (vb::UCase(gParams.MachineType) == "TORCH" && gInterp.MCode == 8) {
                    open = true;
                    PendingFromMachinePosition(c);
                }
                break;
            case Kind::Move:
                if (!move.PureZA() && !rapid) {
                    open = true;
                    c.LastBufferedVelocity = 0;
                    // The buffer this move opens ends where the move ends.
                    PendingFromMachinePosition(c);
                    AddPending(c, move);
                }
                break;
            default:
                c.LastBufferedVelocity = 0;
                break;
        }
    }

    if (close && c.OpenParenHeld != 0) {
        SendHeldAlone();
    } else if (close) {
        gLink.ContourClosing = -1;
        CloseBuffer();
        gLink.ContourClosing = 0;
        ContourWatchEnded();
        // The contour's watch may have ended the run (a limit, the board's
        // stop input, the operator): nothing more may move or switch on, and
        // the tool stands somewhere on the contour. A run that goes on has
        // been through it.
        if (RunInProgress()) {
            SeeRunMovesThrough();
        } else if (kind == Kind::Move || kind == Kind::Output) {
            c.BufferingMoves = -1;
            return true;
        }
    }
    if (open && gMotion.SpecialOp == 0 && gInterp.ProgramRunning != 0) OpenBuffer(kind == Kind::Velocity);
    // The buffer's first move takes it to the board.
    if (c.OpenParenHeld != 0 && kind == Kind::Move) SendOpenBuffer();
    if (c.OpenParenIssued == 0) {
        LeaveContourOnRunMove(kind, command);
        return false;
    }
    c.CommandsPending += command + "\r\n";
    ++c.NumberOfCommandsPending;
    if (kind == Kind::Move) {
        c.NumberOfWordsSeenByController += kWordsPerMove;
        NoteContourMove(move.x, move.z, move.y, move.a);
    }
    if (kind == Kind::Velocity) c.NumberOfWordsSeenByController += kWordsPerVelocity;
    if (c.OpenParenHeld != 0) {
        // Held with the buffer: no answer comes yet.
        c.BufferingMoves = -1;
        return true;
    }
    WriteTrimmed(found);
    return true;
}

}  // namespace qv
