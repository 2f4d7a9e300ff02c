#pragma once
// The main window frmMain: menus, toolbar, read-out, mode buttons, file and
// output frames, Z ruler, work area, status rows, editor and status bar,
// placed by the layout the core computes. It shows gMainWin and gDisplay,
// tells the core its size, placement and the operator's clicks, and closes
// only through the exit sequence.
// A run sends display notices several times a line, far more often than a
// screen can show them: a display notice only marks the window out of date,
// and the window catches up once when events are next pumped, at most once a
// frame (kFrameMs), applying only what differs from what it shows. The main
// window's own notice (layout, placement, visibility) is applied at once.
#include <QElapsedTimer>
#include <QMainWindow>
#include <QPixmap>
#include <array>
#include <map>
#include <string>

#include "app/display/layout.h"
#include "app/display/view.h"
#include "app/machine/output_icons.h"
#include "app/machine/view.h"
#include "app/mainwin/controls.h"
#include "app/mainwin/view.h"

class QAction;
class QLabel;
class QRadioButton;
class QScrollBar;
class QTimer;
class QToolBar;
class QToolButton;

namespace qv {

class WorkAreaWidget;
class ZRulerFrame;
class ProgramEditorView;

// The object names of the output buttons of the frame "Outputs:", in the
// order the window stands them.
const std::array<const char*, kOutputButtons>& OutputButtonNames();

class MainWindow : public QMainWindow,
                   public MainWindowShell,
                   public DisplayView,
                   public OutputButtonsView {
public:
    // The shortest time between two refreshes the display notices cause.
    static constexpr int kFrameMs = 25;

    explicit MainWindow(QWidget* parent = nullptr);

    // MainWindowShell
    void MainWindowChanged() override;
    void SetFocusToEditor() override;
    std::vector<std::string> LoadedForms() override;
    void UnloadAllForms(const std::string& unused) override;
    void UnloadMainWindow() override;
    // DisplayView
    void DisplayChanged() override;
    void PaintNow() override;
    // OutputButtonsView
    void OutputStatesChanged() override;
    void OutputFrameChanged() override;

    // The window's parts, for the tests that look at them.
    QWidget* control(ControlId id) const { return controls_.at(static_cast<size_t>(id)); }
    QAction* action(MenuId id) const { return actions_.at(static_cast<size_t>(id)); }
    QAction* toolbarButton(int index) const { return toolbarActions_.at(static_cast<size_t>(index)); }
    QLabel* counter(int axis) const { return counters_.at(static_cast<size_t>(axis)); }
    QLabel* letter(int axis) const { return letters_.at(static_cast<size_t>(axis)); }
    QLabel* statusPanel(int panel) const { return panels_.at(static_cast<size_t>(panel)); }
    QRadioButton* modeButton(int index) const { return modeButtons_.at(static_cast<size_t>(index)); }
    QWidget* clientArea() const { return centralWidget(); }
    // The work area Picture1 and the Z ruler's frame Frame3: their picture
    // boxes are gScreen.canvas and gScreen.ruler.
    WorkAreaWidget* workArea() const { return workArea_; }
    ZRulerFrame* rulerFrame() const { return rulerFrame_; }
    // The program editor CncDisp.
    ProgramEditorView* editor() const { return editor_; }
    // A display notice waits for the next refresh.
    bool RefreshPending() const;

protected:
    void closeEvent(QCloseEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildMenus();
    void BuildToolbar();
    void BuildControls();
    void BuildStatusBar();
    void Refresh();
    void ScheduleRefresh();
    // A picture file, read on its first use only.
    const QPixmap& Picture(const std::string& path);
    void ApplyMenusAndToolbar();
    void ApplyControls();
    void ApplyTexts();
    void ApplyLayout();
    void ApplyPlacement();
    void RecordPlacement();
    void ClientResized();
    void Register(ControlId id, QWidget* widget);

    std::array<QWidget*, kControlCount> controls_{};
    std::array<QAction*, kMenuCount> actions_{};
    std::array<QAction*, kToolbarButtons + 1> toolbarActions_{};
    std::array<QLabel*, 4> counters_{}, letters_{};
    std::array<QRadioButton*, 3> modeButtons_{};
    std::array<QToolButton*, kOutputButtons> outputButtons_{};
    std::array<QLabel*, 5> panels_{};  // status-bar panels 1..4
    std::array<QLabel*, 8> captionRow_{}, valueRow_{};
    QToolBar* toolbar_ = nullptr;
    QWidget* buttonBlocker_ = nullptr;
    QWidget* buttonFrame_ = nullptr;
    QLabel* label5_ = nullptr;
    QLabel* label6_ = nullptr;
    WorkAreaWidget* workArea_ = nullptr;
    ZRulerFrame* rulerFrame_ = nullptr;
    ProgramEditorView* editor_ = nullptr;
    QScrollBar* outputsScroll_ = nullptr;
    QTimer* timer1_ = nullptr;
    QTimer* refreshTimer_ = nullptr;
    QTimer* converterWatch_ = nullptr;
    static constexpr int kConverterWatchMs = 200;
    QElapsedTimer sinceRefresh_;
    std::map<std::string, QPixmap> pictures_;
    // What the window shows now; a refresh sets only what differs.
    struct Shown {
        bool valid = false;
        std::string caption;
        std::array<MenuItemState, kMenuCount> menus{};
        std::array<bool, kMenuCount> inEnabledMenu{};
        int16_t checkSyntax = 0, toolbarEnabled = 0;
        std::array<ToolbarButtonState, kToolbarButtons + 1> toolbar{};
        std::array<std::string, kToolbarButtons + 1> toolTips{};
        int runPicture = -1;
        std::array<ControlState, kControlCount> controls{};
        std::array<std::string, 4> counters{};
        std::array<std::string, 8> values{};
        std::array<std::string, 5> panels{};  // texts of 1 and 2, picture files of 3 and 4
        std::string gcodeFile, label8;
        std::string cursorIcon;
        int cursorMode = -1;
        MainLayout layout;
        int clientWidth = -1, clientHeight = -1;
    } shown_;
    int appliedPlacement_ = -1;
    bool refreshing_ = false;
    // A notice came while the window was being brought up to date (showing
    // or moving it resizes it, which lays it out again).
    bool refreshAgain_ = false;
};

}  // namespace qv
