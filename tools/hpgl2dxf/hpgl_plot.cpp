/*
 * Reads an HP-GL plot into lines, arcs and circles, and writes such entities out as DXF text.
 * ReadPlot cuts the text at the end-of-file mark and runs a Reader over it once; DxfText is a
 * separate step for the caller. The Reader moves one position through the text: its main loop
 * finds a two-letter instruction, Command reads the numbers and steers a simulated pen, and the
 * pen's movements add entities to the plot. Position, pen number, pen up or down and relative mode
 * carry over between instructions, so their order matters.
 */
#include "tools/hpgl2dxf/hpgl_plot.h"

#include <charconv>
#include <cmath>

namespace qv::hpgl {

namespace {

constexpr char kEsc = 27;
constexpr char kEndOfFile = 26;
constexpr double kPi = 3.14159265358979323846;
// A number longer than this is no number a plotter writes.
constexpr size_t kLongestNumber = 64;

bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsSeparator(char c) { return c == ' ' || c == ',' || c == '\t' || c == '\r' || c == '\n' || c == '\f'; }
// The cast matters where char is signed: bytes from 128 up would be negative and count as control
// characters.
bool IsControl(char c) { return static_cast<unsigned char>(c) < 32; }
char Upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c; }

// Good for one Run, as position, pen state and result are not rewound. It keeps a view of the text
// and a reference to the plot, so both must outlive it.
class Reader {
public:
    Reader(std::string_view text, double unitsPerLength, Plot& plot)
        : text_(text), scale_(unitsPerLength), plot_(plot) {}

    // Each turn of the loop moves pos_ forward or leaves the loop. A control byte before the first
    // instruction is held in skipped and forgotten once an instruction follows: ETX and then IN;
    // is a plot, while ETX alone is refused at offset 0.
    Result Run() {
        bool commandSeen = false;
        // The first control byte skipped: a file with nothing after it is
        // no plot.
        size_t skipped = std::string_view::npos;
        while (true) {
            SkipBetweenCommands();
            if (AtEnd()) break;
            const char c = text_[pos_];
            // Has to come before the control byte checks, as ESC is 27 and would be caught by
            // them.
            if (c == kEsc) {
                SkipEscape();
                continue;
            }
            // Plots padded out to a whole block with NULs.
            if (c == '\0' && commandSeen) {
                ++pos_;
                continue;
            }
            // Some drivers start a plot with a control byte of their own
            // (ETX, NUL): only a control byte among the commands marks a
            // file that is no plot.
            if (!commandSeen && IsControl(c)) {
                if (skipped == std::string_view::npos) skipped = pos_;
                ++pos_;
                continue;
            }
            if (!IsLetter(c)) {
                if (IsControl(c) || static_cast<unsigned char>(c) >= 127) return NoPlot(pos_);
                // A stray character between commands (a quote, a digit left
                // over): skipped.
                ++pos_;
                continue;
            }
            // One letter without a second is no instruction. In X5;PU the X is skipped here and
            // the 5 as a stray character, and reading resumes at PU.
            if (pos_ + 1 >= text_.size() || !IsLetter(text_[pos_ + 1])) {
                ++pos_;
                continue;
            }
            commandSeen = true;
            skipped = std::string_view::npos;
            const std::string mnemonic{Upper(text_[pos_]), Upper(text_[pos_ + 1])};
            // Kept for messages, since reading the parameters moves pos_ on.
            const size_t at = pos_;
            pos_ += 2;
            if (!Command(mnemonic, at)) return result_;
        }
        // Asked before the general messages, so that the user is told the byte and its offset.
        if (skipped != std::string_view::npos) return NoPlot(skipped);
        if (!commandSeen) return Fail("not an HP-GL plot file: it holds no instruction");
        // Letters in pairs are in any text: a file of words is no plot.
        if (!knownSeen_) return Fail("not an HP-GL plot file: it holds no instruction that hpgl2dxf knows");
        // A plot that ends with the pen down still gets the dot that a lift would leave.
        PenUp();
        return result_;
    }

private:
    bool AtEnd() const { return pos_ >= text_.size(); }

    // Stores the result as well as returning it: Numbers and Command can only answer false, and
    // Run then returns result_.
    Result Fail(const std::string& message, Status status = Status::Error) {
        result_ = {status, message};
        return result_;
    }

