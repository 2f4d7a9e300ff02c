// qvkwn: the main program. Fills the screen and the devices with their Qt and
// system implementations, runs the start-up (terms, splash, the main window's
// load step), then the window system's loop; once that loop has returned it
// carries out a shut-down that was requested meanwhile.
#include <QApplication>
#include <QSessionManager>
#include <QSocketNotifier>
#include <filesystem>
#include <cstdio>
#include <memory>

#include "app/display/ui/grid_dialog_window.h"
#include "app/display/ui/material_size_window.h"
#include "app/probe/ui/find_edges_dialog.h"
#include "app/wizards/ui/bolt_circle_window_ui.h"
#include "app/wizards/ui/engrave_window_ui.h"
#include "app/wizards/ui/pocketing_window_ui.h"
#include "app/params/ui/machine_param_window.h"
#include "app/probe/ui/collect_geometry_window_ui.h"
#include "app/display/ui/work_area_widgets.h"
#include "app/interp/ui/interactive_command_box.h"
#include "app/interp/ui/key_pause_window.h"
#include "app/interp/ui/run_from_line_window.h"
#include "app/interp/ui/stop_dialog_window.h"
#include "app/interp/ui/yes_no_window.h"
#include "app/machine/ui/set_tool_length_window.h"
#include "app/machine/ui/spindle_speed_window.h"
#include "app/hooks.h"
#include "app/mainwin/hand_over.h"
#include "app/mainwin/install_hooks.h"
#include "app/mainwin/shell.h"
#include "app/manual/ui/comm_log_window.h"
#include "app/manual/ui/diagnostics_dialog.h"
#include "app/manual/ui/qt_jog_windows.h"
#include "app/mainwin/shutdown.h"
#include "app/mainwin/startup.h"
#include "app/mainwin/state.h"
#include "app/mainwin/ui/about_window.h"
#include "app/mainwin/ui/anti_virus_window.h"
#include "app/mainwin/ui/key_preview.h"
#include "app/mainwin/ui/loop_watch.h"
#include "app/mainwin/ui/tool_chest_window.h"
#include "app/mainwin/ui/tool_position_windows.h"
#include "app/mainwin/ui/find_replace_window.h"
#include "app/mainwin/ui/main_window.h"
#include "app/mainwin/ui/pdf_help_window.h"
#include "app/mainwin/ui/print_dialog_window.h"
#include "app/mainwin/ui/program_application.h"
#include "app/mainwin/ui/qt_printer.h"
#include "app/mainwin/ui/program_editor_view.h"
#include "app/mainwin/ui/qb710_comm_error_window.h"
#include "app/mainwin/ui/splash_window.h"
#include "app/mainwin/ui/syntax_error_window.h"
#include "app/mainwin/ui/terms_window.h"
#include "app/screen.h"
#include "app/ui/display_loss.h"
#include "app/ui/end_signal_closer.h"
#include "app/ui/qt_clipboard.h"
#include "app/ui/qt_clock.h"
#include "app/ui/qt_dialogs.h"
#include "app/wizards/ui/dxf_final_window.h"
#include "app/wizards/ui/dxf_import_window.h"
#include "app/ui/qt_keys.h"
#include "app/ui/qt_mouse_pointer.h"
#include "app/ui/plain_windows.h"
#include "app/ui/x11_key_events.h"
#include "app/wizards/ui/feeds_window_view.h"
#include "platform/devices.h"
#include "platform/end_signals.h"
#include "platform/large_buffers.h"
#include "platform/program_folder.h"
#include "platform/single_instance.h"

namespace {

// The program's command line: what Qt left of its arguments, joined by
// blanks. The arguments' own bytes: a file name is the file system's, whatever
// the locale makes of it.
std::string CommandLine(int argc, char** argv) {
    std::string line;
    for (int i = 1; i < argc; ++i) {
        if (i > 1) line += ' ';
        line += argv[i];
    }
    return line;
}

// The folder the program was started in, as the file system's bytes.
std::string WorkingFolder() {
    std::error_code error;
    return std::filesystem::current_path(error).string();
}

}  // namespace

