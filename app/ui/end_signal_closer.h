#pragma once
// The windows at the end that the system asks for (a termination or hang-up
// signal). Nobody may be there to close them, and the program ends only once
// every window that waits for the operator has closed. Each is closed as its
// close box closes it, so that its own closing steps run. One whose work is
// still under way (a search, a test, a held jog: a loop of the program pumps
// above the window's own) stays until that work has given up, and one may
// open meanwhile: whatever is still open is closed again every 100 ms.
#include <QObject>
#include <QTimer>

namespace qv {

class EndSignalCloser : public QObject {
public:
    // Made before the windows it may have to close are shown: it notes, for
    // each, how many of the program's loops were pumping then.
    EndSignalCloser();
    ~EndSignalCloser() override;
    // The signal came (after EndOnSignal): the windows open now are closed,
    // and from here on every one that is open, each once no loop of the
    // program pumps above its own.
    void Start();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CloseOpenWindows();
    QTimer again_;
};

}  // namespace qv
