#pragma once
// M codes against the in-process QB710 board: a machine with 2000 steps per
// unit, a MILL, a program running in machine mode, the controller found.
#include <string>
#include <vector>

#include "app/config/state.h"
#include "app/display/machine_indications.h"
#include "app/interp/mcode_executor.h"
#include "app/interp/state.h"
#include "app/link/state.h"
#include "app/machine/state.h"
#include "tests/link/move_fixture.h"

namespace qv::test {

class MCodeTest : public MoveFixture {
protected:
    void SetUp() override {
        MoveFixture::SetUp();
        gParams.MachineType = "mill";
        RefreshMachineIndications();
        gLink.ControllerStatus = 4;
        gParams.ToolNumberKey = 20;
    }
    // Runs one block's M code as the decoder hands it over.
    void Run(int16_t code, const std::string& block = "", const std::string& comment = "") {
        gInterp.MCode = code;
        gInterp.CurrentBlock = block;
        gInterp.ToolChangeText = comment;
        ExecuteMCode();
    }
    // The commands the board executed that begin with one of the letters.
    std::vector<std::string> Sent(const std::string& letters) const {
        std::vector<std::string> out;
        for (const auto& c : board.Commands())
            if (!c.empty() && letters.find(c[0]) != std::string::npos) out.push_back(c);
        return out;
    }
    // Outputs 1..8 as switched on the board (the QB710 takes the inverted level).
    bool OutputOn(int n) { return board.Machine().Output(n) == 0 && SentOutput(n); }
    bool SentOutput(int n) const {
        for (const auto& c : board.Commands())
            if (c.rfind("C" + std::to_string(n) + ",", 0) == 0) return true;
        return false;
    }
};

}  // namespace qv::test
