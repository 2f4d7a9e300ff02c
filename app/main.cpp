// qvkwn: the main program. Installs the Qt implementations of the platform
// services and shows the main window.
#include <QApplication>
#include <csignal>
#include <QMainWindow>

#include "app/mainwin/ui/qb710_comm_error_window.h"
#include "app/mainwin/ui/syntax_error_window.h"
#include "app/ui/qt_dialogs.h"
#include "app/ui/qt_mouse_pointer.h"
#include "platform/clock.h"

namespace {
void PumpQtEvents() { QCoreApplication::processEvents(); }
}  // namespace

int main(int argc, char** argv) {
    // A device or pipe whose reader went away must give a write error to the
    // caller, not end the program in the middle of a move.
    std::signal(SIGPIPE, SIG_IGN);
    QApplication app(argc, argv);
    qv::SetEventPump(&PumpQtEvents);
    qv::InstallQtMousePointer();

    QMainWindow window;
    window.setWindowTitle("Quarvik Pro");
    window.resize(1024, 720);

    qv::QtDialogs dialogs(&window);
    qv::SetDialogs(&dialogs);
    qv::QB710CommErrorWindow commError(&window);
    qv::SetQB710CommErrorView(&commError);
    qv::SyntaxErrorWindow syntaxError(&window);
    qv::SetSyntaxErrorView(&syntaxError);

    window.show();
    int rc = app.exec();
    qv::SetSyntaxErrorView(nullptr);
    qv::SetQB710CommErrorView(nullptr);
    qv::SetDialogs(nullptr);
    qv::RemoveQtMousePointer();
    return rc;
}
