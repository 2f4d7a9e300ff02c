#pragma once
// Program-wide state of the interpreter and run engine: the program store, the
// decoder's place (the block being decoded, its parameter words, the modes
// and the variable table) and the run flags. Plain data: any code may read
// it. Tests reset it by assigning a default-constructed instance.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/program/program_lines.h"

namespace qv {

inline constexpr int kCncVarSlots = 50;  // slots 1..50; slot 0 is never used

// Where the decoder stands once it has read a block, and all it keeps that a
// later block reads: the line and the subroutine calls open, the block and
// its words, the modes and rates, the repeat count, the cycle state, the
// variable table and the RND sequence. A run keeps a copy with the moves it
// sends ahead of the tool (app/link/block_place.h), and a stopped run puts
// back the copy of the block whose move the tool stands on: whatever a later
// block reads of the decoder belongs here, or a stop leaves it as a block
// the tool never reached set it.
struct DecoderPlace {
    int32_t CurLine = 0;                  // line being executed; 0 before a run
    // Subroutine calls: five entries per call (return line, IncrementalMode,
    // ArcCenterMode, Plane, BlockRepeatCount); entries 1..SubDepth in use.
    int16_t SubDepth = 0;
    int32_t SubStack[26] = {};
    // For each open call (1 to 5, the newest last): the program its G25
    // stood in and the program its subroutine is in, as StoreId names them.
    int64_t SubCallerStore[6] = {};
    int64_t SubCalledStore[6] = {};
    // The line of the run's own program at which the run last left it for
    // a subroutine file or a chained one: the G25 or G95 block.
    int32_t OwnLineLeft = 0;

    // The block being decoded and its comment (the text after its first "/").
    std::string CurrentBlock;
    std::string ToolChangeText;

    // Decoder modes.
    int16_t GCode = 0;
    int16_t MCode = 0;
    int16_t ModalMotionCode = 0;
    int16_t IncrementalMode = 0;          // 1 G91, 0 G90
    int16_t ArcCenterMode = 0;
    int16_t CycleFirstPass = 0;
    int16_t Plane = 1;                    // 1 XY, 2 XZ, 3 YZ
    float RotaryScale = 1.0f;
    // Passes still to run of the current block's L word.
    int32_t LoopCount = 0;
    // Passes still to run of a block with an L word, and its L value.
    int32_t BlockRepeatCount = 0;
    int32_t BlockRepeatTotal = 0;
    // S value of the last block that had one, for a serial drive or the axis-4 spindle.
    int32_t SWordValue = 0;
    // Deepest Z the operator has accepted below the blank (0: none yet this run).
    float CrashWarnDepth = 0;

    // Canned cycles. CycleDepth: depth of the last cycle that ended normally
    // (for G77/G78 its axis target), 0 for none; CycleDepthKind says whose it
    // is: 0 a hole depth (drilling and Z cycles), 77 or 78 that cycle's target.
    float CycleDepth = 0;
    int16_t CycleDepthKind = 0;
    float NewCycleDepth = 0;
    float CycleClearance = 0;             // approach gap, 0.05 inch in current units
    float PassDepth = 0;
    int16_t CycleRapidToHole = 0, CycleRetractAtEnd = 0;  // Booleans: G83/G87, G79/G87

    // Parameter words of the current block, each with its presence flag (-1/0).
    float IParam = 0, JParam = 0, KParam = 0, QParam = 0, RParam = 0, DParam = 0;
    int16_t IParamGiven = 0, JParamGiven = 0, KParamGiven = 0, QParamGiven = 0, RParamGiven = 0,
            DParamGiven = 0;
    float FeedRate = 0;                   // converted feed
    int16_t FParamGiven = 0;
    float VRate = 0;                      // converted rotary rate
    float XParam = 0, YParam = 0, ZParam = 0, AParam = 0;
    int16_t XParamGiven = 0, YParamGiven = 0, ZParamGiven = 0, AParamGiven = 0;
    // The axis words of the previous block.
    float LastXParam = 0, LastYParam = 0, LastZParam = 0, LastAParam = 0;
    // Boolean: a return to start or a limit seek has moved the tool since the
    // previous block's words were taken, so they describe no move of the
    // tool; the next block's words end it.
    int16_t NoLastMove = 0;

    // Variable table: never cleared, so variables outlive a run and a program.
    std::string CncVarNames[kCncVarSlots + 1];
    float CncVarValues[kCncVarSlots + 1] = {};

