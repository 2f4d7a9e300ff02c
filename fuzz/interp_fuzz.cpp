// Arbitrary bytes, their first line as a block: the tokenizer, the
// normalisation, the syntax check, the evaluator and the block text readers
// must end with a result or an error, never a crash or a hang. Then the bytes
// as a program, each line
// decoded in turn during a graphic-mode run. Last the block's words make an arc
// (G02/G03 in the plane, centre mode and chord count the first bytes pick),
// drawn in a graphic run: it must end in a message or a sound drawing, never
// an endless chord loop or a non-finite point. The same words then go through
// the block decoder as a G02 or G03 block of a graphic run.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "app/config/state.h"
#include "app/display/state.h"
#include "app/interp/block_decoder.h"
#include "app/interp/block_tokenizer.h"
#include "app/interp/circular_interpolation.h"
#include "app/interp/cnc_variables.h"
#include "app/interp/expression_evaluator.h"
#include "app/interp/parameter_words.h"
#include "app/interp/state.h"
#include "app/link/state.h"
#include "app/program/block_text.h"
#include "app/screen.h"
#include "app/mainwin/install_hooks.h"
#include "fuzz/fuzz_support.h"
#include "platform/device_channel.h"
#include "platform/devices.h"
#include "platform/text_file.h"
#include "tests/support/program_state.h"

namespace {

using namespace qv;

// No card is fitted: every command and reply fails at once, as the device
// file that is not there would, without a system call each.
class NoCard : public DeviceChannel {
public:
    int WriteLine(const std::string&) override { return kDeviceErrFileNotFound; }
    int ReadLine(std::string& line) override {
        line.clear();
        return kDeviceErrFileNotFound;
    }
};

struct Harness {
    // Subroutine and chain blocks read and write their work files here.
    std::string folder = fuzz::MakeProgramFolder("/dev/shm/qvinterpfuzz");
    fuzz::CountingDialogs dialogs;
    // Coarse ticks: a dwell of 999 s ends after a few thousand polls.
    fuzz::TickingClock clock{0.05};
    NoCard card;

    Harness() {
        // The upward calls the program makes (outputs off at a stop, the
        // pause window, the save before a run) go where they go in the program.
        InstallHooks();
        gScreen.dialogs = &dialogs;
        gDevices.clock = &clock;
        gDevices.deviceChannel = &card;
    }
};

// The lines of the input (at most 64), decoded one after the other as the run
// loop hands them over, in graphic mode: moves are drawn on the silent canvas.
void DecodeAsProgram(Harness& harness, std::string_view text) {
    test::ResetProgramState();
    harness.clock.Reset();
    gParams.Units = "I";
    gParams.XScrewPitch = gParams.YScrewPitch = gParams.ZScrewPitch = 5;
    gParams.XStepsPerRev = gParams.YStepsPerRev = gParams.ZStepsPerRev = 400;
    gParams.XPolarity = gParams.YPolarity = gParams.ZPolarity = 1;
    gParams.UnitsFactor = 1;
    gParams.MachiningScale = 1;
    gParams.maxspeed = 2000;
    gParams.maxrampedspeed = 20000;
    gDisplay.GraphicsMode = 1;
    gDisplay.MachineMode = 0;

    InterpState& s = gInterp;
    s.ProgLines = ProgramLines(10);
    s.ProgLineCount = 0;
    while (!text.empty() && s.ProgLineCount < 64) {
        const size_t end = text.find('\n');
        ++s.ProgLineCount;
        s.ProgLines.Resize(s.ProgLineCount + 1);
        s.ProgLines.Set(s.ProgLineCount, text.substr(0, end));
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    }
    for (int32_t line = 1; line <= s.ProgLineCount; ++line) {
        // A stop, an error or an M02 ends a run; the next line starts another.
        s.ProgramRunning = -1;
        s.CurLine = line;
        s.CurrentBlock = std::string(s.ProgLines[line]);
        DecodeNC();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace qv;
    static Harness harness;
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    // A block is one line of a program: the loader splits the file at its
    // line ends, so no block holds one. The whole input is the program below.
    const std::string text(input.substr(0, LineEndAt(input, 0)));

    gInterp = InterpState{};
    gInterp.ProgramRunning = -1;
    gInterp.CurLine = 1;
    gInterp.ProgLines = {"", text};
    gInterp.ProgLineCount = 1;

    Evaluator evaluator;
    evaluator.Evaluate(text, false);
    evaluator.Evaluate(text, true);

    NormalizeBlock(text);
    SubstituteExpressions(text);
    CheckBlockSyntax(text);
    std::string rest, pending, errors;
    NextWord(text, rest, true, pending, errors);
    ExtractBracketGroup(text, rest, errors);
    GetCodeArgument("M94", text);

    for (const char* letter : {"X", "(", ")", " ", "*"}) FindBlockLetter(text, letter);
    LetterNumber("G", text);
    int16_t found = 0;
    float value = 0;
    GetParameter(text, "X", found, value);
    TextInParens(text);

    std::string block = text;
    MultiplyInBlock(block);
    block = text;
    PreDecodeVariables(block, "=");
    block = text;
    PreDecodeVariables(block, "X");

    gInterp.CurrentBlock = text;
    DecodeVariables();
    gInterp.CurrentBlock = text;
    SetCNCVar();
    gInterp.CurrentBlock = NormalizeBlock(text);
    ReadVars();

    DecodeAsProgram(harness, input);

    const uint8_t pick = size > 0 ? data[0] : 0;
    const uint8_t chords = size > 1 ? data[1] : 0;
    gParams = MachineParameterSet{};
    gParams.XPolarity = gParams.YPolarity = gParams.ZPolarity = 1;
    gParams.XScrewPitch = gParams.YScrewPitch = gParams.ZScrewPitch = 5;
    gParams.XStepsPerRev = gParams.YStepsPerRev = gParams.ZStepsPerRev = 400;
    gParams.UnitsFactor = 1;
    gParams.MachiningScale = 1;
    gParams.Units = pick & 0x40 ? "m" : "i";
    gParams.maxspeed = 2000;
    gParams.maxrampedspeed = 20000;
    gParams.MaxStepRate = 40000;
    // Inside and outside the accepted 4 .. 7200 at both ends: mostly few
    // chords, as each one is drawn, and one pick in eight near the top.
    gParams.ChordsPerCircle = chords < 224 ? chords : 7184 + (chords - 224);  // 0 .. 223, 7184 .. 7215
    gDisplay.MachineMode = 0;
    gDisplay.GraphicsMode = 1;
    gDisplay.mnuRunCheckSyntax = pick & 0x20 ? -1 : 0;
    gLink = LinkState{};
    gInterp.ProgramRunning = -1;
    gInterp.Plane = static_cast<int16_t>(1 + pick % 3);
    gInterp.ArcCenterMode = static_cast<int16_t>((pick >> 2) & 1);
    gInterp.GCode = static_cast<int16_t>(2 + ((pick >> 3) & 1));
    if (pick & 0x10) {
        // Start where the block ends: a whole circle, or no centre for an R.
        gInterp.LastXParam = gInterp.XParam;
        gInterp.LastYParam = gInterp.YParam;
        gInterp.LastZParam = gInterp.ZParam;
    }
    CircularMove();

    // An M word would make the block an M code instead of an arc.
    if (text.find_first_of("Mm") == std::string::npos) {
        gLink = LinkState{};
        gInterp.ProgramRunning = -1;
        gInterp.CurrentBlock = (gInterp.GCode == 2 ? "G02 " : "G03 ") + text;
        DecodeNC();
    }
    return 0;
}
