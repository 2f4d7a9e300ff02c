#pragma once
// The Qt form of the windows of later subsystems (app/plain_window.h): a
// dialog with the window's caption, its name as object name and a Close
// button. Modal ones run their own loop; a modeless one stays open beside
// the main window and is the program's single instance of its kind.
#include <QObject>
#include <QPointer>
#include <map>
#include <string>

#include "app/plain_window.h"

class QDialog;
class QWidget;

namespace qv {

class QtPlainWindows : public QObject, public PlainWindowView {
public:
    explicit QtPlainWindows(QWidget* mainWindow);
    void Show(const PlainWindow& window) override;

private:
    QWidget* mainWindow_;
    std::map<std::string, QPointer<QDialog>> modeless_;
};

}  // namespace qv
