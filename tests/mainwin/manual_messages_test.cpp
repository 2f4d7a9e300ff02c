// The operator's manual lists the messages an operator meets, as the program
// words them: each message below, brought about as an operator would, is
// found in the manual's list. A "..." in the list stands for the part the
// program fills in (a switch, a number), and an entry may quote only the
// message's first sentence.
#include <fstream>
#include <functional>
#include <regex>
#include <string>
#include <vector>

#include "app/link/linear_move.h"
#include "app/link/return_to_start.h"
#include "app/mainwin/machine_commands.h"
#include "app/mainwin/run_commands.h"
#include "app/program/program_store.h"
#include "app/screen.h"
#include "tests/mainwin/board_fixture.h"

namespace qv::test {
namespace {

// Line breaks and runs of blanks read as one blank, as on the screen.
std::string OneLine(const std::string& text) {
    std::string out;
    for (char c : text) {
        const bool blank = c == ' ' || c == '\r' || c == '\n' || c == '\t';
        if (blank && (out.empty() || out.back() == ' ')) continue;
        out.push_back(blank ? ' ' : c);
    }
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

// The entries of the chapter "Messages and what to do": the text before " | "
// of each ": " line, alternatives split at " / ".
std::vector<std::string> MessagesListed() {
    std::ifstream in(std::string(QV_TEST_DATA_DIR) + "/../tools/manual/manual.txt", std::ios::binary);
    std::vector<std::string> entries;
    bool inChapter = false;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("# ", 0) == 0) inChapter = line == "# Messages and what to do";
        if (!inChapter || line.rfind(": ", 0) != 0) continue;
        std::string entry = line.substr(2, line.find(" | ") - 2);
        for (size_t slash; (slash = entry.find(" / ")) != std::string::npos; entry.erase(0, slash + 3))
            entries.push_back(OneLine(entry.substr(0, slash)));
        entries.push_back(OneLine(entry));
    }
    return entries;
}

bool Listed(const std::string& shown, const std::vector<std::string>& entries) {
    for (const std::string& entry : entries) {
        std::string pattern;
        for (char c : entry) {
            if (std::string("\\^$.|?*+()[]{}").find(c) != std::string::npos) pattern += '\\';
            pattern += c;
        }
        pattern = std::regex_replace(pattern, std::regex(R"(\\\.\\\.\\\.)"), ".*");
        if (std::regex_search(shown, std::regex("^" + pattern))) return true;
    }
    return false;
}

class ManualMessages : public BoardFixture {
protected:
    void ProgramInMemory(const char* text) {
        gInterp.CncFilePath = folder.File("PART.CNC");
        gScreen.editor->SetText(text);
        Save2(1);
        ASSERT_GT(gInterp.ProgLineCount, 0);
    }
};

TEST_F(ManualMessages, WhatTheOperatorIsToldIsInTheManualsList) {
    const std::vector<std::string> entries = MessagesListed();
    ASSERT_GT(entries.size(), 20u);
    const struct {
        const char* what;
        std::function<void()> bringAbout;
    } cases[] = {
        {"Auto Run with no program", [] { mnuRunAutoRun_Click(); }},
        {"Continue with no program", [] { mnuRunCont_Click(); }},
        {"Auto Run after the loaded program was cleared from the editor",
         [this] {
             gInterp.CncFilePath = folder.File("PART.CNC");
             gScreen.editor->SetText("G00 X1\r\n");
             Save2(1);
             ASSERT_EQ(gInterp.ProgLineCount, 1);
             gScreen.editor->SetText("");
             mnuRunAutoRun_Click();
         }},
        {"Retract Last Move with a last position of 0", [] { mnuRetractLastMove_Click(); }},
        {"homing with no sensor", [] { mnuCtrlHomeLmts_Click(); }},
        {"Continue once a return to start has taken the tool off the stopped run's path",
         [this] {
             ProgramInMemory("G00 X1\r\nG00 X2\r\n");
             int16_t status = 0;
             ReturnToStart(status);
             dialogs.Clear();
             mnuRunCont_Click();
         }},
        {"a run's move meets a limit switch",
         [this] {
             board.Machine().SetTravel(sim::kX, -3000, 1000000);
             gInterp.ProgramRunning = -1;
             gInterp.GCode = 0;
             gLink.XTarget = -2;
             ExecuteLinearMove(gMotion.DiagMoveStatus);
         }},
        {"a machine command in Graphic mode",
         [this] {
             GraphicMode();
             dialogs.Answer(vbCancel);
             mnuCtrlHomeLmts_Click();
         }},
        // Graphic mode from here on.
        {"Continue after a run that went to its end",
         [this] {
             ProgramInMemory("G00 X1\r\n");
             mnuRunAutoRun_Click();
             dialogs.Clear();
             mnuRunCont_Click();
         }},
        {"an M17 in a file chained from inside a subroutine",
         [this] {
             folder.Write("RET.CNC", "M17\r\n");
             ProgramInMemory("G25 #S\r\nM02\r\n#S\r\nG95 #RET\r\n");
             mnuRunAutoRun_Click();
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        dialogs.Clear();
        c.bringAbout();
        ASSERT_FALSE(dialogs.Messages().empty());
        const std::string shown = OneLine(dialogs.Messages()[0].text);
        EXPECT_TRUE(Listed(shown, entries)) << shown;
    }
}

}  // namespace
}  // namespace qv::test
