#pragma once
// The program's application object. Every event of every window passes its
// notify first, before any window's own filters: there the keys held back
// (app/link/stopping_keys.h: a key that stopped the machine, a key down as a
// window was shown, a key pressed while a stop settled or before the question
// in front can have been seen) are kept from the windows and the shortcuts, so
// that no window, box or button added later can be started or answered by
// one; and every key press is held in hand while it is handled, so that a
// stop its handler writes makes it a key that stopped the machine.
#include <QApplication>

namespace qv {

class ProgramApplication : public QApplication {
public:
    ProgramApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

}  // namespace qv
