#pragma once
// The windows at the end that the system asks for (a termination or hang-up
// signal). Nobody may be there to close them, and the program ends only once
// every window that waits for the operator has closed. Each is closed as its
// close box closes it, so that its own closing steps run. One whose work is
// still under way (a search, a test, a held jog) stays until that work has
// given up, and one may open meanwhile: whenever none of the program's loops
// is pumping events, whatever is still open is closed again.
#include <QObject>
#include <QTimer>

namespace qv {

class EndSignalCloser : public QObject {
public:
    EndSignalCloser();
    // The signal came (after EndOnSignal): the windows open now are closed,
    // and from here on every one that is open, each only while no loop of
    // the program pumps.
    void Start();

private:
    void CloseOpenWindows();
    QTimer again_;
};

}  // namespace qv
