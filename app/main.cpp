// qvkwn: the main program. Installs the Qt implementations of the platform
// services and shows the main window.
#include <QApplication>
#include <QMainWindow>

#include "app/ui/qt_dialogs.h"
#include "platform/clock.h"

namespace {
void PumpQtEvents() { QCoreApplication::processEvents(); }
}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    qv::SetEventPump(&PumpQtEvents);

    QMainWindow window;
    window.setWindowTitle("Quarvik Pro");
    window.resize(1024, 720);

    qv::QtDialogs dialogs(&window);
    qv::SetDialogs(&dialogs);

    window.show();
    int rc = app.exec();
    qv::SetDialogs(nullptr);
    return rc;
}
