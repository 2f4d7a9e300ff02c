// A question answers only to a key pressed after it is shown: every question
// the program asks while, or right after, the machine moves, in the real
// windows over the in-process board. The operator stops the move with a key
// (or a button), presses a second key while the stop settles and holds it on
// into the question, and a third a tenth of a second after the stop's
// question came up; each later question comes up while the key that answered
// the one before is still held. None of them reaches the question: not the
// third's press, nor any one's repeats, its release or a press of it soon
// after the release. The question stays up, and a key pressed once it can
// have been read answers it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/interp/ui/key_pause_window.h"
#include "app/interp/ui/stop_dialog_window.h"
#include "app/interp/ui/yes_no_window.h"
#include "app/link/stopping_keys.h"
#include "app/machine/state.h"
#include "app/mainwin/ui/qb710_comm_error_window.h"
#include "app/manual/ui/diagnostics_dialog.h"
#include "app/manual/view.h"
#include "app/probe/collect_geometry_window.h"
#include "app/probe/find_edges_window.h"
#include "app/probe/state.h"
#include "app/probe/ui/collect_geometry_window_ui.h"
#include "app/probe/ui/find_edges_dialog.h"
#include "app/probe/view.h"
#include "app/ui/qt_dialogs.h"
#include "app/ui/qt_keys.h"
#include "sim/card_sim.h"
#include "sim/probe_part.h"
#include "tests/manual/diag_fixture.h"
#include "tests/support/installed.h"
#include "tests/ui/machine_window_fixture.h"
#include "tests/ui/modal_guard.h"

namespace qv::test {
namespace {

// A key as the keyboard gives it: Qt's key, the X11 code of the key, its text.
struct OperatorKey {
    Qt::Key key;
    quint32 code;
    const char* text;
};
const OperatorKey kReturn{Qt::Key_Return, 36, "\r"};
const OperatorKey kEscape{Qt::Key_Escape, 9, "\x1b"};
const OperatorKey kLetterK{Qt::Key_K, 45, "k"};
const OperatorKey kSpace{Qt::Key_Space, 65, " "};

bool IsQuestion(QObject* o) {
    return qobject_cast<QMessageBox*>(o) != nullptr || dynamic_cast<KeyPauseWindow*>(o) != nullptr ||
           dynamic_cast<StopDialogWindow*>(o) != nullptr || dynamic_cast<YesNoWindow*>(o) != nullptr ||
           dynamic_cast<QB710CommErrorWindow*>(o) != nullptr;
}

// What a question says first: a box's title and its text up to its first
// line end, the pause window's and the stop's caption, a prompt's title.
std::string Says(QWidget* w) {
    QString text = w->windowTitle();
    if (auto* box = qobject_cast<QMessageBox*>(w)) text = box->windowTitle() + ": " + box->text();
    else if (auto* pause = dynamic_cast<KeyPauseWindow*>(w)) text = pause->label1()->text();
    else if (auto* label = w->findChild<QLabel*>("Label1"); label != nullptr && dynamic_cast<StopDialogWindow*>(w))
        text = label->text();
    return text.split(QRegularExpression("[\r\n]")).first().trimmed().toStdString();
}

// Sees every event the windows are given, after the application object has
// kept back what it keeps.
class EventWatch : public QObject {
public:
    explicit EventWatch(std::function<void(QObject*, QEvent*)> seen) : seen_(std::move(seen)) {
        qApp->installEventFilter(this);
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        seen_(watched, event);
        return false;
    }

private:
    std::function<void(QObject*, QEvent*)> seen_;
};

// The visible window of that type (and that name, when one is given).
template <class W>
W* Shown(const char* name = nullptr) {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        auto* window = dynamic_cast<W*>(w);
        if (window != nullptr && window->isVisible() && (name == nullptr || window->objectName() == name))
            return window;
    }
    return nullptr;
}

// How late a busy machine hands over an event; how long the operator takes
// to read a question before answering it.
constexpr double kLate = 0.5, kReads = 1.0;  // seconds

class QuestionKeys : public MachineWindow {
protected:
    void SetUp() override {
        MachineWindow::SetUp();
        qtDialogs.emplace(&*main);
        keyPause.emplace(&*main);
        yesNo.emplace(&*main);
        commError.emplace(&*main);
        views.emplace(*this);
        board.SetCommandSink([this, sink = board.CommandSink()](const std::string& c) {
            sink(c);
            if (stopPressed && (c == "Q" || c == "{")) stopWentOut = true;
        });
        watch.emplace([this](QObject* o, QEvent* e) { Seen(o, e); });
        clock.OnPump([this] { Pump(); });
    }
    void TearDown() override {
        clock.OnPump(nullptr);
        watch.reset();
        views.reset();
        commError.reset();
        yesNo.reset();
        keyPause.reset();
        qtDialogs.reset();
        MachineWindow::TearDown();
    }

    // The tool change pauses for the operator, tool 1 in the spindle of
    // three named tools.
    static void PauseForToolChanges() {
        gParams.ToolChangePause = 1;
        gParams.ToolChgUseZ = 0;
        gParams.ToolChgClearance = 0.3f;
        gParams.ZLimitDir = 1;
        gParams.ToolNumberKey = 3;
        for (int tool = 1; tool <= 3; ++tool) gParams.ToolName[tool] = "TOOL " + std::to_string(tool);
        gMachine.CurrentTool = 1;
    }