    // The RND function's sequence: its 24-bit seed and the number it gave last.
    uint32_t RndSeed = 0x50000;
    double RndLast = 0;
};

// How the last run ended, which Continue reads besides the decoder's place
// and the run's notes of its moves: one record, part of the interpreter's
// state, which a simulation in Graphic mode keeps apart from the machine's
// (app/interp/simulation.h).
struct RunEnd {
    // The bare name of the file the store held when the last run ended, when
    // it was not the run's own program; "" otherwise.
    std::string RunEndedInFile;
    // Boolean: the last run went to its end (M02, or past its last line):
    // Continue has no block left to go on with. A run's start clears it.
    int16_t RunWentToItsEnd = 0;
    // Boolean, for the next run start only: the block words put back by
    // Continue stand, where the run would take them from the tool. So it
    // is after a block that moved the tool by itself (a tool change): the
    // program's path is where the block began or ended, not where it left
    // the tool.
    int16_t ResumeWordsPutBack = 0;
};

struct StateKeptAside;  // app/interp/simulation.cpp

struct InterpState : DecoderPlace, RunEnd {
    // Program store: lines 1..ProgLineCount; element 0 holds no line.
    ProgramLines ProgLines = ProgramLines(10);
    int32_t ProgLineCount = 0;
    int32_t ProgLinesBound = 10;
    // The file behind the editor's text and the program's display name.
    std::string CncFilePath, CncFileName, ProgTitle;
    int16_t ProgSaved = -1;               // Boolean: the editor's text has no unsaved changes
    int16_t LineEdited = 0;               // Boolean
    int16_t SavingFile = 0;               // Boolean: File > Save is saving
    int16_t FileOpenState = 0;            // 1: a save asks Open to reload the file
    // Every change of the editor's text counts here. StoreEditorStamp holds
    // the count at which the store and the editor were last filled together
    // from one file whose reload would give both again unchanged (CR LF
    // lines, no header, no meta lines); -1 when they were not. While the two
    // are equal, a reload of the editor's saved text would change nothing.
    int64_t EditorChanges = 0;
    int64_t StoreEditorStamp = -1;
    // Set by the run's save just before its reload: the loader may keep the
    // store when the reload would change nothing. Consumed by that load.
    int16_t KeepUnchangedStore = 0;
    int16_t ProgramTested = 0;            // 1 once run to its end (or marked tested)
    // The operator's answer (6 yes, 7 no) to the tool meta lines of the
    // program being loaded; asked once a load.
    int16_t ToolMetaAnswer = 0;

    // A subroutine file occupies the store; the caller's store waits in SavedStores.
    int16_t InSubroutineFile = 0;         // Boolean
    // The subroutine or chained file whose lines the store holds, "" while
    // it holds the program's own (the editor's). CncFilePath stays the
    // editor's file meanwhile: a save never goes into the other file.
    std::string StoreFilePath;
    // Which program the store holds: 0 the program's own, else the number
    // the file got when it was read in (each read a new one, StoresRead).
    int64_t StoreId = 0;
    int64_t StoresRead = 0;
    // Stores put aside while a subroutine file or a chained program occupies
    // the store, oldest first: a file call saves its caller's store with the
    // call's SubDepth; the first chain of a run saves the run's own program
    // with depth 0.
    struct SavedStore {
        ProgramLines lines;
        int32_t count = 0, bound = 10;
        std::string filePath;  // its StoreFilePath
        int64_t id = 0;        // its StoreId
        int16_t inSubroutineFile = 0;
        int16_t callDepth = 0;
    };
    std::vector<SavedStore> SavedStores;
    // Label search: the label looked for ("#" included) and the line found,
    // ProgLineCount + 1 when none.
    std::string JumpLabel;
    int32_t JumpLine = 0;
    int16_t ParsePos = 0;                 // shared 1-based scan position in CurrentBlock
    // Boolean: the decoder gave up the block it read last, the run stopped
    // as it read it (in the events its G word lets in), before the block
    // did anything: none of it is carried out.
    int16_t BlockGivenUp = 0;

    // 1 when the last checkmode found neither run mode on.
    int16_t CheckMode = 0;

    // Run flags.
    int16_t ProgramRunning = 0;           // Boolean
    int16_t InteractiveCommand = 0;       // Boolean
    int16_t SingleStep = 0;               // 1 while every line pauses
    int16_t gProgramCancelled = 0;        // Boolean
    // Line 1 is about to run: the line window starts afresh.
    int16_t HighlightPending = 0;         // Boolean
    // The engraving dialog runs its generated lines: no highlight, no
    // progress bar, no end-of-run processing.
    int16_t EngraveRunning = 0;           // Boolean
    // The run log: the program's path with ".TIM" for its extension (see
    // RunLogNameFor); "" when the run keeps none.
    std::string RunLogName;
    // While a run executes its working copy: the operator's program file and
    // whether its text was saved, which the run's end puts back.
    int16_t RunHoldsProgram = 0;          // Boolean
    std::string RunOwnPath;
    int16_t RunOwnSaved = -1;             // Boolean
    // Pause-dialog option: in step mode, lines that begin with "/" pass without a
    // pause. Every setup-file load sets it.
    int16_t KeyPauseOption2 = 0;          // Boolean
    // Pause-dialog option "Single-Step within Canned Cycles ? ".
    int16_t CannedCycleSingleStep = 0;    // Boolean
    // Where the pause dialog was last left by Continue or Step, in whole
    // twips; 0 until then.
    int16_t KeyPauseLeft = 0, KeyPauseTop = 0;
    // Seconds of the run spent waiting for the operator.
    float WaitForUserTime = 0;
    // The machine position held while the operator jogs in an M66 pause.
    struct SavedPosition {
        float X = 0, Y = 0, Z = 0, A = 0;
    } SavedState;
    // While a simulation in Graphic mode runs, what the machine left; while
    // none runs, what the last simulation left, for the next to go on from
    // (app/interp/simulation.h). Never both; none when nothing is kept.
    std::shared_ptr<const StateKeptAside> MachineStateAside;
    std::shared_ptr<const StateKeptAside> SimulationStateAside;
    // Estimated running time of the program in seconds (graphic runs).
    float EstRunTime = 0;
    // 1 once a run has reached its end; cleared at start-up, on edit, on
    // redraw and when the store is cleared.
    int16_t RunFirstMove = 0;
    // Answer word of the Yes/No and syntax-error dialogs: 6 continue/yes,
    // 7 stop/no, 2 continue without error checking.
    int16_t DialogAnswer = 0;
};

extern InterpState gInterp;

// A program run or a typed block is in progress: moves may go out.
inline bool RunInProgress() { return gInterp.ProgramRunning != 0 || gInterp.InteractiveCommand != 0; }

}  // namespace qv
