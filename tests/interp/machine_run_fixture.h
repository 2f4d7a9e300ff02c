#pragma once
// Part programs run in machine mode against the in-process QB710 board: the
// program is in the editor, the run command's bookkeeping done, and every
// command the board executed during the run is kept.
#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "app/config/run_statistics.h"
#include "app/config/state.h"
#include "app/display/state.h"
#include "app/interp/run_loop.h"
#include "app/interp/state.h"
#include "app/vb/vb.h"
#include "platform/clock.h"
#include "tests/link/move_fixture.h"
#include "tests/support/temp_folder.h"

namespace qv::test {

class MachineRun : public MoveFixture {
protected:
    void SetUp() override {
        MoveFixture::SetUp();
        gInterp.ProgramRunning = 0;
        gInterp.ProgTitle = "PART.CNC";
        gInterp.CncFilePath = folder.File("PART.CNC");
        gDisplay.mnuRunCheckSyntax = 0;
        gParams.PartDimZ = 1;
        board.SetCommandSink([this](const std::string& c) { wire.push_back(c); });
    }
    void Program(const std::vector<std::string>& lines) {
        std::string text;
        for (const std::string& line : lines) text += line + "\r\n";
        screen.editor.SetText(text);
    }
    // `startedBefore`: seconds the run command started before the loop.
    void Run(int16_t resume = 0, int32_t startedBefore = 0) {
        gInterp.ProgramRunning = -1;
        gInterp.WaitForUserTime = 0;
        gConfig.RunStartTime =
            static_cast<int32_t>(vb::RoundHalfEven(clock.SecondsSinceMidnight())) - startedBefore;
        InitRunTimes();
        wire.clear();
        qv::RunProgram(resume);
    }
    std::vector<std::string> Texts() const {
        std::vector<std::string> out;
        for (const auto& box : dialogs.Messages()) out.push_back(box.text);
        return out;
    }
    // The last box the run showed is its "End of Program.".
    void ExpectEndOfProgram() const {
        const std::vector<std::string> texts = Texts();
        if (texts.empty()) {
            ADD_FAILURE() << "no box: the run did not reach its end";
            return;
        }
        EXPECT_EQ(texts.back().rfind("End of Program.", 0), 0u) << texts.back();
    }
    // The outputs switched off in order, as StopRun does (the QB710 takes the
    // inverted level).
    static std::vector<std::string> AllOff() {
        std::vector<std::string> off;
        for (int n = 1; n <= 8; ++n) off.push_back("C" + std::to_string(n) + ",1");
        return off;
    }
    bool Contains(const std::vector<std::string>& sequence) const {
        return std::search(wire.begin(), wire.end(), sequence.begin(), sequence.end()) != wire.end();
    }
    // The run's commands without the counter polls and the watch's questions.
    std::vector<std::string> Motion() const {
        std::vector<std::string> out;
        for (const auto& c : wire)
            if (!c.empty() && c[0] != 'E' && c[0] != '$' && c[0] != '/' && c[0] != '[' && c[0] != '>') out.push_back(c);
        return out;
    }

    // The move commands the board executed, in order.
    std::vector<std::string> Moves() const {
        std::vector<std::string> out;
        for (const auto& c : wire) {
            const bool move = c.size() > 1 && c[0] == 'M' &&
                              (c[1] == '-' || std::isdigit(static_cast<unsigned char>(c[1])) != 0);
            if (move) out.push_back(c);
        }
        return out;
    }

    TempFolder folder;
    // Every command the board executed during the run.
    std::vector<std::string> wire;
};

}  // namespace qv::test
