#pragma once
// The program's application object. Every event of every window passes its
// notify first, before any window's own filters: there the keys that stopped
// the machine are kept from the windows (app/link/stopping_keys.h), so that
// no window, box or button added later can be started by one.
#include <QApplication>

namespace qv {

class ProgramApplication : public QApplication {
public:
    ProgramApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

}  // namespace qv
