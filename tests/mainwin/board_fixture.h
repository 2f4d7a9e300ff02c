/*
 * Prepares a started controller on the simulated board and records each command the board
 * executes, so that tests can run a main window command and then ask what was sent, moved or
 * shown. SetUp builds on the link fixture and then sets scale, speeds, pictures and recording; the
 * helpers filter the recorded list or read the display state.
 */
#pragma once
// The main window's commands against the in-process QB710 board: a started
// controller on an open link, the program folder with the mode pictures, and
// every command the board executed.
#include <algorithm>
#include <string>
#include <vector>

#include "app/link/state.h"
#include "tests/link/axis_scale.h"
#include "tests/link/link_fixture.h"
#include "tests/support/temp_folder.h"

namespace qv::test {

class BoardFixture : public LinkFixture {
protected:
    // The base SetUp comes first because the steps below work on its board and link. Recording
    // starts last, so wire leaves out commands executed before that point.
    void SetUp() override {
        LinkFixture::SetUp();
        Use2000StepsPerUnit(10);
        gParams.Units = "i";
        gParams.maxspeed = 2000;
        gParams.maxrampedspeed = 20000;
        gParams.MaxStepRate = 40000;
        gLink.ControllerStatus = 4;
        // Empty files are enough to make the names exist in the program folder.
        for (const char* picture : {"graph.ico", "nograph.ico", "mach.ico", "nomach.ico"}) folder.Write(picture, "");
        board.SetCommandSink([this](const std::string& c) { wire.push_back(c); });
    }

    // Sets both flags, since machine mode off and graphics on are stored separately.
    void GraphicMode() {
        gDisplay.MachineMode = 0;
        gDisplay.GraphicsMode = 1;
    }
    // Compares whole commands, so "C3,1" does not match "C3,10".
    size_t Count(const std::string& command) const {
        return static_cast<size_t>(std::count(wire.begin(), wire.end(), command));
    }
    bool Sent(const std::string& command) const { return Count(command) > 0; }
    // Output commands only ("C3,1").
    std::vector<std::string> Outputs() const {
        std::vector<std::string> out;
        for (const auto& c : wire)
            if (!c.empty() && c[0] == 'C') out.push_back(c);
        return out;
    }
    // Looks the panel up with find, so asking about a panel without a picture gives an empty
    // string and adds no entry to the map.
    std::string Picture(int16_t panel) const {
        const auto it = gDisplay.sbStatusBarPictures.find(panel);
        return it == gDisplay.sbStatusBarPictures.end() ? "" : it->second;
    }
    // The text of each message box so far, in the order shown.
    std::vector<std::string> Texts() const {
        std::vector<std::string> out;
        for (const auto& box : dialogs.Messages()) out.push_back(box.text);
        return out;
    }

    int32_t Counter(int motor) { return board.Machine().Counter(motor); }
    // Move commands only.
    std::vector<std::string> Moves() const {
        std::vector<std::string> out;
        for (const auto& c : wire)
            if (!c.empty() && c[0] == 'M') out.push_back(c);
        return out;
    }

    TempFolder folder;
    std::vector<std::string> wire;
};

}  // namespace qv::test