    Result NoPlot(size_t at) {
        return Fail("not an HP-GL plot file: byte " + std::to_string(static_cast<unsigned char>(text_[at])) +
                    " at offset " + std::to_string(at));
    }

    void SkipBetweenCommands() {
        while (!AtEnd() && (IsSeparator(text_[pos_]) || text_[pos_] == ';')) ++pos_;
    }

    // ESC . and a letter, with parameters up to ":" for the letters that
    // take them; a lone ESC is only itself.
    void SkipEscape() {
        ++pos_;
        if (AtEnd() || text_[pos_] != '.') return;
        ++pos_;
        if (AtEnd()) return;
        const char kind = text_[pos_++];
        // For other letters only the ESC, the point and the letter are skipped.
        if (std::string_view("@IMNHTSP").find(kind) == std::string_view::npos) return;
        const size_t colon = text_.find(':', pos_);
        // Parameters are a few numbers; a colon far away belongs to something else.
        if (colon != std::string_view::npos && colon - pos_ <= 80) pos_ = colon + 1;
    }

    // The command's numbers up to ";" or the next mnemonic. False (with the
    // result set) for a number the reader refuses.
    bool Numbers(std::vector<double>& out) {
        while (true) {
            while (!AtEnd() && IsSeparator(text_[pos_])) ++pos_;
            if (AtEnd()) return true;
            const char c = text_[pos_];
            if (c == ';') {
                ++pos_;
                return true;
            }
            // Another character ends the list without being consumed. In PU1 2PD3 4; the numbers
            // stop at the P, and Run takes PD as the next instruction. Exponents are not read
            // either: 1e5 gives 1.
            if (!(IsDigit(c) || c == '-' || c == '+' || c == '.')) return true;
            const size_t start = pos_;
            if (c == '-' || c == '+') ++pos_;
            bool digits = false;
            while (!AtEnd() && IsDigit(text_[pos_])) ++pos_, digits = true;
            if (!AtEnd() && text_[pos_] == '.') {
                ++pos_;
                while (!AtEnd() && IsDigit(text_[pos_])) ++pos_, digits = true;
            }
            if (pos_ - start > kLongestNumber) {
                Fail("a number of more than " + std::to_string(kLongestNumber) + " characters at offset " +
                     std::to_string(start));
                return false;
            }
            if (!digits) continue;  // a sign or point alone separates
            std::string number(text_.substr(start, pos_ - start));
            // std::from_chars accepts a leading minus but no plus.
            if (number[0] == '+') number.erase(0, 1);
            double v = 0;
            std::from_chars(number.data(), number.data() + number.size(), v);
            // The limit applies to the number as written, before scaling, and holds for pen
            // numbers and angles too.
            if (!(std::fabs(v) <= kLargestCoordinate)) {
                Fail("the number " + number + " at offset " + std::to_string(start) + " is out of range");
                return false;
            }
            out.push_back(v);
        }
    }

    // Jumps over the text without reading it, so letters such as PU inside a label move nothing.
    // Without a terminator the rest of the file counts as label, which gives a warning and not an
    // error.
    void SkipLabel() {
        const size_t end = text_.find(terminator_, pos_);
        if (end == std::string_view::npos) {
            plot_.warnings.push_back("a label runs to the end of the file");
            pos_ = text_.size();
            return;
        }
        pos_ = end + 1;
    }

    // Leaves pos_ behind the ; or on the next pair of letters, so VS10;PU and VS10PU both go on at
    // PU.
    void SkipUnknown(const std::string& mnemonic, size_t at) {
        plot_.warnings.push_back("skipped " + mnemonic + " at offset " + std::to_string(at));
        while (!AtEnd() && text_[pos_] != ';' && !(IsLetter(text_[pos_]) && pos_ + 1 < text_.size() &&
                                                   IsLetter(text_[pos_ + 1])))
            ++pos_;
        if (!AtEnd() && text_[pos_] == ';') ++pos_;
    }

    // The list has to agree with the branches in Command: a mnemonic that has a branch but is not
    // listed here is skipped as unknown.
    static bool IsKnown(const std::string& m) {
        static const char* const kKnown[] = {"LB", "DT", "IN", "DF", "SP", "PU", "PD",
                                             "PA", "PR", "CI", "AA", "AR", "SC"};
        for (const char* k : kKnown)
            if (m == k) return true;
        return false;
    }

    // Pen 1 goes to layer 0 and pen 2 to layer 1. The callers of Emit test for pen_ > 0 first, so
    // pen 0 never yields a layer -1.
    std::string Layer() const { return std::to_string(pen_ - 1); }

