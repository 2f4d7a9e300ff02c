#pragma once
// The program started end to end against the QB710 board simulator over a
// real pseudo-terminal on serial port 1, as ./run.sh --sim sets it up: the
// example setup in a temporary program folder, the board served on its own
// thread, and an Exit at the end when the start-up reached the board. The
// test can stop the serving (the board is silent, as a stopped simulator
// is: what the program sends waits on the line) and start it again, or take
// the board's line away.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "app/link/state.h"
#include "app/mainwin/shutdown.h"
#include "app/mainwin/state.h"
#include "sim/pty_server.h"
#include "sim/qb710_board.h"
#include "tests/mainwin/example_setup.h"
#include "tests/support/program_state.h"
#include "tests/support/recording_screen.h"
#include "tests/support/temp_folder.h"
#include "tests/support/temp_registry.h"

namespace qv::test {

class BoardOverPty : public ::testing::Test {
protected:
    void SetUp() override {
        ResetProgramState();
        gMainWin.Screen = {1920, 1080, 15, 15};
        folder.Write("quarv.def", " 0 \r\nQB710-COM1.qvs\r\n");
        folder.Write("QB710-COM1.qvs", ExampleSetup());
        folder.Write("os.dat", "WINVISTA\r\n");
        std::string error;
        ASSERT_TRUE(server.Open(&error)) << error;
        ::setenv("QVKWN_COM1", server.SlavePath().c_str(), 1);
        running = true;
        thread = std::thread([this] {
            while (running) {
                if (lineCut) {
                    server.Close();
                    return;
                }
                if (paused) {
                    std::this_thread::sleep_for(std::chrono::milliseconds(5));
                    continue;
                }
                server.Poll(5);
            }
        });
    }
    void TearDown() override {
        if (gLink.QB710InUse) {
            gMainWin.Visible = 0;
            mnuFileExit_Click();  // closes the port
        }
        running = false;
        if (thread.joinable()) thread.join();
        ::unsetenv("QVKWN_COM1");
        ResetProgramState();
    }
    // Every command the board executed.
    std::vector<std::string> Commands() {
        std::lock_guard<std::mutex> lock(server.Mutex());
        return board.Commands();
    }

    TempFolder folder;
    TempRegistry registry;
    RecordingScreen screen;
    sim::Qb710Board board{115200};
    sim::PtyServer server{board};
    std::atomic<bool> running{false};
    std::atomic<bool> paused{false};   // the board does not read what is sent
    std::atomic<bool> lineCut{false};  // the board's line is gone for good
    std::thread thread;
};

}  // namespace qv::test
