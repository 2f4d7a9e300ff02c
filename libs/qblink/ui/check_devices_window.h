#pragma once
// The "Check Devices" window Qblink shows while it scans a line, and the Qt
// side of Qblink's hooks. Part of the program's Qt views, not of the library.
#include <QWidget>

class QLabel;

namespace qv {

class CheckDevicesWindow : public QWidget {
public:
    CheckDevicesWindow();
    // The count caption, as the library formats it.
    void SetCount(const QString& caption);

    QLabel* deviceMessage() const { return deviceMessage_; }
    QLabel* deviceCount() const { return deviceCount_; }
    QLabel* devCnt() const { return devCnt_; }

private:
    QLabel* deviceMessage_;
    QLabel* deviceCount_;
    QLabel* devCnt_;
};

// When Qblink is loaded in this program, its messages become message boxes
// and its scan shows the Check Devices window. False (and nothing changes)
// when the program has no Qblink.
bool InstallQblinkWindows();

// The window of the scan in progress, if any.
CheckDevicesWindow* CurrentCheckDevicesWindow();

}  // namespace qv
