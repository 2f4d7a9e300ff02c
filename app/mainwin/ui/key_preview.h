#pragma once
// The main window sees every key before the control that has the focus: the
// keys feed the key-state table the polls read, and while a program runs a
// keystroke in the main window pauses it.
#include <QObject>

namespace qv {

class KeyPreview : public QObject {
public:
    // Watches the whole application's key events for `mainWindow`.
    explicit KeyPreview(QWidget* mainWindow);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* mainWindow_;
};

}  // namespace qv