    void Emit(Entity e) {
        e.layer = Layer();
        plot_.entities.push_back(std::move(e));
    }

    // The pen lifted: a pen-down that drew nothing leaves its dot.
    void PenUp() {
        // The dot is a line of no length. It takes the current position and pen, so the lift has
        // to come before either changes.
        if (down_ && !drawn_ && pen_ > 0) Emit({Entity::Line, "", x_, y_, x_, y_});
        down_ = false;
    }

    void PenDown() {
        // A second PD while the pen is down keeps drawn_, so a line drawn before it is not
        // followed by a dot.
        if (!down_) drawn_ = false;
        down_ = true;
    }

    void MoveTo(double x, double y) {
        // A move to the same place draws nothing and leaves drawn_ as it was, so a PD to the pen's
        // own position ends as a dot at the next lift.
        if (down_ && pen_ > 0 && (x != x_ || y != y_)) {
            Emit({Entity::Line, "", x_, y_, x, y});
            drawn_ = true;
        }
        x_ = x;
        y_ = y;
    }

    void Moves(const std::vector<double>& v) {
        // A last number without its partner is dropped. In relative mode a pair starts where the
        // one before ended: at a scale of 1, 5 5 1 1 from 10 20 ends at 16 26.
        for (size_t i = 0; i + 1 < v.size(); i += 2) {
            const double x = v[i] / scale_, y = v[i + 1] / scale_;
            relative_ ? MoveTo(x_ + x, y_ + y) : MoveTo(x, y);
        }
    }

    // Turns the pen about the centre by sweep degrees, counterclockwise when positive, with the
    // pen's distance from the centre as radius. From (1, 0) about (0, 0), a sweep of 90 ends at
    // (0, 1) within rounding. The position changes with the pen up as well.
    void ArcAbout(double cx, double cy, double sweep) {
        const double r = std::hypot(x_ - cx, y_ - cy);
        if (!(r > 0) || sweep == 0) return;
        const double start = std::atan2(y_ - cy, x_ - cx) * 180 / kPi;
        const double end = start + sweep;
        if (down_ && pen_ > 0) {
            // A full turn or more is one circle, yet the pen ends where the sweep leads: 450 stops
            // 90 degrees past the start.
            if (std::fabs(sweep) >= 360) {
                Emit({Entity::Circle, "", cx, cy, 0, 0, r});
            } else {
                Entity e{Entity::Arc, "", cx, cy, 0, 0, r};
                // DXF arcs run counterclockwise from start to end angle, so a negative sweep swaps
                // the two: from 0 by -90 becomes 270 to 0.
                e.startAngle = Normal(sweep > 0 ? start : end);
                e.endAngle = Normal(sweep > 0 ? end : start);
                Emit(e);
            }
            drawn_ = true;
        }
        x_ = cx + r * std::cos(end * kPi / 180);
        y_ = cy + r * std::sin(end * kPi / 180);
    }

    static double Normal(double degrees) {
        // std::fmod keeps the sign of its first argument, so -90 needs the added 360 to become
        // 270.
        double d = std::fmod(degrees, 360);
        if (d < 0) d += 360;
        return d;
    }

    void Reset(bool home) {
        // Lifted first, so that a dot still owed lands at the old position and not at the origin.
        PenUp();
        relative_ = false;
        if (home) x_ = y_ = 0;
    }