    // A part for the probe (0.25 across, on input 1) to find, at 2000 steps
    // an inch; nothing until shapes are added.
    static sim::ProbePart Part() {
        sim::ProbePart part;
        part.probeInput = 1;
        part.stepsPerUnit[0] = part.stepsPerUnit[1] = part.stepsPerUnit[2] = 2000;
        part.tipDiameter = 0.25;
        return part;
    }
    // Find Part Edges loaded, its probe tested, the probe (0.25 across, tool
    // 1 on input 1) settling a quarter of a second after each move as
    // Collect Geometry leaves it, and nothing within reach of a search of
    // half an inch.
    FindEdgesWindow& OpenFindEdges() {
        gParams.ProbeInputNumber = 1;
        gMachine.CurrentTool = 1;
        gParams.ToolDiameter[1] = 0.25f;
        gProbe.ProbeDelayTime = 0.25f;
        board.Machine().SetProbePart(Part());
        FindEdgesWindow& w = TheFindEdgesWindow() = FindEdgesWindow{};
        w.Form_Load();
        w.c.Frame1.enabled = w.c.cmdFindEdge.enabled = true;
        for (FindEdgesControl* o : {&w.c.optXAxis, &w.c.optYAxis, &w.c.optZAxis, &w.c.optAll3Axes,
                                    &w.c.optCircleCenter, &w.c.optRectCenter, &w.c.optCircularBoss,
                                    &w.c.optRectangularBoss})
            o->value = false;
        w.c.txtXAxisMax.text = w.c.txtYAxisMax.text = w.c.txtZAxisMax.text = "0.5";
        return w;
    }

    // Find Part Edges on the screen, a search of `mode` started with its
    // button and stopped by the key.
    void SearchStopped(FindEdgesControl FindEdgesControls::*mode) {
        FindEdgesDialog dialog(&*main);
        const Installed<FindEdgesView> view(gScreen.findEdges, dialog);
        FindEdgesWindow& w = OpenFindEdges();
        (w.c.*mode).value = true;
        keyWindow = [&dialog]() -> QWidget* {
            QApplication::setActiveWindow(&dialog);
            return &dialog;
        };
        stopNow = MovedFor(0.2);
        QTimer::singleShot(0, &dialog, [&dialog, &w] {
            QTest::mouseClick(dialog.control<QPushButton>("cmdFindEdge"), Qt::LeftButton);
            w.Busy = 0;
            dialog.done(QDialog::Rejected);
        });
        dialog.ShowModal(w);
    }

    // Collect Geometry on the screen, its probe (tool 2) tested as the
    // operator tests it: open, tapped, released; a trace's distances.
    void OpenCollectGeometry(CollectGeometryWindow& w, CollectGeometryWindowUi& window) {
        gParams.ProbeInputNumber = 1;
        gMachine.CurrentTool = 2;
        gParams.ToolDiameter[2] = 0.25f;
        w.Form_Load();
        window.Show(w);
        for (const double at : {100, -100, 100}) {
            board.Machine().SetProbePart(Part().Wall('X', at, 1));
            w.TmrTextDetector_Timer();
        }
        ASSERT_EQ(w.TestStage, 3);
        w.c.txtDistBtwnSamples = ".25";
        w.c.txtInitialSeekDist = "1";
        w.c.txtMaxSeekDist = ".5";
        w.c.txtBackoutDistance = ".1";
    }

    // Collect Geometry's trace of a pocket 4 by 2 inches, the probe in it
    // near its right side, stopped by the key when `now` is true.
    void TraceStopped(std::function<bool()> now) {
        CollectGeometryWindowUi window;
        const Installed<CollectGeometryView> view(gScreen.collectGeometry, window);
        CollectGeometryWindow w;
        OpenCollectGeometry(w, window);
        board.Machine().SetProbePart(Part().Pocket(0, 0, 4, 2));
        PlaceAt(7000, 2000, 0);
        w.optOtherShape_Click();
        w.c.txtDXFFileName = "outline.DXF";
        keyWindow = [&window]() -> QWidget* {
            QApplication::setActiveWindow(&window);
            return &window;
        };
        stopNow = std::move(now);
        w.cmdCollectGeometry_Click();
        EXPECT_EQ(w.Busy, 0);
        window.hide();
    }

    // The keyboard's clock (milliseconds): the test's, as the key is pressed.
    quint64 KeyboardTime() const { return 1000000 + static_cast<quint64>(clock.Elapsed() * 1000); }

    void Send(QWidget* window, QEvent::Type type, const OperatorKey& k, bool repeat, quint64 time = 0) {
        QKeyEvent e(type, k.key, Qt::NoModifier, k.code, 0, 0, k.text, repeat);
        e.setTimestamp(time != 0 ? time : KeyboardTime());
        QApplication::sendEvent(KeyReceiverOf(window), &e);
    }
    // The held key's repeat: a release and a press at one moment of the
    // keyboard's clock, both marked.
    void Repeat(QWidget* window, const OperatorKey& k) {
        const quint64 at = KeyboardTime();
        Send(window, QEvent::KeyRelease, k, true, at);
        Send(window, QEvent::KeyPress, k, true, at);
    }

    void Seen(QObject* o, QEvent* e) {
        const QEvent::Type type = e->type();
        if ((type == QEvent::KeyPress || type == QEvent::KeyRelease) &&
            std::count(watching.begin(), watching.end(), static_cast<QKeyEvent*>(e)->nativeScanCode()) > 0)
            ++reached;
        if (type == QEvent::Paint && o == shown) painted = true;
        if (type != QEvent::Show || !IsQuestion(o)) return;
        QPointer<QWidget> question = static_cast<QWidget*>(o);
        shown = question;
        painted = false;
        if (atShow) atShow(question);
        // The operator acts once the question waits for an answer.
        QTimer::singleShot(0, question, [this, question] {
            if (!question) return;
            if (atQuestion) atQuestion(question);
            else AtQuestion(question);
        });
    }
    // A key as the window system hands it over once the program lets events
    // in again: queued behind what is already waiting.
    void Post(QWidget* window, QEvent::Type type, const OperatorKey& k) {
        auto* e = new QKeyEvent(type, k.key, Qt::NoModifier, k.code, 0, 0, k.text, false);
        e->setTimestamp(KeyboardTime());
        QCoreApplication::postEvent(KeyReceiverOf(window), e);
    }
    // A tap of the key: pressed, and let go a tenth of a second later.
    void Tap(QWidget* window, const OperatorKey& k) {
        Send(window, QEvent::KeyPress, k, false);
        clock.Advance(0.1);
        if (window != nullptr && window->isVisible()) Send(window, QEvent::KeyRelease, k, false);
        else Send(&*main, QEvent::KeyRelease, k, false);
    }

