// A program of its own on a real X display, for the display-loss watcher's
// test: the watcher is what ends the process, which a test program cannot
// survive. It says "watching" on its standard output once the watcher is
// installed and the window system's loop runs; `ended` says "ended", and
// every report of the window system that reaches the handler installed
// before the watcher says "report: TEXT". The way it is started:
//   watch    the watcher installed, then the loop until the display goes
//   stopped  installed and taken off again, as at the program's own end
//   report   installed; a report of the program's own while the connection
//            holds, then a normal end (status 0)
#include <QGuiApplication>
#include <QTimer>
#include <QWindow>
#include <cstdio>
#include <cstring>
#include <string>

#include <unistd.h>

#include "app/ui/display_loss.h"

namespace {

// Straight to the descriptor: the process may end in the next moment.
void Say(const std::string& line) {
    const std::string text = line + "\n";
    for (size_t done = 0; done < text.size();) {
        const ssize_t n = ::write(STDOUT_FILENO, text.data() + done, text.size() - done);
        if (n <= 0) return;
        done += static_cast<size_t>(n);
    }
}

void Record(QtMsgType, const QMessageLogContext&, const QString& text) {
    Say("report: " + text.toStdString());
}

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode != "watch" && mode != "stopped" && mode != "report") {
        std::fprintf(stderr, "usage: %s watch|stopped|report\n", argv[0]);
        return 2;
    }
    QGuiApplication app(argc, argv);
    // A window on the display, as the program has: the connection is in use.
    QWindow window;
    window.resize(100, 100);
    window.show();
    qInstallMessageHandler(Record);
    qv::WatchDisplayLoss([] { Say("ended"); });
    if (mode == "stopped") qv::StopWatchingDisplayLoss();
    QTimer::singleShot(0, [&mode] {
        Say("watching");
        if (mode != "report") return;
        qWarning("a report of the program's own");
        QTimer::singleShot(200, [] { QCoreApplication::exit(0); });
    });
    return app.exec();
}
