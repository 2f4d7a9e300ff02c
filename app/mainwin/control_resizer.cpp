/*
 * Resizes a window's controls by rules held in their tags. InitResizer must run first: it stores
 * the reference size and a table from order number to control index. FormResized measures the
 * change against that reference and walks the table in ascending order, parsing each tag again for
 * its four rules.
 */
#include "app/mainwin/control_resizer.h"

#include <cmath>

#include "app/vb/vb.h"

namespace qv {

namespace {

struct ParsedTag {
    int order = 0;
    char rule[4] = {};  // left, top, width, height
};

// "order,left,top,width,height"; the order is the whole first field, so
// every number up to 50 can be written.
ParsedTag Parse(const std::string& tag) {
    ParsedTag parsed;
    size_t start = 0;
    // A field may be empty or absent; its rule stays 0, which Apply leaves alone. "3,1,2,,1" gives
    // order 3, left '1', top '2', no width rule and height '1'.
    for (int field = 0; field < 5 && start <= tag.size(); ++field) {
        size_t comma = tag.find(',', start);
        if (comma == std::string::npos) comma = tag.size();
        const std::string text = tag.substr(start, comma - start);
        if (field == 0) {
            const std::string trimmed = vb::Trim(text);
            // Only one or two digits count, which also keeps stoi within range: "07" gives 7,
            // while "100" and "a" give 0, an order no control is filed under.
            parsed.order = !trimmed.empty() && trimmed.find_first_not_of("0123456789") == std::string::npos &&
                                   trimmed.size() <= 2
                               ? std::stoi(trimmed)
                               : 0;
        } else if (!text.empty()) {
            parsed.rule[field - 1] = text[0];
        }
        start = comma + 1;
    }
    return parsed;
}

// With value 200, rule '1' at 25 percent gives 250, rule '2' with a change of -30 gives 170, and
// rule '3' with -250 stops at 0.
float Apply(char rule, float value, double change, double percent) {
    switch (rule) {
        case '1': return static_cast<float>(value * (100 + percent) / 100);
        case '2': return static_cast<float>(value + change);
        case '3': return value + change < 0 ? 0.0f : static_cast<float>(value + change);
        default: return value;
    }
}

double Whole(double v) { return std::nearbyint(v); }

}  // namespace

void ControlResizer::InitResizer(const ResizableWindow& window) {
    referenceWidth_ = static_cast<int32_t>(Whole(window.ScaleWidth));
    referenceHeight_ = static_cast<int32_t>(Whole(window.ScaleHeight));
    for (size_t i = 0; i < window.Controls.size(); ++i) {
        const int order = Parse(window.Controls[i].Tag).order;
        // The range check keeps the index inside the 51 entries; when two controls share a number,
        // the later one takes the slot.
        if (order >= 1 && order <= 50) order_[order] = static_cast<int16_t>(i);
    }
    initialised_ = -1;
}

int32_t ControlResizer::FormResized(ResizableWindow& window) {
    if (!initialised_) return kErrResizerNotInitiated;
    if (window.WindowState == 1) {
        wasMinimised_ = -1;
        return 0;
    }
    // Coming back from minimised to normal size adjusts nothing; going straight to maximised
    // carries on.
    if (wasMinimised_) {
        wasMinimised_ = 0;
        if (window.WindowState != 2) return 0;
    }
    const double dx = Whole(window.ScaleWidth) - referenceWidth_;
    const double dy = Whole(window.ScaleHeight) - referenceHeight_;
    // The percentage is rounded to a whole number: 800 grown to 900 is 12.5, taken as 12 under the
    // default rounding to even. A zero reference gives 0 instead of a division by zero.
    const double px = referenceWidth_ ? Whole(dx / referenceWidth_ * 100) : 0;
    const double py = referenceHeight_ ? Whole(dy / referenceHeight_ * 100) : 0;
    const int last = window.Controls.size() < 50 ? static_cast<int>(window.Controls.size()) : 50;
    for (int n = 1; n <= last; ++n) {
        const size_t index = static_cast<size_t>(order_[n]);
        if (index >= window.Controls.size()) continue;
        ResizableControl& c = window.Controls[index];
        const ParsedTag tag = Parse(c.Tag);
        // An unfilled slot holds 0 and so points at the first control; comparing the order keeps
        // that control from being adjusted under a number it does not carry.
        if (tag.order != n) continue;
        c.Left = Apply(tag.rule[0], c.Left, dx, px);
        c.Top = Apply(tag.rule[1], c.Top, dy, py);
        c.Width = Apply(tag.rule[2], c.Width, dx, px);
        c.Height = Apply(tag.rule[3], c.Height, dy, py);
    }
    return 0;
}

}  // namespace qv