    // The operator's keys while the command runs: the stop (the key, or the
    // row's button), then, as the stop settles (the window system hands them
    // over at the settling wait's first look at the events), the stop key's
    // release, the second key and two of its repeats.
    void Pump() {
        if (alsoOnPump) alsoOnPump();
        if (!stopPressed) {
            if (!stopNow || !stopNow()) return;
            stopPressed = true;
            askedBeforeStop = asked.size();
            // The key that answered a question before the command began is
            // let go by now.
            for (const OperatorKey& k : held) Send(keyWindow(), QEvent::KeyRelease, k, false);
            held.clear();
            if (stopButton) stopButton();
            else Send(keyWindow(), QEvent::KeyPress, kLetterK, false);
            return;
        }
        if (!stopWentOut || settled || asked.size() > askedBeforeStop) return;
        settled = true;
        if (!stopButton) Send(keyWindow(), QEvent::KeyRelease, kLetterK, false);
        held.push_back(kReturn);
        Send(keyWindow(), QEvent::KeyPress, kReturn, false);
        watching = {kReturn.code};
        reached = 0;
        Repeat(keyWindow(), kReturn);
        Repeat(keyWindow(), kReturn);
        settleReached = reached;
        watching.clear();
    }

    struct Asked {
        std::string says;
        bool afterStop = false;
        bool keyHeld = false;     // a key was down as it came up
        bool tookNothing = true;  // nothing of the keys held or pressed at once reached it, and it stayed up
        bool answered = false;    // a key pressed afterwards closed it
    };

    void AtQuestion(QWidget* question) {
        // The operator sees the question once it is on the screen.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(question));
        QApplication::processEvents();
        Asked a;
        a.says = Says(question);
        a.afterStop = stopPressed;
        const size_t n = asked.size();
        const OperatorKey answer = n < answers.size() ? answers[n] : kEscape;
        a.keyHeld = !held.empty();
        reached = 0;
        for (const OperatorKey& k : held) watching.push_back(k.code);
        // The stop's question: a third key comes a tenth of a second after
        // it came up, before the operator can have read it (a quick stop
        // shows it at once).
        if (stopPressed && n == askedBeforeStop) {
            clock.Advance(0.1);
            watching.push_back(kSpace.code);
            Send(question, QEvent::KeyPress, kSpace, false);
            held.push_back(kSpace);
        }
        for (const OperatorKey& k : held) {
            Repeat(question, k);
            Repeat(question, k);
            // A repeat left unmarked on a busy machine: its press handled
            // well after its release, at the same moment of the keyboard's
            // clock.
            const quint64 at = KeyboardTime();
            Send(question, QEvent::KeyRelease, k, false, at);
            clock.Advance(kLate);
            Send(question, QEvent::KeyPress, k, false, at);
            Send(question, QEvent::KeyRelease, k, false);
        }
        a.tookNothing = reached == 0 && question->isVisible();
        watching.clear();
        held.clear();
        asked.push_back(a);
        if (!question->isVisible()) return;
        clock.Advance(kReads);
        held.push_back(answer);
        Send(question, QEvent::KeyPress, answer, false);
        asked.back().answered = !question->isVisible();
        if (question->isVisible()) question->hide();
    }

    // Lets go of the key the last answer left held.
    void LetGo() {
        for (const OperatorKey& k : held) Send(&*main, QEvent::KeyRelease, k, false);
        held.clear();
        clock.Advance(kReads);
    }

    // The real views of the questions, installed while the test runs.
    struct Views {
        explicit Views(QuestionKeys& t)
            : dialogs(gScreen.dialogs, *t.qtDialogs), keyPause(gScreen.keyPause, *t.keyPause),
              stopDialog(gScreen.stopDialog, t.stopDialog), yesNo(gScreen.yesNoDialog, *t.yesNo),
              commError(gScreen.commError, *t.commError) {}
        Installed<Dialogs> dialogs;
        Installed<KeyPauseView> keyPause;
        Installed<StopDialogView> stopDialog;
        Installed<YesNoDialogView> yesNo;
        Installed<QB710CommErrorView> commError;
    };

    std::optional<QtDialogs> qtDialogs;
    std::optional<KeyPauseWindow> keyPause;
    StopDialogWindow stopDialog;
    std::optional<YesNoWindow> yesNo;
    std::optional<QB710CommErrorWindow> commError;
    std::optional<Views> views;
    std::optional<EventWatch> watch;

    // The row's command: the window its keys go to, and when the stop key
    // comes.
    std::function<QWidget*()> keyWindow;
    std::function<bool()> stopNow;
    // The row's stop when it is no key: a button of the window.
    std::function<void()> stopButton;
    // What else happens as the command lets events in.
    std::function<void()> alsoOnPump;
    std::vector<OperatorKey> answers;
    // What the operator does instead, as a question comes up (before it is
    // painted) and once it waits for its answer.
    std::function<void(QWidget*)> atShow, atQuestion;
    QPointer<QWidget> shown;
    bool painted = false;
    // For each question, whether a press posted as it came up was handed over
    // before its first paint.
    std::vector<bool> earlyUnpainted;

