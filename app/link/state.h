#pragma once
// Program-wide state of the controller link: the last reply and its fields,
// the link's open state and port, the machine position, the contour record and
// the serial packet link. Plain data; tests reset it by assigning a
// default-constructed instance.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace qv {

class SerialPort;

// Receive buffer of the packet link: positions 0 to 1,024.
inline constexpr int kRxBufSize = 1025;

// Record of the board's open contour buffer.
struct ContinuousContourRec {
    int16_t OpenParenIssued = 0;               // Boolean: a buffer is open on the board
    // Boolean: the buffer a velocity opened is open here only: its "(30" and
    // the velocities in it go to the board with its first move.
    int16_t OpenParenHeld = 0;
    std::string CommandsPending;
    int16_t NumberOfCommandsPending = 0;
    int16_t NumberOfWordsSeenByController = 0;
    // The rate of the last velocity put into the buffer (0 when none), whole:
    // a rate cut to 16 bits could make a changed speed look unchanged.
    int32_t LastBufferedVelocity = 0;
    int32_t XStepsPending = 0, YStepsPending = 0, ZStepsPending = 0, AStepsPending = 0;
    int16_t BufferingMoves = 0;                // Boolean: the command was left out, no reply comes
    std::string LastBufferedCmd;
};

struct BlockPlace;  // app/link/block_place.h
struct ArcPath;     // app/link/arc_path.h

// A move of a run: where the axes start and end it, in steps in motor order
// (X, Z, Y, A) as the board counts them; the machine position X, Y, Z, A of
// its block's start and end (the block's words less the offsets then), in
// the current units; the move's own mode and feed (a cycle's moves differ
// from its block's); and the decoder's place once it had read the block,
// shared by the moves of one pass of a block. Enough to retract along it, or
// to put the decoder back to its block and finish that block, although the
// decoder has read ahead since.
struct ContourMove {
    int32_t From[4] = {}, To[4] = {};
    float BlockStart[4] = {};
    float BlockEnd[4] = {};
    int16_t GCode = 0;
    float FeedRate = 0, VRate = 0;
    // None until the decoder has finished reading the block.
    std::shared_ptr<const BlockPlace> Place;
    // How many of the moves drawn since the drawing was kept at the
    // buffer's opening (Both mode) had been drawn by then: this one's own
    // drawing comes before it is sent.
    size_t Drawn = 0;
    // False for a move that went out on its own, outside any buffer.
    bool Buffered = true;
    // The path of the arc when the block is one (none for a straight block).
    std::shared_ptr<const ArcPath> Arc;
    // Where a block that moves the tool by itself (a tool change: the tool
    // lifted, brought back, its counters loaded for the new tool) left the
    // tool: From and To both there. Its block's words are where it began.
    bool Own = false;
};

// What a run notes of its moves for Continue and Retract Last Move (app/link/last_move.h): one
// record, part of the link's state, which a command that is no block of the run and a simulation
// take and put back whole.
struct RunNotes {
    // The moves of the contour last buffered for a run, in order, from the
    // buffer's opening; or the run's last move that went out on its own.
    // Kept until the run moves the tool otherwise or reaches its end, or a
    // return to start or a limit seek moves it. ContourMoveAt: the one the watch last found the tool on,
    // and ContourMoveDone how far along it (steps of its longest axis).
    std::vector<ContourMove> ContourMoves;
    size_t ContourMoveAt = 0;
    int64_t ContourMoveDone = 0;
    // Boolean: their watch has seen them through with the run going on: the
    // tool stood at the end of the last one then.
    int16_t ContourMovesSeenThrough = 0;
    // Boolean: the board's own arc command went out (no chords, no contour)
    // and the board was not seen to end it at the arc's end point: the tool
    // may stand part of the way round, where no noted move tells how the arc
    // goes on. BoardArcFrom: the counters (X, Z, Y, A) where it began.
    int16_t BoardArcUnfinished = 0;
    int32_t BoardArcFrom[4] = {};
    // The path of the arc the run is cutting (none between arcs), which each
    // move noted of it keeps; and of the last arc the run cut, for a retract
    // after a run whose moves went out on their own.
    std::shared_ptr<const ArcPath> ArcBeingCut;
    std::shared_ptr<const ArcPath> LastArc;
    // The decoder's place after the last block the run carried out in full
    // (its moves sent, its wait waited, its box answered, its outputs
    // switched), or where the run started, before its first block; kept only
    // while no move was noted since (none once one is, or the noted moves
    // are forgotten, until the next block is carried out). A stop before the
    // next move goes on after it. A simulation, which notes no place as its
    // blocks are carried out, notes it only once it is stopped before a line.
    std::shared_ptr<const BlockPlace> CarriedOutPlace;
};

