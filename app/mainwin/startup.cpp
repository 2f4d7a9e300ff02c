/*
 * Brings the program up in two stages that share gMainWin. The first passes the terms gate, shows
 * the splash and loads the recent files; the second reads the configuration, puts the window,
 * interpreter and machine state at their starting values, loads a file named on the command line
 * and then talks to the controller. The order matters: values taken from gParams are read after
 * LoadDefaults, and the controls stay disabled until the controller steps are through. The command
 * line is parsed by one helper for both stages.
 */
#include "app/mainwin/startup.h"

#include "app/config/state.h"
#include "app/display/main_controls.h"
#include "app/display/modal_status.h"
#include "app/display/output_indicators.h"
#include "app/display/readout.h"
#include "app/display/resize.h"
#include "app/display/state.h"
#include "app/display/status_bar.h"
#include "app/display/tool_image.h"
#include "app/display/tool_marker.h"
#include "app/display/view.h"
#include "app/display/work_area_setup.h"
#include "app/interp/state.h"
#include "app/link/accumulated_errors.h"
#include "app/link/command_channel.h"
#include "app/link/counter_reads.h"
#include "app/link/drive_settings.h"
#include "app/link/encoder_sync.h"
#include "app/link/speed_limits.h"
#include "app/link/start_position.h"
#include "app/link/state.h"
#include "app/machine/outputs.h"
#include "app/machine/state.h"
#include "app/mainwin/anti_virus_notice.h"
#include "app/mainwin/keys_and_mouse.h"
#include "app/mainwin/machine_commands.h"
#include "app/mainwin/os_detection.h"
#include "app/mainwin/part_files.h"
#include "app/mainwin/placement.h"
#include "app/mainwin/printer.h"
#include "app/mainwin/recent_files.h"
#include "app/mainwin/splash.h"
#include "app/mainwin/state.h"
#include "app/mainwin/terms_gate.h"
#include "app/mainwin/version.h"
#include "app/mainwin/view.h"
#include "app/manual/state.h"
#include "app/params/setup_commands.h"
#include "app/program/program_store.h"
#include "app/program/run_state.h"
#include "app/prompts/wait_time.h"
#include "app/screen.h"
#include "app/vb/file_name_case.h"
#include "app/vb/vb.h"
#include "platform/paths.h"
#include "platform/program_folder.h"

