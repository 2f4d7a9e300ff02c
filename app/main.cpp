// qvkwn: the main program. Fills the screen and the devices with their Qt and
// system implementations, shows the main window and, once its event loop has
// returned, carries out a shut-down that was requested meanwhile.
#include <QApplication>
#include <QMainWindow>
#include <QThread>
#include <QTimer>
#include <csignal>

#include "app/interp/ui/key_pause_window.h"
#include "app/mainwin/shell.h"
#include "app/mainwin/state.h"
#include "app/mainwin/ui/qb710_comm_error_window.h"
#include "app/mainwin/ui/syntax_error_window.h"
#include "app/screen.h"
#include "app/ui/qt_clock.h"
#include "app/ui/qt_dialogs.h"
#include "app/ui/qt_mouse_pointer.h"
#include "platform/devices.h"

int main(int argc, char** argv) {
    // A device or pipe whose reader went away must give a write error to the
    // caller, not end the program in the middle of a move.
    std::signal(SIGPIPE, SIG_IGN);
    QApplication app(argc, argv);

    QMainWindow window;
    window.setWindowTitle("Quarvik Pro");
    window.resize(1024, 720);

    qv::QtClock clock;
    qv::QtDialogs dialogs(&window);
    qv::QtMousePointer pointer;
    qv::QB710CommErrorWindow commError(&window);
    qv::SyntaxErrorWindow syntaxError(&window);
    qv::gDevices.clock = &clock;
    qv::gScreen.dialogs = &dialogs;
    qv::gScreen.mousePointer = &pointer;
    qv::gScreen.commError = &commError;
    qv::gScreen.syntaxError = &syntaxError;
    qv::KeyPauseWindow keyPause(&window);
    qv::gScreen.keyPause = &keyPause;

    // The program's loops honour the quit flag as they pump; the window
    // system's own loop looks at it between events, and only while no modal
    // window runs a loop of its own above it.
    QTimer quitWatch;
    QObject::connect(&quitWatch, &QTimer::timeout, [&app] {
        if (qv::gMainWin.QuitRequested && QThread::currentThread()->loopLevel() == 1) app.quit();
    });
    quitWatch.start(100);

    window.show();
    const int rc = app.exec();
    qv::CarryOutShutDown();
    qv::gScreen = qv::Screen{};
    qv::gDevices = qv::Devices{};
    return rc;
}