    // False means stop, with result_ already set. LB and DT are handled before Numbers is called,
    // because the bytes after them are raw text and not parameters.
    bool Command(const std::string& m, size_t at) {
        if (!IsKnown(m)) {
            SkipUnknown(m, at);
            return true;
        }
        knownSeen_ = true;
        if (m == "LB") {
            SkipLabel();
            return true;
        }
        if (m == "DT") {
            // The byte straight after DT is taken as it is, even a blank or a digit. DT with ; or
            // the end of the text behind it goes back to ETX.
            if (!AtEnd() && text_[pos_] != ';') terminator_ = text_[pos_++];
            else terminator_ = '\x03';
            if (!AtEnd() && text_[pos_] == ';') ++pos_;
            return true;
        }
        std::vector<double> v;
        if (!Numbers(v)) return false;
        if (m == "SC") {
            if (v.empty()) return true;  // SC alone turns scaling off: nothing changes
            Fail("SC at offset " + std::to_string(at) + ": scaled plots are not converted", Status::Refused);
            return false;
        }
        if (m == "IN" || m == "DF") {
            Reset(m == "IN");
        } else if (m == "SP") {
            PenUp();
            const double n = v.empty() ? 0 : v[0];
            // The range is tested before the cast, since converting a double that does not fit an
            // int is undefined. Numbers outside it select pen 0, which draws nothing; 2.7 selects
            // pen 2.
            pen_ = (n >= 0 && n <= 255) ? static_cast<int>(n) : 0;
        } else if (m == "PU") {
            PenUp();
            Moves(v);
        } else if (m == "PD") {
            PenDown();
            Moves(v);
        } else if (m == "PA" || m == "PR") {
            relative_ = m == "PR";
            Moves(v);
        } else if (m == "CI") {
            // The circle is drawn about the pen whether it is up or down, and the pen stays at the
            // centre. With the pen down it counts as drawn, so no dot follows.
            const double r = v.empty() ? 0 : std::fabs(v[0]) / scale_;
            if (r > 0 && pen_ > 0) {
                Emit({Entity::Circle, "", x_, y_, 0, 0, r});
                if (down_) drawn_ = true;
            }
        } else if (m == "AA" || m == "AR") {
            // Centre and sweep are all needed: with fewer numbers the instruction does nothing,
            // and those after the third are not used.
            if (v.size() < 3) return true;
            double cx = v[0] / scale_, cy = v[1] / scale_;
            if (m == "AR") cx += x_, cy += y_;
            ArcAbout(cx, cy, v[2]);
        }
        return true;
    }

    std::string_view text_;
    double scale_;
    Plot& plot_;
    Result result_;
    size_t pos_ = 0;
    double x_ = 0, y_ = 0;
    int pen_ = 1;
    // drawn_ tells whether something has been drawn since the pen went down; PenUp needs it to
    // decide on the dot.
    bool down_ = false, drawn_ = false, relative_ = false;
    bool knownSeen_ = false;
    char terminator_ = '\x03';
};

std::string Number(double v) {
    if (v == 0) v = 0;  // no "-0"
    char buffer[64];
    // Gives the shortest text that reads back as the same double, with a point as decimal sign
    // whatever the locale.
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, v);
    return ec == std::errc() ? std::string(buffer, end) : "0";
}

// DXF text is a run of such pairs, a group code on one line and its value on the next.
void Pair(std::string& out, int code, const std::string& value) {
    out += std::to_string(code) + "\r\n" + value + "\r\n";
}

}  // namespace

Result ReadPlot(std::string_view text, double unitsPerLength, Plot& plot) {
    // Emptied first, so that entities and warnings of an earlier call do not mix with the new
    // ones.
    plot = {};
    if (text.empty()) return {Status::Error, "the plot file is empty"};
    // A DOS end-of-file mark ends the plot; what follows it is no part of it.
    return Reader(text.substr(0, text.find(kEndOfFile)), unitsPerLength, plot).Run();
}

std::string DxfText(const std::vector<Entity>& entities) {
    std::string out;
    Pair(out, 0, "SECTION");
    Pair(out, 2, "HEADER");
    Pair(out, 9, "$ACADVER");
    Pair(out, 1, "AC1009");
    Pair(out, 0, "ENDSEC");
    Pair(out, 0, "SECTION");
    Pair(out, 2, "ENTITIES");
    for (const Entity& e : entities) {
        // Indexed by the entity's kind, so the order of the names must match the values of the
        // kinds.
        static const char* const kNames[] = {"LINE", "ARC", "CIRCLE"};
        Pair(out, 0, kNames[e.kind]);
        Pair(out, 8, e.layer);
        // Codes 10 and 20 hold the start of a line, but the centre of an arc or circle.
        Pair(out, 10, Number(e.x0));
        Pair(out, 20, Number(e.y0));
        Pair(out, 30, "0");
        if (e.kind == Entity::Line) {
            Pair(out, 11, Number(e.x1));
            Pair(out, 21, Number(e.y1));
            Pair(out, 31, "0");
        } else {
            Pair(out, 40, Number(e.radius));
            if (e.kind == Entity::Arc) {
                Pair(out, 50, Number(e.startAngle));
                Pair(out, 51, Number(e.endAngle));
            }
        }
    }
    Pair(out, 0, "ENDSEC");
    Pair(out, 0, "EOF");
    return out;
}

}  // namespace qv::hpgl
