#pragma once
// The real main window installed as the screen's main window, editor and run
// panel, over a fresh program state of a mill in graphic mode.
#include <gtest/gtest.h>

#include <QApplication>
#include <QSize>
#include <memory>
#include <optional>

#include "app/config/state.h"
#include "app/display/state.h"
#include "app/mainwin/state.h"
#include "app/mainwin/ui/main_window.h"
#include "app/screen.h"
#include "tests/support/program_state.h"
#include "tests/support/recording_screen.h"
#include "tests/support/temp_folder.h"
#include "tests/support/temp_registry.h"

namespace qv::test {

class MainWindowFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ResetProgramState();
        gParams.MachineType = "mill";
        gDisplay.GraphicsMode = 1;
        gMainWin.Visible = -1;
    }
    void TearDown() override {
        shell.reset();
        editor.reset();
        display.reset();
        window.reset();
        ResetProgramState();
    }
    // A new window becomes the screen's and lays itself out (at `size`
    // when one is given).
    void Install(QSize size = {}) {
        window = std::make_unique<MainWindow>();
        shell.emplace(gScreen.shell, *window);
        editor.emplace(gScreen.editor, *window->editor());
        display.emplace(gScreen.display, *window);
        if (size.isValid()) window->resize(size);
        window->MainWindowChanged();
        QApplication::processEvents();
    }

    TempFolder folder;
    TempRegistry registry;
    RecordingScreen screen;
    std::unique_ptr<MainWindow> window;
    std::optional<Installed<MainWindowShell>> shell;
    std::optional<Installed<ProgramEditor>> editor;
    std::optional<Installed<DisplayView>> display;
};

}  // namespace qv::test
