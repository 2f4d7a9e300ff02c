#pragma once
// The motor speed test on the in-process board: X has its limit sensor on
// the plus side, one unit (2000 steps) from where the machine stands, and
// loses 40 steps (0.02 units) on a move it starts above 2200 steps a second
// or ramps above 3000; the test settings are the window's defaults.
#include <regex>
#include <string>
#include <vector>

#include "app/config/state.h"
#include "app/manual/diag_log.h"
#include "app/manual/state.h"
#include "platform/text_file.h"
#include "tests/manual/jog_fixture.h"
#include "tests/support/temp_folder.h"

namespace qv::test {

// The test settings (the window's defaults), X alone tested, its limit
// sensor on the plus side one unit (2000 steps) from where the machine stands.
inline void UseDiagTestOfX(sim::Qb710Machine& machine) {
    MachineParameterSet& p = gParams;
    p.DiagStartSpeed = 700;
    p.DiagSpeedIncrement = 200;
    p.DiagAcceleration = 5000;
    p.XLimitDir = 1;
    p.XWillTest = 1;
    machine.SetTravel(sim::kX, -1000000, 2000);
}

class DiagFixture : public JogFixture {
protected:
    void SetUp() override {
        JogFixture::SetUp();
        UseDiagTestOfX(board.Machine());
        gManual.DiagRunning = 1;
        gMotion.SpecialMoveMode = 1;
        gMotion.SpecialOp = 6;
        board.Machine().SetStepLoss(sim::kX, 2200, 3000, 40);
        PlaceAt(0, 0, 0);
    }
    // diag.log's lines, with the clock's figures (dates, durations) masked.
    std::vector<std::string> LogLines() const {
        std::vector<std::string> lines;
        ReadTextLines(DiagLogPath(), lines);
        for (std::string& line : lines) {
            line = std::regex_replace(line, std::regex(R"(\d\d/\d\d/\d{4} \d\d:\d\d:\d\d)"), "<date>");
            line = std::regex_replace(line, std::regex(R"(Elapsed Time:  [0-9.E+-]+ seconds)"),
                                      "Elapsed Time:  <s> seconds");
            line = std::regex_replace(line, std::regex(R"(Elapsed time is \d\d:\d\d:\d\d)"), "Elapsed time is <t>");
        }
        return lines;
    }
    TempFolder folder;
};

}  // namespace qv::test
