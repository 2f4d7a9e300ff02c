// Qt view tests run offscreen under one QApplication.
#include <gtest/gtest.h>

#include <QApplication>
#include <QThreadPool>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "app/mainwin/install_hooks.h"
#include "app/mainwin/ui/program_application.h"

namespace {

// The name the global thread pool gives its threads; the system keeps 15
// characters of it.
constexpr const char* kPooledThreadName = "qv ui pooled";

bool PooledThreadRunning() {
    std::error_code error;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task", error)) {
        std::ifstream comm(task.path() / "comm");
        std::string name;
        if (std::getline(comm, name) && name == kPooledThreadName) return true;
    }
    return false;
}

// Qt's painting spreads large image work over the global thread pool, whose
// threads Qt starts detached and starts however low the pool's limit is set.
// The application's end waits for them and deletes them, but a thread it has
// waited for still has its own teardown to run, which frees Qt's data for that
// thread; a process that exits before then leaves that data to the leak check
// at exit with nothing pointing at it.
void WaitForPooledThreadsToEnd() {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (PooledThreadRunning()) {
        if (std::chrono::steady_clock::now() > giveUp) {
            std::fprintf(stderr, "A pooled Qt thread was still running at exit.\n");
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qv::InstallHooks();
    int result = 0;
    {
        qv::ProgramApplication app(argc, argv);
        QThreadPool::globalInstance()->setObjectName(kPooledThreadName);
        ::testing::InitGoogleTest(&argc, argv);
        result = RUN_ALL_TESTS();
    }
    WaitForPooledThreadsToEnd();
    return result;
}
