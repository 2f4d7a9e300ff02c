#include "sim/pty_server.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "platform/serial_port.h"
#include "tests/support/temp_folder.h"

namespace qv::sim {
namespace {

// A host on the slave side sends more commands than the board remembers: the
// log file gets every one of them, the board keeps only the latest.
TEST(PtyServer, LogTakesEveryCommandWhileTheBoardKeepsTheLatest) {
    test::TempFolder folder(false);
    Qb710Board board;
    PtyServer server(board);
    std::string error;
    ASSERT_TRUE(server.Open(&error)) << error;
    server.SetLog(folder.File("commands.log"));
    ::setenv("QVKWN_COM7", server.SlavePath().c_str(), 1);
    auto host = CreateSystemSerialPort();
    ASSERT_EQ(host->SetSettingsText("115200,N,8,1"), 0);  // the board's rate
    ASSERT_EQ(host->Open(7), 0);
    ::unsetenv("QVKWN_COM7");

    const size_t total = kCommandHistory + 200;
    const size_t batch = 100;  // the answers of a batch fit the terminal's queue
    for (size_t sent = 0; sent < total; sent += batch) {
        std::string frames;
        for (size_t i = sent; i < sent + batch; ++i) frames += Qb710Board::Frame("L" + std::to_string(i), 1);
        ASSERT_EQ(host->Output(frames), 0);
        for (int round = 0; round < 1000 && board.CommandCount() < sent + batch; ++round) ASSERT_TRUE(server.Poll(10));
        ASSERT_EQ(board.CommandCount(), sent + batch);
        std::string answers;
        while (host->WaitForInput(0)) host->Input(answers);
    }
    host->Close();

    std::ifstream log(folder.File("commands.log"));
    std::string line;
    size_t n = 0;
    while (std::getline(log, line)) {
        EXPECT_EQ(line, "L" + std::to_string(n)) << "line " << n;
        ++n;
    }
    EXPECT_EQ(n, total);
    const std::vector<std::string> history = board.Commands();
    ASSERT_EQ(history.size(), kCommandHistory);
    EXPECT_EQ(history.back(), "L" + std::to_string(total - 1));
}

}  // namespace
}  // namespace qv::sim