    bool stopPressed = false, stopWentOut = false, settled = false;
    size_t askedBeforeStop = 0;
    int settleReached = 0;
    // The keys down, the operator's last answer's or the second key.
    std::vector<OperatorKey> held;
    // The keys whose events reaching a window are counted (reached).
    std::vector<quint32> watching;
    int reached = 0;
    std::vector<Asked> asked;
};

struct Question {
    const char* says;
    OperatorKey answer;
};

struct Row {
    const char* what;
    std::vector<Question> questions;
    // Sets the command up (keyWindow, stopNow) and runs it to its end.
    std::function<void()> run;
    // What the answers made of it.
    std::function<void()> check;
};

TEST_F(QuestionKeys, EveryQuestionAnswersOnlyAKeyPressedAfterItIsShown) {
    // F5 on `program`; the stop key in the main window once the board has
    // moved for `seconds`.
    const auto run = [this](const std::vector<std::string>& program, double seconds) {
        keyWindow = [this]() -> QWidget* {
            QApplication::setActiveWindow(&*main);
            return &*main;
        };
        stopNow = MovedFor(seconds);
        Program(program);
        Choose("mnuRunAutoRun");
    };
    // The run ended where it was stopped, short of X 3 Y 3.
    const auto stoppedShort = [this] {
        EXPECT_EQ(gInterp.ProgramRunning, 0);
        EXPECT_LT(Counter(sim::kX), 6000);
    };
    const Row rows[] = {
        {"a run's pause window, then the step pause and the end",
         {{"<PROGRAM PAUSE>", kReturn}, {"<PROGRAM PAUSE>", kReturn}, {"System Message: End of Program.", kReturn}},
         [&] { run({"G90", "G01 X3 Y3 F10", "M02"}, 0.5); },
         [&] { EXPECT_EQ(XYZ(), (std::vector<int32_t>{6000, 6000, 0})); }},
        {"the M00 and M01 boxes, each while the step pause's answer is held",
         {{"<PROGRAM PAUSE>", kReturn}, {"<PROGRAM PAUSE>", kReturn}, {"M00 Temporary STOP !", kReturn},
          {"<PROGRAM PAUSE>", kReturn}, {"<PROGRAM PAUSE>", kReturn}, {"M01 Temporary STOP !", kReturn},
          {"<PROGRAM PAUSE>", kReturn}, {"System Message: End of Program.", kReturn}},
         [&] { run({"G90", "G01 X0.8 Y0.8 F100", "M00", "G01 X1.2 Y1.2", "M01", "M02"}, 0.2); },
         [&] { EXPECT_EQ(XYZ(), (std::vector<int32_t>{2400, 2400, 0})); }},
        {"the tool change's prompt",
         {{"<PROGRAM PAUSE>", kReturn}, {"<PROGRAM PAUSE>", kReturn}, {"M06 - Tool Change", kReturn},
          {"<PROGRAM PAUSE>", kReturn}, {"<PROGRAM PAUSE>", kReturn}, {"System Message: End of Program.", kReturn}},
         [&] {
             PauseForToolChanges();
             run({"G90", "G01 X0.8 Y0.8 F100", "M06 T3", "G01 X1.2 Y1.2", "M02"}, 0.2);
             gParams.ToolChangePause = 0;
         },
         [&] {
             EXPECT_EQ(gMachine.CurrentTool, 3);
             EXPECT_EQ(XYZ(), (std::vector<int32_t>{2400, 2400, 0}));
         }},
        {"\"Program stopped.\" after the pause window's Stop",
         {{"<PROGRAM PAUSE>", kEscape}, {"System Message: Program stopped.", kReturn}},
         [&] { run({"G90", "G01 X3 Y3 F10", "M02"}, 0.5); },
         stoppedShort},
        {"\"Program stopped.\" after the toolbar's Stop",
         {{"System Message: Program stopped.", kReturn}},
         [&] {
             stopButton = [this] { Choose("Toolbar1.Buttons(15)"); };
             run({"G90", "G01 X3 Y3 F10", "M02"}, 0.5);
         },
         stoppedShort},
        {"Move To Point's pause",
         {{"<Motion Paused>", kEscape}},
         [&] {
             keyWindow = []() -> QWidget* {
                 QDialog* window = Shown<QDialog>("frmMove2Point");
                 if (window != nullptr) QApplication::setActiveWindow(window);
                 return window;
             };
             stopNow = MovedFor(0.2);
             MoveToPoint({{.x = "2", .feed = "10"}});
         },
         [&] { EXPECT_LT(Counter(sim::kX), 4000) << "the move stopped where the key stopped it"; }},
        {"Home to Limits' pause",
         {{"<Motion Paused>", kEscape}},
         [&] {
             gParams.XLimitDir = gParams.YLimitDir = gParams.ZLimitDir = -1;
             for (int motor : {sim::kX, sim::kY, sim::kZ}) board.Machine().SetTravel(motor, -4000, 1000000);
             keyWindow = [this]() -> QWidget* {
                 QApplication::setActiveWindow(&*main);
                 return &*main;
             };
             stopNow = MovedFor(0.2);
             Choose("mnuCtrlHomeLmts");
         },
         [&] { EXPECT_GT(Counter(sim::kZ), -4000) << "the homing stopped where the key stopped it"; }},
        {"the diagnostics' pause",
         {{"<Motion Paused>", kEscape}},
         [&] {
             UseDiagTestOfX(board.Machine());
             QtDiagnostics diagnostics(&*main);
             const Installed<DiagnosticsView> view(gScreen.diagnostics, diagnostics);
             keyWindow = [] { return Shown<DiagsDialog>(); };
             stopNow = MovedFor(0.2);
             QTimer::singleShot(0, &*main, [] {
                 DiagsDialog* dialog = Shown<DiagsDialog>();
                 ASSERT_NE(dialog, nullptr);
                 dialog->findChild<QPushButton*>("cmdBegin")->click();
                 dialog->findChild<QPushButton*>("cmdCancel")->click();
             });
             Choose("mnuCtrlDiag");
         },
         [&] { EXPECT_EQ(gManual.DiagRunning, 0); }},
        {"Find Part Edges' box of an X search stopped",
         {{"X-Axis: You are about to find the left edge of the part.", kReturn},
          {"X-Axis: No edge was found along the X-axis !", kReturn}},
         [&] { SearchStopped(&FindEdgesControls::optXAxis); },
         [&] { EXPECT_EQ(TheFindEdgesWindow().Cancelled, -1); }},
        {"Find Part Edges' box of a bore's search stopped",
         {{"Quarvik Pro: You are about to find the center of a dugout circle.", kReturn},
          {"X-Axis Error: No edge was found !", kReturn}},
         [&] { SearchStopped(&FindEdgesControls::optCircleCenter); },
         [&] { EXPECT_EQ(TheFindEdgesWindow().Cancelled, -1); }},
        {"Collect Geometry's box of its search stopped, then its question of the trace stopped",
         {{"Collect Geometry: You are about to plot the shape of an irregular smooth 'pocket' or cutout.", kReturn},
          {"Collect Geometry: No edge was found !", kReturn},
          {"Move Cancelled: Process stopped !", kEscape}},
         [&] {
             // A few points into the trace: while its twentieth move runs.
             TraceStopped([this] {
                 return std::count_if(wire.begin(), wire.end(), [](const std::string& c) { return c[0] == 'M'; }) >=
                        20;
             });
         },
         [&] { EXPECT_FALSE(std::filesystem::exists(folder.File("DXF/outline.DXF"))) << "Cancel keeps nothing"; }},
        // Last: the link is off line after it.
        {"the communication question of a board fallen silent",
         {{"<PROGRAM PAUSE>", kReturn},
          {"<PROGRAM PAUSE>", kReturn},
          {"System Message: No usable counter reply from the QB710 while watching the move.", kReturn},
          {"System Message: QB710 Communication Error.", kEscape},
          {"System Message: Program stopped.", kReturn}},
         [&] {
             // Once the run goes on from its step pause, the board hears and
             // answers nothing more.
             alsoOnPump = [this, silent = SilentOnceMovedFor(0.2)] {
                 if (asked.size() >= 2) silent();
             };
             run({"G90", "G01 X1 F60", "G01 Y1", "M02"}, 0.3);
         },
         [&] {
             EXPECT_EQ(gInterp.ProgramRunning, 0);
             EXPECT_EQ(gLink.QB710InUse, 0) << "No to going on with the board";
         }},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        // Each command from the same place: the tool where its counters say,
        // no limit switch in reach, no part on the table.
        sim::Qb710Machine& m = board.Machine();
        for (int motor : {sim::kX, sim::kY, sim::kZ, sim::kA}) m.SetTravel(motor, -100000000, 100000000);
        m.ClearProbePart();
        const auto at = [&m](int motor) { return std::to_string(m.Position(motor)); };
        m.Execute("L" + at(sim::kX) + "," + at(sim::kZ) + "," + at(sim::kY) + "," + at(sim::kA),
                  clock.MonotonicSeconds());
        PlaceAt(0, 0, 0);
        wire.clear();
        answers.clear();
        for (const Question& q : r.questions) answers.push_back(q.answer);
        asked.clear();
        alsoOnPump = nullptr;
        stopButton = nullptr;
        stopPressed = stopWentOut = settled = false;
        settleReached = 0;
        const ModalGuard guard(30000);
        r.run();
        LetGo();
        EXPECT_FALSE(guard.hung);
        EXPECT_TRUE(stopPressed) << "the command ran long enough for the stop key";
        EXPECT_TRUE(settled) << "the second key came while the stop settled";
        EXPECT_EQ(settleReached, 0) << "the second key's repeats reached a window while the stop settled";
        std::vector<std::string> says;
        for (const Asked& a : asked) says.push_back(a.says);
        std::vector<std::string> expected;
        for (const Question& q : r.questions) expected.push_back(q.says);
        EXPECT_EQ(says, expected) << ::testing::PrintToString(says);
        for (const Asked& a : asked) {
            // A question before the command began comes up with no key held.
            EXPECT_EQ(a.keyHeld, a.afterStop) << a.says << ": a key was held as it came up, or none";
            EXPECT_TRUE(a.tookNothing) << a.says << ": the held key reached it";
            EXPECT_TRUE(a.answered) << a.says << ": the key pressed afterwards did not answer it";
        }
        r.check();
        ExpectBoardStaysPut();
    }
}


// The questions the machine raises by itself, with no stop before them: a
// box of the run, the tool change's prompt, the run's end, a probe's result,
// the communication question. A press the window system hands over before
// the question is painted, or one made a tenth of a second after, before
// anyone can have read it, answers nothing, however late a busy program hands
// it over; a press half a second after answers it.
TEST_F(QuestionKeys, AQuestionTheMachineRaisesTakesNoPressMadeBeforeItCouldBeSeen) {
    struct Seen {
        std::string says;
        bool keptEarly = false;         // neither press reached it, and it stayed up
        bool answered = false;          // the press half a second after closed it
    };
    std::vector<Seen> seen;
    size_t opened = 0;  // questions before the machine's: answered once read
    QObject probe;
    atShow = [&](QWidget* question) {
        const size_t n = asked.size() + seen.size();
        if (n < opened) return;
        // Pressed as it comes up: handed over behind the events waiting,
        // and noted whether that was before its first paint.
        watching = {answers[n].code};
        reached = 0;
        Post(question, QEvent::KeyPress, answers[n]);
        Post(question, QEvent::KeyRelease, answers[n]);
        QTimer::singleShot(0, &probe, [&] { earlyUnpainted.push_back(!painted); });
    };
    atQuestion = [&](QWidget* question) {
        EXPECT_TRUE(QTest::qWaitForWindowExposed(question));
        QApplication::processEvents();
        Seen s;
        s.says = Says(question);
        const OperatorKey answer = answers[asked.size() + seen.size()];
        if (seen.size() + asked.size() < opened) {
            // Asked before the search, as the operator's click begins it:
            // answered once read.
            asked.push_back({s.says});
            clock.Advance(kReads);
            Tap(question, answer);
            asked.back().answered = !question->isVisible();
            if (question->isVisible()) question->hide();
            return;
        }
        clock.Advance(0.1);
        const quint64 made = KeyboardTime();
        Tap(question, answer);
        // A second key pressed with it, handed over by a busy program only
        // after the question's quarter second: made before it could be
        // seen, however late it comes.
        clock.Advance(kLate);
        watching.push_back(kSpace.code);
        Send(question, QEvent::KeyPress, kSpace, false, made);
        Send(question, QEvent::KeyRelease, kSpace, false, made + 80);
        s.keptEarly = reached == 0 && question->isVisible();
        watching.clear();
        clock.Advance(0.4);
        Tap(question, answer);
        s.answered = !question->isVisible();
        if (question->isVisible()) question->hide();
        seen.push_back(s);
    };
    const auto run = [this](const std::vector<std::string>& program) {
        Program(program);
        Choose("mnuRunAutoRun");
    };
    const struct {
        const char* what;
        std::vector<Question> questions;
        size_t opened;  // how many of them come before the search, as the click begins it
        std::function<void()> run;
        std::function<void()> check;
    } rows[] = {
        {"the M00 and M01 boxes and the run's end",
         {{"M00 Temporary STOP !", kReturn}, {"M01 Temporary STOP !", kReturn},
          {"System Message: End of Program.", kReturn}},
         0,
         [&] { run({"G90", "G00 X0.2", "M00", "G00 X0.4", "M01", "G00 X0.5", "M02"}); },
         [&] { EXPECT_EQ(XYZ(), (std::vector<int32_t>{1000, 0, 0})); }},
        {"the tool change's prompt",
         {{"M06 - Tool Change", kReturn}, {"System Message: End of Program.", kReturn}},
         0,
         [&] {
             PauseForToolChanges();
             run({"G90", "G00 X0.2", "M06 T3", "G00 X0.5", "M02"});
             gParams.ToolChangePause = 0;
         },
         [&] { EXPECT_EQ(gMachine.CurrentTool, 3) << "the prompt answered Yes once it could be read"; }},
        {"Find Part Edges' box of a search that finds no edge",
         {{"X-Axis: You are about to find the left edge of the part.", kReturn},
          {"X-Axis: No edge was found along the X-axis !", kReturn}},
         1,
         [&] {
             FindEdgesDialog dialog(&*main);
             const Installed<FindEdgesView> view(gScreen.findEdges, dialog);
             FindEdgesWindow& w = OpenFindEdges();
             w.c.optXAxis.value = true;
             QTimer::singleShot(0, &dialog, [&dialog, &w] {
                 QTest::mouseClick(dialog.control<QPushButton>("cmdFindEdge"), Qt::LeftButton);
                 w.Busy = 0;
                 dialog.done(QDialog::Rejected);
             });
             dialog.ShowModal(w);
         },
         [] {}},
        {"the communication question of a board fallen silent",
         {{"System Message: No usable counter reply from the QB710 while watching the move.", kReturn},
          {"System Message: QB710 Communication Error.", kEscape},
          {"System Message: Program stopped.", kReturn}},
         0,
         [&] {
             alsoOnPump = SilentOnceMovedFor(0.2);
             run({"G90", "G01 X1 F60", "G01 Y1", "M02"});
         },
         [&] { EXPECT_EQ(gLink.QB710InUse, 0) << "No to going on with the board"; }},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        sim::Qb710Machine& m = board.Machine();
        for (int motor : {sim::kX, sim::kY, sim::kZ, sim::kA}) m.SetTravel(motor, -100000000, 100000000);
        m.ClearProbePart();
        PlaceAt(0, 0, 0);
        answers.clear();
        for (const Question& q : r.questions) answers.push_back(q.answer);
        asked.clear();
        seen.clear();
        earlyUnpainted.clear();
        opened = r.opened;
        alsoOnPump = nullptr;
        const ModalGuard guard(30000);
        r.run();
        LetGo();
        EXPECT_FALSE(guard.hung);
        std::vector<std::string> says;
        for (const Asked& a : asked) says.push_back(a.says);
        for (const Seen& s : seen) says.push_back(s.says);
        std::vector<std::string> expected;
        for (const Question& q : r.questions) expected.push_back(q.says);
        EXPECT_EQ(says, expected) << ::testing::PrintToString(says);
        for (const Asked& a : asked) EXPECT_TRUE(a.answered) << a.says << ": a press once it was read did not answer it";
        ASSERT_EQ(earlyUnpainted.size(), seen.size());
        for (size_t i = 0; i < seen.size(); ++i) {
            EXPECT_TRUE(earlyUnpainted[i]) << seen[i].says << ": the first press came after the question was painted";
            EXPECT_TRUE(seen[i].keptEarly) << seen[i].says << ": a press made before it could be seen reached it";
            EXPECT_TRUE(seen[i].answered) << seen[i].says << ": the press half a second after did not answer it";
        }
        r.check();
        ExpectBoardStaysPut();
    }
}

// Run > Step on a program never tested: the box that warns of it is the
// run's question, which a tap a tenth of a second after it came up does not
// answer. Return answers it once read, and a second Return a tenth of a
// second later, made before the first step pause can have been seen (handed
// over as it comes up, or half a second late), steps nothing: the pause
// stays, and the machine has done the first line alone. A press once the
// pause can have been read steps on.
TEST_F(QuestionKeys, TheFirstStepPauseTakesNoSecondPressOfTheAnswerBeforeIt) {
    for (const double late : {0.0, kLate}) {
        SCOPED_TRACE("the second press handed over " + std::to_string(late) + " s late");
        PlaceAt(0, 0, 0);
        wire.clear();
        gInterp.ProgramTested = 0;
        quint64 second = 0;  // when the second press was made
        std::vector<std::string> says;
        std::vector<std::vector<int32_t>> atPauses;
        bool pauseKept = false, untestedKept = false;
        atShow = [&](QWidget* question) {
            if (second == 0 || dynamic_cast<KeyPauseWindow*>(question) == nullptr) return;
            // Handed over once the program lets events in again, to the
            // control that has the focus then.
            QTimer::singleShot(0, question, [this, question, late, made = second] {
                clock.Advance(late);
                Send(question, QEvent::KeyPress, kReturn, false, made);
                Send(question, QEvent::KeyRelease, kReturn, false, made + 80);
            });
            second = 0;
        };
        atQuestion = [&](QWidget* question) {
            EXPECT_TRUE(QTest::qWaitForWindowExposed(question));
            QApplication::processEvents();
            says.push_back(Says(question));
            const bool firstPause = dynamic_cast<KeyPauseWindow*>(question) != nullptr && atPauses.empty();
            if (dynamic_cast<KeyPauseWindow*>(question) != nullptr) {
                board.Advance(clock.MonotonicSeconds());
                atPauses.push_back(XYZ());
            }
            if (firstPause) pauseKept = question->isVisible();
            if (says.size() == 1) {
                // The run's own question: a tap a tenth of a second after it
                // came up answers nothing.
                clock.Advance(0.1);
                Tap(question, kReturn);
                untestedKept = question->isVisible();
            }
            clock.Advance(kReads);
            Send(question, QEvent::KeyPress, kReturn, false);
            if (says.size() == 1) second = KeyboardTime() + 100;
            clock.Advance(0.08);
            Send(question->isVisible() ? question : &*main, QEvent::KeyRelease, kReturn, false);
            if (question->isVisible()) question->hide();
        };
        const ModalGuard guard(30000);
        Program({"G00 X0.1", "G00 X0.2", "G00 X0.3", "M02"});
        Choose("mnuRunStep");
        EXPECT_FALSE(guard.hung);
        ASSERT_GE(says.size(), 2u);
        EXPECT_NE(says[0].find("Untested part program"), std::string::npos) << says[0];
        EXPECT_TRUE(untestedKept) << "a tap made before the run's question could be read answered it";
        EXPECT_TRUE(pauseKept) << "the second press answered the first step pause";
        ASSERT_FALSE(atPauses.empty());
        EXPECT_EQ(atPauses.front(), (std::vector<int32_t>{200, 0, 0})) << "the first pause came after the first line";
        EXPECT_EQ(XYZ(), (std::vector<int32_t>{600, 0, 0}));
        atShow = nullptr;
        atQuestion = nullptr;
        gInterp.ProgramTested = 1;
    }
}

// Questions that follow one another at once (an M00 box after another, a box
// that the answer to another opens): the key that answered one is down as the
// next comes up, and the operator's next press, 0.3 to 0.5 seconds after the
// last, answers it.
TEST_F(QuestionKeys, QuestionsThatFollowOneAnotherTakeEveryFreshPress) {
    double interval = 0;
    double lastPress = -1;
    std::vector<OperatorKey> down;
    const auto until = [this](double at) {
        if (clock.Elapsed() < at) clock.Advance(at - clock.Elapsed());
    };
    atQuestion = [&](QWidget* question) {
        EXPECT_TRUE(QTest::qWaitForWindowExposed(question));
        QApplication::processEvents();
        const double seenAt = clock.Elapsed();
        Asked a;
        a.says = Says(question);
        a.keyHeld = !down.empty();
        // The last press's key comes up a tenth of a second after it.
        until(lastPress + 0.1);
        for (const OperatorKey& k : down) Send(question, QEvent::KeyRelease, k, false);
        down.clear();
        a.tookNothing = question->isVisible();
        // The first question is read for a second; each later one gets the
        // next press, `interval` after the last or after it came up. The
        // run's end report follows the stop that ends the run, and is that
        // stop's question.
        const double wait = a.says == "System Message: End of Program." ? std::max(interval, kStopWindowUnseen)
                                                                         : interval;
        until(lastPress < 0 ? seenAt + kReads : std::max(lastPress, seenAt) + wait);
        lastPress = clock.Elapsed();
        const OperatorKey answer = answers[asked.size()];
        down.push_back(answer);
        asked.push_back(a);
        Send(question, QEvent::KeyPress, answer, false);
        asked.back().answered = !question->isVisible();
        if (question->isVisible()) question->hide();
    };
    const struct {
        const char* what;
        std::vector<Question> questions;
        std::vector<std::string> program;
        std::vector<int32_t> end;  // counters X, Y, Z
    } rows[] = {
        {"M00, M00, M01 one after another",
         {{"M00 Temporary STOP !", kReturn}, {"M00 Temporary STOP !", kReturn}, {"M01 Temporary STOP !", kReturn},
          {"System Message: End of Program.", kReturn}},
         {"G90", "M00", "M00", "M01", "G00 X0.5", "M02"},
         {1000, 0, 0}},
        {"M00 stopped, and the box its Stop opens",
         {{"M00 Temporary STOP !", kEscape}, {"System Message: Program stopped.", kReturn}},
         {"G90", "M00", "G00 X0.5", "M02"},
         {0, 0, 0}},
    };
    for (const auto& r : rows) {
        for (const double apart : {0.3, 0.4, 0.5}) {
            SCOPED_TRACE(std::string(r.what) + ", presses " + std::to_string(apart) + " s apart");
            PlaceAt(0, 0, 0);
            interval = apart;
            lastPress = -1;
            answers.clear();
            for (const Question& q : r.questions) answers.push_back(q.answer);
            asked.clear();
            const ModalGuard guard(30000);
            Program(r.program);
            Choose("mnuRunAutoRun");
            for (const OperatorKey& k : down) Send(&*main, QEvent::KeyRelease, k, false);
            down.clear();
            clock.Advance(kReads);
            EXPECT_FALSE(guard.hung);
            std::vector<std::string> says;
            for (const Asked& a : asked) says.push_back(a.says);
            std::vector<std::string> expected;
            for (const Question& q : r.questions) expected.push_back(q.says);
            EXPECT_EQ(says, expected) << ::testing::PrintToString(says);
            for (size_t i = 0; i < asked.size(); ++i) {
                EXPECT_EQ(asked[i].keyHeld, i > 0) << asked[i].says << ": the last answer's key was down as it came up";
                EXPECT_TRUE(asked[i].tookNothing) << asked[i].says << ": the held key's release answered it";
                EXPECT_TRUE(asked[i].answered) << asked[i].says << ": the fresh press did not answer it";
            }
            EXPECT_EQ(XYZ(), r.end);
            ExpectBoardStaysPut();
        }
    }
}

// The toolbar's Stop ends the run before any stop goes out (the QB710's is
// sent as its click is handled; an older card, whose moves are over when the
// click comes, is sent none): either way the stop settles. The repeats of a
// key pressed at once reach no window, and "Program stopped." is the stop's
// question, which takes no press made within half a second of it.
TEST_F(QuestionKeys, TheToolbarsStopSettlesOnEveryController) {
    sim::CardSim card;
    bool repeatsReached = false, keptSoon = false, answered = false;
    std::string says;
    atQuestion = [&](QWidget* question) {
        EXPECT_TRUE(QTest::qWaitForWindowExposed(question));
        QApplication::processEvents();
        says = Says(question);
        Send(question, QEvent::KeyRelease, kReturn, false);
        clock.Advance(0.2);
        watching = {kReturn.code};
        reached = 0;
        Tap(question, kReturn);
        keptSoon = reached == 0 && question->isVisible();
        watching.clear();
        clock.Advance(kReads);
        Tap(question, kReturn);
        answered = !question->isVisible();
        if (question->isVisible()) question->hide();
    };
    const struct {
        const char* what;
        bool onCard;
    } rows[] = {{"the QB710", false}, {"an older card", true}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        std::optional<Installed<DeviceChannel>> cardChannel;
        if (r.onCard) {
            cardChannel.emplace(gDevices.deviceChannel, card);
            gParams.ControllerType = "KORVELD";
            gLink.QB710InUse = 0;
        }
        PlaceAt(0, 0, 0);
        says.clear();
        repeatsReached = keptSoon = answered = false;
        bool clicked = false;
        const auto moved = MovedFor(0.2);
        clock.OnPump([&] {
            const bool moving = r.onCard ? std::count_if(card.Commands().begin(), card.Commands().end(),
                                                         [](const std::string& c) { return c[0] == 'm'; }) >= 2
                                         : moved();
            if (clicked || !moving) return;
            clicked = true;
            // Clicked as the window system hands the click over.
            auto* action = main->findChild<QAction*>("Toolbar1.Buttons(15)");
            ASSERT_NE(action, nullptr);
            QWidget* button = main->findChild<QToolBar*>()->widgetForAction(action);
            ASSERT_NE(button, nullptr);
            QTest::mouseClick(button, Qt::LeftButton);
            // A key pressed at once, held: its repeats while the stop settles.
            Send(&*main, QEvent::KeyPress, kReturn, false);
            watching = {kReturn.code};
            reached = 0;
            Repeat(&*main, kReturn);
            Repeat(&*main, kReturn);
            repeatsReached = reached > 0;
            watching.clear();
        });
        const ModalGuard guard(30000);
        Program({"G90", "G01 X0.5 F30", "G01 X1", "G01 X1.5", "G01 X2", "M02"});
        Choose("mnuRunAutoRun");
        clock.OnPump(nullptr);
        EXPECT_FALSE(guard.hung);
        ASSERT_TRUE(clicked) << "the run moved long enough for the Stop";
        EXPECT_FALSE(repeatsReached) << "the repeats of a key pressed as the stop settled reached a window";
        EXPECT_EQ(says, "System Message: Program stopped.");
        EXPECT_TRUE(keptSoon) << "a press a fifth of a second after the stop's question answered it";
        EXPECT_TRUE(answered) << "a press once it could be read did not answer it";
        if (r.onCard) {
            gParams.ControllerType = "QB710";
            gLink.QB710InUse = 1;
        }
    }
}
}  // namespace
}  // namespace qv::test