// The keys of the keyboard as the windows may take them
// (app/link/stopping_keys.h).
struct KeyStopState {
    // The key presses whose handlers run now, the innermost last: a handler
    // lets events in, and another press may come meanwhile.
    struct InHand {
        int key = 0;
        bool physical = false;    // the key is the keyboard's own code, not the character's
        bool duringMove = false;  // a move of the machine was under way as it came
    };
    std::vector<InHand> Hand;
    // Every key of the keyboard seen, and a synthetic key while it is down.
    struct Key {
        int key = 0;
        bool physical = false;
        bool down = false;
        // The windows take nothing from it until it is pressed anew: a key
        // that stopped the machine, was down (or let go, its next press
        // perhaps that release's repeat) as a window was shown, or was
        // pressed while a stop settled.
        bool heldBack = false;
    };
    std::vector<Key> Keys;
    // The last stop that stopped a move (monotonic seconds; -1 for none),
    // when an event first came with its move over (-1 for not yet), and
    // when it had settled (-1 while it settles on).
    double StopAt = -1;
    double MoveEndedAt = -1;
    double SettledAt = -1;
    // A move was under way as the event being handled came (a button that
    // stops a run ends the run before its stop goes out).
    bool MoveAsEventCame = false;
    // Stops being written now that end a move as asked (MoveEndsAsAsked).
    int EndsAsAsked = 0;
    // A command has set the machine going since its last stop and since a
    // question was last shown: a stop now stops a move.
    bool MachineSetGoing = false;
    // Questions the machine asks now outside its acts (MachineAsks).
    int MachineAsking = 0;
    // The window that waits to be seen: which it is, when it came up and
    // when it was first painted (-1 for not yet), and for how long after
    // its paint a press still counts as made before it. None when null.
    const void* UnseenWindow = nullptr;
    double UnseenShownAt = -1;
    double UnseenPaintedAt = -1;
    double UnseenFor = 0;
};

struct LinkState : RunNotes {
    // What runs when the USB board dropped off the bus: the reconnect, which
    // the controller start-up installs. Without one nothing runs.
    void (*UsbDeviceLost)() = nullptr;
    // Command channel.
    std::string CommandResponse;               // last reply, emptied before each read
    int32_t ISParam[7] = {};                   // reply fields 1..6 (X, Z, Y, A order)
    int32_t ISParam2[7] = {};                  // the stable counter read's fields 1..5
    int32_t QB710InUse = 0;                    // 1 while the QB710 link is open
    int32_t qbport = 0;                        // 0 USB, 1..8 serial port number

    // Controller start-up.
    int16_t ControllerStatus = 0;              // 0 none, 1..3 card kind, 4 QB710 open
    int16_t CommErrorAnswer = 0;               // 1 retry, 2 off line, 99 stop asking
    // Boolean: a board that does not answer is being stopped (and the link
    // maybe taken off line); the stop and the outputs off sent meanwhile ask
    // nothing and wait only briefly for the board.
    int16_t GoingOffLine = 0;
    // Boolean: meanwhile (or once the program is ending) the board let an
    // answer's time pass, or was known to be silent from the start; what is
    // still sent is only written, no answer awaited.
    int16_t BoardSilent = 0;
    std::string FirmwareVersion;
    int32_t ContourCapacity = 0;

    // Machine position in the current units.
    float mxpos = 0, mypos = 0, mzpos = 0, mapos = 0;
    // Target of the current move, in the current units.
    float XTarget = 0, YTarget = 0, ZTarget = 0, ATarget = 0;
    // Coordinate offsets: program coordinate = machine position + offset.
    float XOffset = 0, YOffset = 0, ZOffset = 0, AOffset = 0;
    // Boolean: a move was given up on, and the machine position is the last
    // one the board reported; the board may have gone on since. Its next
    // counter reply ends it.
    int16_t PositionUnconfirmed = 0;
    // Boolean: a stop went out since the last counter reply, so the machine
    // position is the last poll from before it; the board may have gone on
    // to where it stopped. The next counter reply ends it.
    int16_t PositionBeforeStop = 0;
    KeyStopState KeyStops;

