#include "platform/canvas.h"

namespace qv {

namespace {

// Draws nothing; only the current point moves, as on a picture box nobody sees.
class NoWindowCanvas : public Canvas {
public:
    void Scale(double, double, double, double) override {}
    double CurrentX() const override { return x_; }
    double CurrentY() const override { return y_; }
    void SetCurrent(double x, double y) override {
        x_ = x;
        y_ = y;
    }
    void SetDrawWidth(int) override {}
    void SetDrawStyle(int) override {}
    void SetFillStyle(int) override {}
    void SetFillColor(int32_t) override {}
    void SetForeColor(int32_t) override {}
    void Line(double, double, double x2, double y2, int32_t) override { SetCurrent(x2, y2); }
    void Box(double, double, double x2, double y2, int32_t, bool) override { SetCurrent(x2, y2); }
    void Circle(double x, double y, double, int32_t) override { SetCurrent(x, y); }
    void PSet(double x, double y, int32_t) override { SetCurrent(x, y); }
    void Print(const std::string&) override {}
    double TextWidth(const std::string&) const override { return 0; }
    double TextHeight(const std::string&) const override { return 0; }
    double PixelsToScaleX(double) const override { return 0; }
    void Cls() override { SetCurrent(0, 0); }
    void PaintPicture(const std::string&, double, double, double, double) override {}
    void Refresh() override {}

private:
    double x_ = 0, y_ = 0;
};

}  // namespace

Canvas& SilentCanvas() {
    static NoWindowCanvas silent;
    return silent;
}

}  // namespace qv
