#pragma once
// The whole screen for tests: one recording view per slot of gScreen,
// installed while the object lives; the previous set is put back when it
// goes, also when the test fails. Every view answers as the silent one does
// until a test scripts it.
//   test::RecordingScreen screen;
//   screen.dialogs.Answer(vbNo);
//   ...
//   EXPECT_EQ(screen.dialogs.Messages().size(), 1u);
#include "app/mainwin/text_editor.h"
#include "app/screen.h"
#include "tests/support/recording_canvas.h"
#include "tests/support/recording_comm_log_view.h"
#include "tests/support/recording_display_dialogs.h"
#include "tests/support/recording_display_view.h"
#include "tests/support/recording_feeds_view.h"
#include "tests/support/recording_jog_window_view.h"
#include "tests/support/recording_find_replace_view.h"
#include "tests/support/recording_help_view.h"
#include "tests/support/recording_key_pause_view.h"
#include "tests/support/recording_mainwin_views.h"
#include "tests/support/recording_mouse_pointer.h"
#include "tests/support/recording_output_buttons.h"
#include "tests/support/recording_params_views.h"
#include "tests/support/recording_plain_windows.h"
#include "tests/support/recording_print_views.h"
#include "tests/support/recording_probe_views.h"
#include "tests/support/recording_prompt_views.h"
#include "tests/support/recording_run_from_line_view.h"
#include "tests/support/recording_spindle_speed_view.h"
#include "tests/support/recording_startup_views.h"
#include "tests/support/recording_wizard_views.h"
#include "tests/support/recording_tool_views.h"
#include "tests/support/scripted_dialogs.h"

namespace qv::test {

class RecordingScreen {
public:
    RecordingScreen();
    ~RecordingScreen();
    RecordingScreen(const RecordingScreen&) = delete;
    RecordingScreen& operator=(const RecordingScreen&) = delete;

    ScriptedDialogs dialogs;
    RecordingCanvas canvas;
    RecordingCanvas ruler;
    RecordingMousePointer mousePointer;
    MemoryClipboard clipboard;
    RecordingShell shell;
    TextEditor editor;
    RecordingDisplayView display;
    RecordingOutputButtons outputButtons;
    RecordingSpindleSpeedView spindleSpeedDialog;
    RecordingSetToolLengthView setToolLength;
    RecordingCommLogView commLog;
    RecordingJogWindowView jogWindow;
    RecordingDiagnosticsView diagnostics;
    RecordingCommErrorView commError;
    RecordingSyntaxErrorView syntaxError;
    RecordingKeyPauseView keyPause;
    RecordingStopDialogView stopDialog;
    RecordingYesNoView yesNoDialog;
    RecordingInteractiveCommandView interactiveCommand;
    RecordingRunFromLineView runFromLine;
    RecordingSplashView splash;
    RecordingTermsView terms;
    RecordingAntiVirusView antiVirus;
    RecordingAboutView about;
    RecordingPlainWindows plainWindows;
    RecordingGridDialogView gridDialog;
    RecordingMaterialSizeView materialSize;
    RecordingFindReplaceView findReplace;
    RecordingBoltCircleView boltCircle;
    RecordingPocketingView pocketing;
    RecordingEngraveView engrave;
    RecordingDxfImportView dxfImport;
    RecordingDxfFinalView dxfFinal;
    RecordingToolChestView toolChest;
    RecordingToolStartView toolStart;
    RecordingNewToolPosView newToolPos;
    RecordingMachParamView machParam;
    ScriptedPasswordPrompt passwordPrompt;
    RecordingAssignJogKeyView assignJogKey;
    RecordingCuttingSpeedView cuttingSpeed;
    RecordingPrintDialogView printDialog;
    RecordingHelpView help;
    RecordingCollectGeometryView collectGeometry;
    RecordingFindEdgesView findEdges;

private:
    Screen previous_;
};

}  // namespace qv::test