    // Continuous contouring.
    int16_t ContinuousContour = 0;             // Boolean: G64 in force
    // The program runs without a controller: nothing is ever buffered.
    int16_t NoControllerMode = 0;              // flag
    int16_t ContourActive = 0;                 // Boolean
    ContinuousContourRec mContinuousContour;
    // Boolean: a closed buffer's contour is being watched; what is sent
    // meanwhile goes out on its own.
    int16_t ContourClosing = 0;
    // Serial packet link.
    SerialPort* CommPortControl = nullptr;     // the port the link was opened on
    int16_t ResponseOutstanding = 0;           // Boolean
    // Boolean: the command last handed to DriverSend was not written (a
    // move while the run is stopped, an empty command): no answer will come
    // for it, and a read made for it awaits none.
    int16_t CommandNotSent = 0;
    // Boolean: of the commands that act on the motion, the last one written
    // to the QB710 was its stop ("Q"), which drops any move it held: a
    // release of its hold has nothing to let go on.
    int16_t BoardHoldsNoMove = 0;
    // Commands sent on the link since the program started: a read tells by
    // it whether anything else went out since an earlier command.
    int64_t CommandsSent = 0;
    // Frames the board has sent (answers to anything, late ones too).
    int64_t AnswersReceived = 0;
    // The "E" of the last brief counter read went unanswered: its number
    // among CommandsSent (0: none is unanswered) and since when it is known
    // unanswered. A later brief read takes its reply, unless another command
    // went out since or it was sent long ago.
    int64_t BriefReadUnanswered = 0;
    double BriefReadUnansweredSince = 0;
    // Boolean: the Pelorin encoder board did not answer; it is not used
    // again until the program restarts.
    int16_t EncoderBoardLost = 0;
    std::string FullLastCmd;
    unsigned char RxBuf[kRxBufSize] = {};
    int32_t RxCount = 0;
    std::string RxPayload;
    std::string LastAckLetter;
    int32_t BaudChangePending = 0;
    int32_t BaudIndex = 0;                     // 0..4 = 9600..115200
};

extern LinkState gLink;

// The step conversion, the rate computations, the USB transport and the
// controller start-up.
struct MotionState {
    // 0 program run, 1 return to start and diagnostics moves, 2 limit
    // seeking, 3 move to point.
    int16_t SpecialMoveMode = 0;

    // Clock divisor of the current step rate (cards); -1 hands the speed to
    // the external cut-speed control.
    int16_t RateDivisor = 0;
    // Clock divisor of maxrampedspeed.
    int16_t RampedDivisor = 0;
    // Step rate of the last vector move, arc segment or axis-4 spindle command.
    int32_t Axis4SpindleRate = 0;
    // Encoder-axis bits in motor order: X 1, Z 2, Y 4, A 8.
    int16_t EncoderMask = 0;

    // The controller's HID interface was found.
    int16_t MyDeviceDetected = 0;
    // The last USB reconnect was accepted by the operator.
    int16_t UsbReconnected = 0;
    // Boolean: a USB reconnect is running.
    int16_t Reconnecting = 0;

    // The current straight move: distance and steps per axis.
    float XMoveDist = 0, YMoveDist = 0, ZMoveDist = 0, AMoveDist = 0;
    int32_t XMoveSteps = 0, YMoveSteps = 0, ZMoveSteps = 0, AMoveSteps = 0;
    // Step rate (steps a second) of the last velocity sent for a move; the
    // watch takes from it how long a moving axis may show no new step, and a
    // move to a point (SpecialMoveMode 3) goes at it.
    int32_t MoveRate = 0;
    // Result of the last move: 0 done, 1..8 limit switch (motor 1 minus ..
    // motor 4 plus), 32..35 encoder error on X, Z, Y, A, 51 shield open,
    // 129 and 185 pause key on a card.
    int32_t MoveResult = 0;
    // The status word the single-move operations (homing, return to start,
    // M25, M29) hand to the move routines; they never change it.
    int16_t DiagMoveStatus = 0;
    // MoveResult after a run step; non-zero ends the run loop.
    int32_t MoveStop = 0;
    // Key code of the pause or stop key met during the last move; cleared
    // before a return to start.
    int32_t MoveKeyCode = 0;
    // Non-zero during a special motion (jog, move tool, homing 4, return to
    // start 3, diagnostics or reprogramming of limits 6, a probe window's
    // search 7).
    int32_t SpecialOp = 0;
    // Why the pause dialog opened: 0 operator or program, 1 the board's pause
    // input, 2 the board's hold input alone (shown as a shield pause).
    int16_t PendantKeyState = 0;
    // Boolean: the board answered during the last watch that the shield is
    // open; the move then ends with result 51.
    int16_t ShieldOpenSeen = 0;
    // Boolean: the last watch reported a closed limit switch and ended the
    // run; the move's own result handling does not report it again.
    int16_t LimitReported = 0;
    // Dots after "STATUS: Buffering contouring moves.": 1 .. 9, 0, 1 ..
    int16_t BufferingDots = 0;
};

extern MotionState gMotion;

// The per-axis step-rounding carry, the program's one AccumErrors object; the
// rules that read and set it are in accumulated_errors.h.
struct AccumulatedErrors {
    enum Axis { X = 0, Y = 1, Z = 2, A = 3 };
    // Fraction of a step carried per axis.
    float AccumulatedError[4] = {};
    // Pending whole-step correction per axis: -1, 0 or +1.
    int16_t StepsError[4] = {};
    // Boolean: while set the conversions neither read nor change the carry.
    int16_t InhibitCalcs = 0;
};

extern AccumulatedErrors gAccumErrors;

}  // namespace qv
