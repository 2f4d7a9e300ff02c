/*
 * Connects the link library to Qt: InstallQblinkWindows hands it callbacks for a message box and
 * for showing, updating and closing a small scan window. The window callbacks share g_window, and
 * each show replaces it with a new window. Texts arrive as Windows-1252 bytes and are converted
 * before Qt displays them.
 */
#include "libs/qblink/ui/check_devices_window.h"

#include <dlfcn.h>

#include <QFont>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>

#include "app/ui/windows1252.h"
#include "libs/qblink/qblink.h"

namespace qv {

namespace {

QFont LabelFont() {
    QFont font("Helvetica");
    font.setPixelSize(16);
    return font;
}

QLabel* Label(QWidget* parent, const char* text, const QRect& where, Qt::Alignment align) {
    auto* label = new QLabel(text, parent);
    label->setGeometry(where);
    label->setAlignment(align);
    label->setFont(LabelFont());
    return label;
}

void Bevel(QWidget* parent, const QRect& where) {
    auto* frame = new QFrame(parent);
    frame->setFrameStyle(QFrame::Panel | QFrame::Raised);
    frame->setGeometry(where);
}

// Becomes null by itself when the window is deleted, so a count or close that comes after the user
// has closed the window is skipped instead of reaching freed memory.
QPointer<CheckDevicesWindow> g_window;

// The library's texts have no caption of their own: the program's title stands.
void MessageBox(void*, const char* text) {
    QMessageBox box(QMessageBox::NoIcon, QGuiApplication::applicationDisplayName(), FromWindows1252(text),
                    QMessageBox::Ok);
    // Runs its own event loop until the box is dismissed, so the library call that raised the
    // message waits here.
    box.exec();
}

// The scan does not let the event loop run, so each change is painted at once.
void ShowWindow(void*) {
    // A window left from an earlier scan goes first; once g_window is overwritten, nothing here
    // could close it.
    if (g_window) g_window->close();
    g_window = new CheckDevicesWindow;
    g_window->show();
    g_window->raise();
    g_window->repaint();
}

void SetCount(void*, const char* caption) {
    if (g_window) g_window->SetCount(FromWindows1252(caption));
}

// The closed window deletes itself when the event loop next runs.
void CloseWindow(void*) {
    if (g_window) g_window->close();
}

}  // namespace

CheckDevicesWindow::CheckDevicesWindow() : QWidget(nullptr, Qt::Dialog | Qt::WindowStaysOnTopHint) {
    // The window has no parent to delete it, so closing is what frees it.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle("Check Devices");
    // Changing a window flag hides a visible widget, so this belongs here, before show().
    setWindowFlag(Qt::WindowMinMaxButtonsHint, false);
    setFixedSize(318, 144);
    QFont font("MS Sans Serif");
    font.setBold(true);
    font.setPixelSize(11);
    setFont(font);
    // The bevels come before the labels because later siblings are stacked on top; the other way
    // round the panels would lie over the texts.
    Bevel(this, QRect(34, 20, 249, 53));
    Bevel(this, QRect(38, 92, 241, 25));
    deviceMessage_ = Label(this, "Checking for active devices.  Please wait!", QRect(57, 28, 203, 36), Qt::AlignCenter);
    deviceMessage_->setWordWrap(true);
    deviceCount_ = Label(this, "Number of Devices Found: ", QRect(44, 95, 190, 18), Qt::AlignLeft | Qt::AlignVCenter);
    devCnt_ = Label(this, "0", QRect(235, 95, 41, 18), Qt::AlignRight | Qt::AlignVCenter);
}

void CheckDevicesWindow::SetCount(const QString& caption) {
    devCnt_->setText(caption);
    repaint();
}

// Between close and the next run of the event loop this still returns the closed window; after
// that, null.
CheckDevicesWindow* CurrentCheckDevicesWindow() { return g_window; }

bool InstallQblinkWindows() {
    // Looked up rather than linked: the program itself does not use Qblink.
    auto* install = reinterpret_cast<decltype(&qbSetUiHooks)>(::dlsym(RTLD_DEFAULT, "qbSetUiHooks"));
    // A null lookup means the library is not loaded in this process.
    if (!install) return false;
    // The context stays null; the callbacks ignore it and use g_window.
    QbUiHooks hooks{};
    hooks.messageBox = MessageBox;
    hooks.deviceWindowShow = ShowWindow;
    hooks.deviceWindowCount = SetCount;
    hooks.deviceWindowClose = CloseWindow;
    // A local struct is enough, since qbSetUiHooks copies it.
    install(&hooks);
    return true;
}

}  // namespace qv