int main(int argc, char** argv) {
    // A device or pipe whose reader went away, or a file grown to the size
    // limit, must give a write error to the caller, not end the program in
    // the middle of a move.
    qv::IgnoreWriteSignals();
    qv::ReturnLargeBuffersWhenFreed();
    // The calls up the stack (app/hooks.h), before anything can make them.
    qv::InstallHooks();
    qv::ProgramApplication app(argc, argv);
    const std::string commandLine = CommandLine(argc, argv);

    // One instance per user and program folder: a second start hands its
    // file to the first and ends without showing its window. Another
    // installation (its own QVKWN_HOME, maybe on another display) is an
    // instance of its own.
    const std::string instanceFolder = qv::InstanceFolder();
    const std::string instanceName = qv::InstanceName(qv::ProgramFolder());
    qv::InstanceServer instance(instanceName);
    std::string instanceError;
    switch (instance.Claim(instanceFolder, &instanceError)) {
        case qv::InstanceServer::Role::Second: {
            // The "already running" box may stand on a display nobody looks
            // at (a virtual one): the terminal is told too.
            if (QString::fromLocal8Bit(commandLine.c_str()).trimmed().isEmpty())
                std::fprintf(stderr, "qvkwn: already running for the program folder %s\n",
                             qv::ProgramFolder().c_str());
            qv::QtDialogs dialogs(nullptr);
            qv::gScreen.dialogs = &dialogs;
            qv::SecondStart(commandLine, WorkingFolder(),
                            [&instanceFolder, &instanceName](const std::string& message) {
                                qv::SendToRunningInstance(instanceFolder, message, 5000, instanceName);
                            });
            qv::gScreen = qv::Screen{};
            return 0;
        }
        case qv::InstanceServer::Role::Failed:
            std::fprintf(stderr, "qvkwn: no single-instance check (%s)\n", instanceError.c_str());
            break;
        case qv::InstanceServer::Role::First:
            break;
    }

    qv::WatchX11KeyEvents();
    qv::QtClock clock;
    qv::QtMousePointer pointer;
    qv::MainWindow window;
    qv::QtDialogs dialogs(&window);
    qv::SplashWindow splash;
    qv::TermsWindow terms;
    qv::AntiVirusWindow antiVirus(&splash);
    qv::AboutWindow about(&window);
    qv::QB710CommErrorWindow commError(&window);
    qv::SyntaxErrorWindow syntaxError(&window);
    qv::KeyPauseWindow keyPause(&window);
    qv::KeyPreview keyPreview(&window);
    qv::GridDialogWindow gridDialog(&window);
    qv::MaterialSizeWindow materialSize(&window);
    qv::MachParamWindow machParam(&window);
    qv::PasswordPromptWindow passwordPrompt(&window);
    qv::AssignJogKeyWindow assignJogKey(&machParam);
    qv::FindReplaceWindow findReplace(&window);
    qv::ToolChestWindow toolChest(&window);
    qv::ToolStartWindow toolStart(&window);
    qv::NewToolPosWindow newToolPos(&window);
    qv::QtClipboard clipboard;
    qv::gDevices.clock = &clock;
    qv::Screen& screen = qv::gScreen;
    screen.dialogs = &dialogs;
    screen.mousePointer = &pointer;
    screen.shell = &window;
    screen.editor = window.editor();
    screen.clipboard = &clipboard;
    screen.findReplace = &findReplace;
    screen.display = &window;
    screen.outputButtons = &window;
    screen.splash = &splash;
    screen.terms = &terms;
    screen.antiVirus = &antiVirus;
    screen.about = &about;
    screen.commError = &commError;
    screen.syntaxError = &syntaxError;
    screen.keyPause = &keyPause;
    qv::QtPlainWindows plainWindows(&window);
    screen.plainWindows = &plainWindows;
    qv::QtJogWindows jogWindows(&window);
    screen.jogWindow = &jogWindows;
    qv::QtDiagnostics diagnostics(&window);
    screen.diagnostics = &diagnostics;
    // The M00/M01 stop shows without an owner.
    qv::StopDialogWindow stopDialog;
    screen.stopDialog = &stopDialog;
    qv::YesNoWindow yesNo(&window);
    screen.yesNoDialog = &yesNo;
    qv::RunFromLineWindow runFromLine(&window);
    screen.runFromLine = &runFromLine;
    qv::InteractiveCommandBox interactiveCommand(&window);
    screen.interactiveCommand = &interactiveCommand;
    screen.canvas = &window.workArea()->canvas();
    screen.ruler = &window.rulerFrame()->ruler().canvas();
    screen.gridDialog = &gridDialog;
    screen.materialSize = &materialSize;
    // The wizards: two beside the main window, the Engraver modal over it.
    qv::BoltCircleWindowUi boltCircle;
    screen.boltCircle = &boltCircle;
    qv::PocketingWindowUi pocketing;
    screen.pocketing = &pocketing;
    // Probing: Collect Geometry beside the main window.
    qv::CollectGeometryWindowUi collectGeometry;
    screen.collectGeometry = &collectGeometry;
    qv::EngraveWindowUi engrave(&window);
    screen.engrave = &engrave;
    qv::SpindleSpeedWindow spindleSpeed(&window);
    qv::CommunicationsLogWindow commLog(&window);
    screen.commLog = &commLog;
    screen.spindleSpeedDialog = &spindleSpeed;
    qv::SetToolLengthWindow setToolLength(&window);
    screen.setToolLength = &setToolLength;
    qv::DxfImportWindowQt dxfImport(&window);
    qv::DxfFinalWindowQt dxfFinal(&dxfImport);
    screen.dxfImport = &dxfImport;
    screen.dxfFinal = &dxfFinal;
    screen.toolChest = &toolChest;
    screen.toolStart = &toolStart;
    screen.newToolPos = &newToolPos;
    screen.machParam = &machParam;
    screen.passwordPrompt = &passwordPrompt;
    screen.assignJogKey = &assignJogKey;
    qv::FeedsWindowView cuttingSpeed;
    screen.cuttingSpeed = &cuttingSpeed;
    qv::PrintDialogWindow printDialog(&window);
    screen.printDialog = &printDialog;
    qv::QtPrinterOutput printer(&window, &window.workArea()->canvas());
    qv::QtPrinterProbe printerProbe;
    qv::gDevices.printer = &printer;
    qv::gDevices.printerProbe = &printerProbe;
    qv::PdfHelpWindow pdfHelp;
    screen.help = &pdfHelp;
    // Find Part Edges is modal without an owner.
    qv::FindEdgesDialog findEdges;
    screen.findEdges = &findEdges;

    // Before the window has seen a key, the held modifiers are all the
    // start-up's hidden chords can be told by.
    qv::RecordHeldModifiers(QGuiApplication::queryKeyboardModifiers());
    qv::gMainWin.CommandLine = commandLine;

    int rc = 0;
    if (qv::Form_Initialize()) {
        qv::Form_Load();
        // A hand-over from a later start: served between events once the
        // window is loaded (one that came meanwhile waits in the socket's
        // queue). The notifier rests while one is served, so a save question
        // it asks cannot let a second one in.
        std::unique_ptr<QSocketNotifier> handOvers;
        if (instance.ListenFd() >= 0) {
            handOvers = std::make_unique<QSocketNotifier>(instance.ListenFd(), QSocketNotifier::Read);
            QObject::connect(handOvers.get(), &QSocketNotifier::activated, [&] {
                handOvers->setEnabled(false);
                instance.ServeOne([&window](const std::string& message) {
                    const int32_t loaded = qv::ReceiveHandOver(message);
                    window.MainWindowChanged();
                    return loaded;
                });
                handOvers->setEnabled(true);
            });
        }

        // A termination or hang-up signal stops a run and switches the
        // outputs off between events (the handler only wakes this notifier);
        // the windows that wait for the operator are closed, since nobody may
        // be there, and the end is finished once the loops have returned.
        qv::EndSignalCloser closer;
        std::unique_ptr<QSocketNotifier> endSignals;
        if (const int fd = qv::WatchEndSignals(); fd >= 0) {
            endSignals = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
            QObject::connect(endSignals.get(), &QSocketNotifier::activated, [fd, &closer] {
                if (qv::TakeEndSignal(fd) == 0) return;
                qv::EndOnSignal();
                closer.Start();
            });
        }
        // The display going away ends the program as a signal does, at once:
        // the window system takes no event from then on.
        qv::WatchDisplayLoss([&clock] {
            clock.StopPumping();
            qv::EndOnDisplayLost();
        });
        qv::gHooks.seeDisplayLoss = qv::SeeDisplayLoss;
        // The end of the desktop session runs the Exit command; Cancel at one
        // of its questions asks the session to go on.
        QObject::connect(&app, &QGuiApplication::commitDataRequest, [](QSessionManager& manager) {
            manager.allowsInteraction();
            if (qv::EndOfSession()) manager.cancel();
        });

        // An exit that waited for a run, the error routine's shut-down and
        // the program's end, carried out between events.
        qv::LoopWatch watch;
        if (!qv::gMainWin.QuitRequested) rc = app.exec();
        qv::StopWatchingDisplayLoss();
        qv::CarryOutShutDown();
    }
    qv::gScreen = qv::Screen{};
    qv::gDevices = qv::Devices{};
    return rc;
}
