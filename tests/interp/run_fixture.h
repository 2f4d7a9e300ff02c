#pragma once
// A part program run in graphic mode: the program is in the editor (as a
// load leaves it), the run saves it to Autorun.tmp in a temporary program
// folder and executes the store; moves are drawn on the recording canvas, on
// a mill that shows the moves at the surface as dotted tool-up lines.
#include <string>
#include <vector>

#include "app/config/run_statistics.h"
#include "app/config/state.h"
#include "app/interp/run_loop.h"
#include "app/interp/state.h"
#include "tests/interp/interp_fixture.h"
#include "tests/link/axis_scale.h"
#include "tests/support/example_mill.h"
#include "tests/support/temp_folder.h"

namespace qv::test {

class RunTest : public InterpTest {
protected:
    RunTest() {
        Use2000StepsPerUnit(10);
        UseMillDrawingMovesAtTheSurface();
        gParams.Units = "i";
        gParams.maxspeed = 2000;
        gParams.maxrampedspeed = 20000;
        gDisplay.GraphicsMode = 1;
        gDisplay.mnuRunCheckSyntax = 0;
        gInterp.ProgTitle = "PART.CNC";
        gInterp.CncFilePath = folder_.File("PART.CNC");
    }

    // The program as the editor holds it, lines ended by CR LF.
    void Program(const std::vector<std::string>& lines) {
        std::string text;
        for (const std::string& line : lines) text += line + "\r\n";
        screen_.editor.SetText(text);
    }

    // What a run command does before the run loop.
    void Run(int16_t resume = 0) {
        gInterp.ProgramRunning = -1;
        gInterp.WaitForUserTime = 0;
        gInterp.EstRunTime = 0;
        gConfig.RunStartTime = static_cast<int32_t>(clock_.SecondsSinceMidnight());
        InitRunTimes();
        RunProgram(resume);
    }

    std::vector<std::string> Lines() const { return screen_.canvas.CallsOf("Line"); }
    std::vector<std::string> Texts() const {
        std::vector<std::string> out;
        for (const auto& box : dialogs_.Messages()) out.push_back(box.text);
        return out;
    }

    TempFolder folder_;
};

}  // namespace qv::test