namespace qv {

namespace {

void Changed() { gScreen.shell->MainWindowChanged(); }

// A picture of the program folder, named in FilePathBuf so that a failure
// names it.
std::string ProgramPicture(const char* name) {
    gConfig.FilePathBuf = FindInProgramFolder(name);
    return gConfig.FilePathBuf;
}

// The picture is asked for whatever the number is, but the status text only for 0 to 99, because
// the number indexes ToolName. Tool 7 gives "TOOL #7 " and its name in capitals.
void ShowDefaultTool() {
    const int16_t tool = gParams.DefaultTool;
    LoadToolImage(tool, MainPicture::Image2);
    if (tool < 0 || tool > 99) return;
    SetStatusText(1, "TOOL #" + std::to_string(tool) + " " + vb::UCase(gParams.ToolName[tool]));
}

}  // namespace

// False means the terms gate did not pass; nothing has been shown or loaded by then.
bool Form_Initialize() {
    // Only one instance runs at a time: the program claims it before this
    // step (app/main.cpp), and a second start hands its file over instead.
    if (!TermsGatePasses()) return false;
    ShowSplash();
    WaitTime(2, -1);
    SplashPleaseWait();
    LoadMRU(CommandLineFile(gMainWin.CommandLine));
    return true;
}

void Form_Load() {
    MainWinState& w = gMainWin;
    // A signal that arrives before this point sets ExitInProgress (EndOnSignal), and the main
    // window is then not built at all.
    if (w.ExitInProgress) return;
    ApplyStartupTraceChords();
    gDisplay.TrackTool = 0;
    w.MainFormLoading = -1;
    DisableMainControls();

    w.Placement = ReadPlacement(w.Screen);
    ++w.PlacementSerial;

    w.StartupInProgress = -1;
    gParams.MinorGrid = 0.5f;
    gParams.MajorGrid = 1;
    gParams.ShowGrid = 1;
    gParams.AutoGrid = 1;
    // UnloadAllForms returns at once while this is 1, so it must be cleared here for the windows
    // of this session to be unloaded at the end.
    w.FormsUnloaded = 0;
    gDisplay.GraphicsMode = 1;
    w.Caption = MainWindowCaption();
    EmptyProgramStore();

    const std::string antiVirusWord = DetectOperatingSystem();
    if (AntiVirusNoticeDue(antiVirusWord)) ShowAntiVirusNotice();
    UnloadSplash();

    LoadDefaults();
    // A configured size outside 8.25 to 16 is ignored and the display keeps the size it had: 10 is
    // taken, 20 is not.
    if (gParams.CncFontSize >= 8.25f && gParams.CncFontSize <= 16) w.CncDispFontSize = gParams.CncFontSize;
    ClearAccumulatedErrors();
    ChangeIcon(1);
    gDisplay.sbStatusBarPictures[3] = ProgramPicture("graph.ico");
    gDisplay.sbStatusBarPictures[4] = ProgramPicture("nomach.ico");
    RefreshOutputIcons();
    Form_Resize();
    CalcScreenLayout();
    MillSetupScreen();

    w.Visible = -1;
    Changed();
    DisableMainControls();
    SetStatusText(2, "STATUS: Reading Config. File... Please Wait!");
    if (IsPrinterInstalled()) {
        w.PrinterFontSize = 12;
    } else {
        Menu(MenuId::mnuFilePrint).Enabled = 0;
        ToolbarButton(4).Enabled = 0;
    }
    w.dlgCommonDialogFlags = 4;
    // The exit asks its save question when this flag is 0, so the empty program starts as saved.
    gInterp.ProgSaved = -1;
    w.LoadingFile = -1;
    SetLabel8Caption(vb::UCaseFileName(gParams.CurrentSetupFile));

    gInterp.ProgLinesBound = 10;
    gInterp.CurLine = 0;
    // The rate is held as a sixtieth of the figure shown: 1/60 here appears as 1 in
    // lblFeedRateStat, which multiplies by 60.
    gInterp.FeedRate = 1.0f / 60;
    gDisplay.MachineMode = 0;
    gInterp.IncrementalMode = 0;
    gInterp.ProgramTested = 0;
    gInterp.RunFirstMove = 0;
    gInterp.ArcCenterMode = 1;
    gMachine.CurrentTool = gParams.DefaultTool;
    if (vb::UCase(gParams.MachineType) == "MILL") ShowDefaultTool();

    gInterp.Plane = 1;
    gInterp.CycleFirstPass = 1;
    ClearProgram(gInterp.LineEdited, gInterp.ProgLinesBound);
    // Copied after LoadDefaults, so that these hold the configured speeds.
    gManual.SavedMaxSpeed = gParams.maxspeed;
    gManual.SavedMaxRampedSpeed = gParams.maxrampedspeed;
    UpdateModeDisplay();
    UpdateDRO(1);
    gDisplay.lblFeedRateStat = vb::CStr(gInterp.FeedRate * 60);

    MachineState& m = gMachine;
    m.SpindleSpeed = 0;
    m.SpindleState = m.CoolantState = m.ChuckState = m.VacuumState = m.Aux1State = m.Aux2State = 0;
    m.RunSpindleState = 0;
    gInterp.RotaryScale = 1;
    gDisplay.ViewMouseMode = 1;
    gInterp.SingleStep = 0;
    gScreen.canvas->SetCurrent(0, 0);
    SizeToolImage();
    w.LoadingFile = 0;

    // Comes after ClearProgram and the resets above, which would otherwise wipe the program just
    // loaded or the state it set.
    LoadCommandLineFile(w.CommandLine);

    SetStatusText(2, "STATUS: Idle");
    SetMousePointer(vbHourglass);
    mnuCtrlInitStrtPos_Click();
    SendSpeedLimits();
    // With a ControllerStatus of 0 there is nothing to set a start position on or synchronise
    // with, and the start-up goes on without it.
    if (gLink.ControllerStatus != 0) {
        InitStartPosition();
        SyncPelorin();
        FBandBL();
    }
    SetMousePointer(vbDefault);
    w.StartupInProgress = 0;
    Form_Resize();
    w.MainFormLoading = 0;
    // The controls and the timer come on only now, after both start-up flags are cleared, so
    // neither is enabled while the window is half set up.
    EnableMainControls();
    w.Timer1Enabled = -1;

    DriverSend("e", false);
    // A card answers each line it is sent: a reply left unread here would be
    // taken by every later read in place of its own, one command late.
    if (!ControllerIsQB710() && gLink.ControllerStatus != 0)
        DriverGet("", "E", false, false);
    else
        ProcessQB_Buf(false);
    // Takes the five counter fields as they stand after the reply above was read, as the starting
    // values for LastCounterFields.
    for (int i = 0; i < 5; ++i) w.LastCounterFields[i] = gLink.ISParam[i];
    if (vb::UCase(gParams.ControllerType) != "QB710") Menu(MenuId::mnuViewTrackTool).Visible = 0;
    Changed();
    gScreen.display->DisplayChanged();
}

// Gives the file a command line names, or "" when it is blank or starts with a dash. One pair of
// enclosing quotes is removed: "part 1.nc" in quotes becomes part 1.nc. The length test keeps a
// lone quote mark from being cut as if it were a pair.
std::string CommandLineFile(const std::string& commandLine) {
    const std::string trimmed = vb::Trim(commandLine);
    if (trimmed.empty() || trimmed[0] == '-') return "";
    std::string path = commandLine;
    if (path.size() >= 2 && path.front() == '"' && path.back() == '"') path = path.substr(1, path.size() - 2);
    return path;
}

// A name that is empty or matches no file is passed over without a message, leaving the empty
// program in place. After a load the text counts as saved, since it matches its file, and the
// modes return to their start-up values whatever the loading did to them.
void LoadCommandLineFile(const std::string& commandLine) {
    const std::string path = CommandLineFile(commandLine);
    if (path.empty() || !FileExists(path)) return;
    QV_AutoLoad(path);
    gInterp.LineEdited = 0;
    gInterp.ProgSaved = -1;
    gInterp.IncrementalMode = 0;
    gInterp.ArcCenterMode = 1;
}

}  // namespace qv
