#include "app/wizards/pocketing_window.h"

#include <algorithm>
#include <cmath>

#include "app/config/product.h"
#include "app/config/state.h"
#include "app/machine/state.h"
#include "app/program/editor_insert.h"
#include "app/screen.h"
#include "app/vb/vb.h"
#include "app/wizards/wizard_number_text.h"

namespace qv {

PocketingSettings gPocketingSettings;

namespace {

class SilentView : public PocketingView {
public:
    void Show(PocketingWindow&) override {}
    void Changed() override {}
    void Close() override {}
    Canvas& Preview() override { return SilentCanvas(3); }
    double PreviewWidth() const override { return 3015; }
    double PreviewHeight() const override { return 4185; }
};

PocketingView& View() { return *gScreen.pocketing; }

double R(double v) { return vb::RoundHalfEven(v); }

// A box's text as a single: its number, or what was remembered before when
// it holds none (or one beyond the single range).
void Remember(const std::string& text, float& kept) {
    double v = 0;
    if (!NumberFromText(text, v)) return;
    const vb::Checked<float> s = vb::CSng(v);
    if (s.ok()) kept = s.value;
}

// One field's number for the checks: `ok` false when the text is not one.
struct Field {
    double value = 0;
    bool ok = false;
};
Field Read(const std::string& text) {
    Field f;
    f.ok = NumberFromText(text, f.value) && vb::CSng(f.value).ok();
    return f;
}

}  // namespace

PocketingView& SilentPocketingView() {
    static SilentView view;
    return view;
}

PocketingWindow& ThePocketingWindow() {
    static PocketingWindow window;
    return window;
}

void PocketingWindow::Changed() { View().Changed(); }

void PocketingWindow::Form_Load() {
    *this = PocketingWindow();
    loaded = true;
    const int16_t tool = gMachine.CurrentTool;
    if (tool >= 0 && tool < 100) txtToolDiameter = PlainDigits(gParams.ToolDiameter[tool]);
    const PocketingSettings& s = gPocketingSettings;
    if (s.remembered) {
        if (s.shape == 2) {
            optCircle_Click();
        } else {
            optRectangle_Click();
        }
        txtWidthPerPass = PlainDigits(s.widthPerPass);
        txtFinishingClearance = PlainDigits(s.wallClearance);
        txtFinishDepthClearance = PlainDigits(s.depthClearance);
        txtDepthPerPass = PlainDigits(s.depthPerPass);
        txtStartDepth = PlainDigits(s.startLevel);
        txtFinalDepth = PlainDigits(s.finalLevel);
        txtStartingX = PlainDigits(s.x);
        txtStartingY = PlainDigits(s.y);
        if (s.plungeFeed > 0) txtPlungeFeedRate = PlainDigits(s.plungeFeed);
        if (s.cutFeed > 0) txtCutFeedRate = PlainDigits(s.cutFeed);
        txtLength = PlainDigits(s.length);
        txtWidth = PlainDigits(s.width);
        txtDiameter = PlainDigits(s.diameter);
    }
    txtGCode.clear();
    ClearPreview();
    Changed();
}

void PocketingWindow::Form_Unload() {
    if (!loaded) return;
    PocketingSettings& s = gPocketingSettings;
    s.shape = optCircle ? 2 : 1;
    Remember(txtWidthPerPass, s.widthPerPass);
    Remember(txtFinishingClearance, s.wallClearance);
    Remember(txtFinishDepthClearance, s.depthClearance);
    Remember(txtDepthPerPass, s.depthPerPass);
    Remember(txtStartDepth, s.startLevel);
    Remember(txtFinalDepth, s.finalLevel);
    Remember(txtStartingX, s.x);
    Remember(txtStartingY, s.y);
    Remember(txtLength, s.length);
    Remember(txtWidth, s.width);
    Remember(txtDiameter, s.diameter);
    Remember(txtPlungeFeedRate, s.plungeFeed);
    Remember(txtCutFeedRate, s.cutFeed);
    s.remembered = true;
    loaded = false;
}

void PocketingWindow::optRectangle_Click() {
    optRectangle = true;
    optCircle = false;
    diameterEnabled = false;
    rectangleFieldsEnabled = true;
    lblX = "Bottom Left Corner X";
    lblY = "Bottom Left Corner Y";
    Changed();
}

void PocketingWindow::optCircle_Click() {
    optCircle = true;
    optRectangle = false;
    diameterEnabled = true;
    rectangleFieldsEnabled = false;
    lblX = "Circle Center X";
    lblY = "Circle Center Y";
    Changed();
}

void PocketingWindow::cmdCompute_Click() {
    std::string errors, warnings;
    const auto error = [&](const char* m) { errors += std::string(m) + "\r\n"; };
    // A check against another field is made only while that field holds a
    // number (its own message stands in the list otherwise).
    const Field tool = Read(txtToolDiameter);
    if (!tool.ok) {
        error("Tool Diameter is required and must be numeric.");
    } else if (tool.value <= 0) {
        error("Tool Diameter must be greater than 0.");
    }
    const Field step = Read(txtWidthPerPass);
    if (!step.ok) {
        error("Cutting Width Per Pass is required and must be numeric.");
    } else if (step.value <= 0) {
        error("Cutting Width Per Pass must be greater than 0.");
    }
    if (step.ok && tool.ok && step.value > tool.value)
        warnings += "Cutting Width Per Pass is greater than the Tool Diameter.  "
                    "Using these values may not yield the desired pocketing results.\r\n";
    const Field depthStep = Read(txtDepthPerPass);
    if (!depthStep.ok) {
        error("Cutting Depth Per Pass is required and must be numeric.");
    } else if (depthStep.value <= 0) {
        error("Cutting Depth Per Pass must be greater than 0.");
    }
    const Field wall = Read(txtFinishingClearance);
    if (!wall.ok) {
        error("Finishing Pass Clearance is required and must be numeric.");
    } else if (wall.value < 0) {
        error("Finishing Pass Clearance cannot not be less than 0.");
    } else if (step.ok && step.value <= wall.value) {
        error("Finishing Pass Clearance must be less than the Cutting Width Per Pass.");
    }
    const Field depthClear = Read(txtFinishDepthClearance);
    if (!depthClear.ok) {
        error("Finishing Depth Clearance is required and must be numeric.");
    } else if (depthClear.value < 0) {
        error("Finishing Depth Clearance cannot not be less than 0.");
    } else if (depthStep.ok && depthStep.value <= depthClear.value) {
        error("Finishing Depth Clearance must be less than the Cutting Depth Per Pass.");
    }
    const Field length = Read(txtLength), width = Read(txtWidth), diameter = Read(txtDiameter);
    if (optRectangle) {
        if (!length.ok) {
            error("Rectangle Length is required and must be numeric.");
        } else if (length.value <= 0) {
            error("Rectangle Length must be greater than 0.");
        } else if (tool.ok && length.value < tool.value) {
            error("Rectangle Length must not be less than the Tool Diameter.");
        }
        if (!width.ok) {
            error("Rectangle Width is required and must be numeric.");
        } else if (width.value <= 0) {
            error("Rectangle Width must be greater than 0.");
        } else if (tool.ok && width.value < tool.value) {
            error("Rectangle width must not be less than the Tool Diameter.");
        }
    } else {
        if (!diameter.ok) {
            error("Circle Diameter is required and must be numeric.");
        } else if (diameter.value <= 0) {
            error("Circle Diameter must be greater than 0.");
        } else if (tool.ok && diameter.value < tool.value) {
            error("Circle Diameter must not be less than the Tool Diameter.");
        }
    }
    const Field x = Read(txtStartingX), y = Read(txtStartingY);
    if (!x.ok) error("The Starting X Coordinate is required and must be numeric.");
    if (!y.ok) error("The Starting Y Coordinate is required and must be numeric.");
    const Field start = Read(txtStartDepth), final = Read(txtFinalDepth);
    if (!start.ok) error("Start Z-Level is required and must be numeric.");
    if (!final.ok) {
        error("Final Z-Level is required and must be numeric.");
    } else if (start.ok && start.value <= final.value) {
        error("Final Z-Level must be less than Start Z-Level.");
    }
    const Field plunge = Read(txtPlungeFeedRate), feed = Read(txtCutFeedRate);
    if (!plunge.ok) {
        error("The Plunge Feed Rate must be numeric.");
    } else if (plunge.value <= 0) {
        error("Plunge Feed Rate must be greater than 0.");
    }
    if (!feed.ok) {
        error("The Cut Feed Rate must be numeric.");
    } else if (feed.value <= 0) {
        error("Cut Feed Rate must be greater than 0.");
    }
    if (!errors.empty()) {
        MsgBox(errors, vbOKOnly | vbExclamation, kAppTitle);
        return;
    }
    if (!warnings.empty()) MsgBox(warnings, vbOKOnly | vbInformation, kAppTitle);
    PocketRequest r;
    r.X0 = static_cast<float>(x.value);
    r.Y0 = static_cast<float>(y.value);
    r.T = static_cast<float>(tool.value);
    r.Step = static_cast<float>(step.value);
    r.FinishWall = static_cast<float>(wall.value);
    r.FinishDepth = static_cast<float>(depthClear.value);
    r.DepthStep = static_cast<float>(depthStep.value);
    r.L = static_cast<float>(length.value);
    r.W = static_cast<float>(width.value);
    r.D = static_cast<float>(diameter.value);
    r.Zs = static_cast<float>(start.value);
    r.Zf = static_cast<float>(final.value);
    r.PlungeFeed = static_cast<float>(plunge.value);
    r.CutFeed = static_cast<float>(feed.value);
    r.Comments = chkComments;
    r.Incremental = optIncremental;
    const PocketText out = optCircle ? GenerateCirclePocket(r, *this) : GenerateRectanglePocket(r, *this);
    if (!out.refusal.empty()) {
        MsgBox(out.refusal, vbOKOnly | vbExclamation, kAppTitle);
        return;
    }
    txtGCode = out.text;
    View().Preview().Refresh();
    Changed();
}

void PocketingWindow::cmdCopyGCode_Click() {
    gScreen.clipboard->Clear();
    gScreen.clipboard->SetText(txtGCode);
}

void PocketingWindow::cmdPaste_Click() { InsertBlockAtCaret(txtGCode); }

void PocketingWindow::cmdClearGCode_Click() {
    txtGCode.clear();
    Changed();
}

void PocketingWindow::cmdExit_Click() { View().Close(); }

PocketingWindow::Fit PocketingWindow::FitOf(float Ex, float Ey) const {
    const double wd = View().PreviewWidth(), hd = View().PreviewHeight();
    Fit f{R(wd - 300), R(hd - 300), 0, 0, hd};
    if (Ex >= Ey) {
        f.spanY = R(f.spanY * Ey / Ex);
        f.offX = 150;
        f.offY = R((hd - f.spanY) / 2);
    } else {
        f.spanX = R(f.spanX * Ex / Ey);
        f.offY = 150;
        f.offX = R((wd - f.spanX) / 2);
    }
    return f;
}

namespace {
// Extents that give a picture: both above 0 and finite.
bool Drawable(float Ex, float Ey) { return Ex > 0 && Ey > 0 && std::isfinite(Ex) && std::isfinite(Ey); }
}  // namespace

void PocketingWindow::ClearPreview() { View().Preview().Cls(); }

void PocketingWindow::DrawRectangleOutline(float Ex, float Ey) {
    DrawPathLine(0, 0, Ex, 0, Ex, Ey);
    DrawPathLine(Ex, 0, Ex, Ey, Ex, Ey);
    DrawPathLine(Ex, Ey, 0, Ey, Ex, Ey);
    DrawPathLine(0, Ey, 0, 0, Ex, Ey);
}

void PocketingWindow::DrawPathLine(float x1, float y1, float x2, float y2, float Ex, float Ey) {
    if (!Drawable(Ex, Ey)) return;
    const Fit f = FitOf(Ex, Ey);
    const auto X = [&](double x) { return x / Ex * f.spanX + f.offX; };
    const auto Y = [&](double y) { return f.height - (y / Ey * f.spanY + f.offY); };
    View().Preview().Line(X(x1), Y(y1), X(x2), Y(y2), 0);
}

void PocketingWindow::DrawPathCircle(float Ex, float Ey, float cx, float cy, float d) {
    if (!Drawable(Ex, Ey) || !(d > 0)) return;
    const Fit f = FitOf(Ex, Ey);
    const double s = Ex >= Ey ? R(View().PreviewWidth() - 300) : R(View().PreviewHeight() - 300);
    const double radius = static_cast<double>(d) / std::max(Ex, Ey) * s / 2;
    View().Preview().Circle(static_cast<double>(cx) / Ex * f.spanX + f.offX,
                            f.height - (static_cast<double>(cy) / Ey * f.spanY + f.offY), radius, 0);
}

}  // namespace qv
