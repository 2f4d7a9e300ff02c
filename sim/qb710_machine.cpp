/*
 * Executes the board's text commands on four simulated motors whose counters are computed from
 * elapsed time. Execute first brings the machine up to the given time with Advance, then parses
 * the letter's arguments and changes or reports state. A move or arc becomes a segment: one runs
 * at a time, and those of a closed contour wait in a queue. Segment times lie on a motion clock
 * that stops during a hold, so code that changes the held state must advance first and settle the
 * clock through Hold afterwards. The status, limit and speed reads do not move time on; they show
 * the last Advance.
 */
#include "sim/qb710_machine.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace qv::sim {

namespace {

// Strict decimal fields: "-12,0,5". False on anything else.
bool ParseArgs(const std::string& text, std::vector<int32_t>& out) {
    out.clear();
    // No text gives no fields and still succeeds, so callers check the count. An empty field, as
    // in "1,,2" or "1,", fails below.
    if (text.empty()) return true;
    size_t start = 0;
    for (;;) {
        size_t comma = text.find(',', start);
        std::string f = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        size_t i = (!f.empty() && f[0] == '-') ? 1 : 0;
        // Eleven characters are enough for "-2147483648", and the cap keeps strtoll far from
        // overflow, so the range check after it is reliable.
        if (i >= f.size() || f.size() > 11) return false;
        for (size_t k = i; k < f.size(); ++k)
            if (f[k] < '0' || f[k] > '9') return false;
        long long v = std::strtoll(f.c_str(), nullptr, 10);
        if (v < INT32_MIN || v > INT32_MAX) return false;
        out.push_back(static_cast<int32_t>(v));
        if (comma == std::string::npos) return true;
        start = comma + 1;
    }
}

}  // namespace

// Sets only the hand-closed bits. Limits() ORs the travel windows on top, so opening a switch here
// does not open one that a motor is standing on.
void Qb710Machine::SetLimitSwitch(int bit, bool closed) {
    if (bit < 0 || bit > 7) return;
    if (closed) limits_ |= (1 << bit);
    else limits_ &= ~(1 << bit);
}

void Qb710Machine::SetTravel(int motor, int32_t min, int32_t max) { travel_[motor] = std::make_pair(min, max); }

void Qb710Machine::SetInput(int n, bool active) {
    if (n < 1 || n > 8) return;
    if (active) inputs_ |= (1 << (n - 1));
    else inputs_ &= ~(1 << (n - 1));
}

bool Qb710Machine::ProbeTouching() const {
    return probe_ && probe_->TouchingAtSteps(Position(kX), Position(kY), Position(kZ));
}

int32_t Qb710Machine::StatusWord() const {
    int32_t inputs = inputs_;
    // With a part on the table the probe's bit replaces whatever SetInput stored. For probe input
    // 3 the bit is 1 << 2, which the shift below puts at status bit 10.
    if (probe_) {
        const int bit = 1 << (probe_->probeInput - 1);
        inputs = ProbeTouching() ? inputs & ~bit : inputs | bit;
    }
    return Limits() | (inputs << 8);
}

int32_t Qb710Machine::Register(int number) const {
    // An active input hides the stored register value and reads as 1; once it is released the
    // stored value shows again. A register never set reads 0.
    if (number == 50 && holdInput_) return 1;
    if (number == 52 && pauseInput_) return 1;
    auto it = registers_.find(number);
    return it == registers_.end() ? 0 : it->second;
}

int32_t Qb710Machine::Speed() const {
    if (!Moving()) return 0;
    if (stalled_) return stallAt_ && stallAt_->reportsSpeed ? rate_ / 10 : 0;
    return Held() ? 0 : rate_ / 10;
}

// The motion's own clock stands still while it is held, so a held segment
// loses no distance and goes on where it stopped.
double Qb710Machine::MotionTime(double now) const {
    // Held from 5 s to 8 s, the clock reads 5 at 7 s and 7 at 10 s. Until the hold ends, its share
    // is not yet in heldTotal_ and is subtracted here.
    return now - heldTotal_ - (Held() ? now - heldSince_ : 0);
}

void Qb710Machine::Hold(bool wasHeld, double now) {
    // Call this after the flag has changed, with the state from before. Only the first hold in and
    // the last one out count, so opening the shield during a pause neither restarts the hold nor
    // counts its time twice.
    const bool held = Held();
    if (held && !wasHeld) heldSince_ = now;
    if (!held && wasHeld) heldTotal_ += now - heldSince_;
}

void Qb710Machine::SetShieldOpen(bool open, double now) {
    // Must run before the flag changes: once held, Advance returns at once and the counters would
    // stay at the last sample instead of the moment the shield opened.
    Advance(now);
    const bool was = Held();
    shieldOpen_ = open;
    Hold(was, now);
}

void Qb710Machine::SetHoldInput(bool active, double now) {
    Advance(now);
    const bool was = Held();
    holdInput_ = active;
    Hold(was, now);
}

void Qb710Machine::StallAt(int motor, int32_t count, bool reportsSpeed) {
    stallAt_ = Stall{motor, count, reportsSpeed};
    stalled_ = false;
}

void Qb710Machine::CheckStall() {
    if (!stallAt_ || stalled_ || !current_) return;
    const Running& r = *current_;
    const int m = stallAt_->motor;
    // Tests the whole span from the start to the present count, because one Advance can jump past
    // the stall point: from 0 to 450 with a stall at 300, the motor is put back to 300. The other
    // motors stay where this sample put them. The span includes its ends, so a later move
    // beginning on the stall count freezes once that motor has moved a step.
    const int32_t from = r.start[m], to = counter_[m], at = stallAt_->count;
    if ((from <= at && at <= to) || (to <= at && at <= from)) {
        if (from == to) return;
        counter_[m] = at;
        stalled_ = true;
    }
}

// Drops the running and queued segments but leaves the contour buffer and the stall point alone,
// so a stall set once also applies to later moves. The counters stay where the last Advance put
// them.
void Qb710Machine::StopAll() {
    current_.reset();
    queue_.clear();
    stalled_ = false;
}

void Qb710Machine::SetStepLoss(int motor, int32_t pullIn, int32_t pullOut, int32_t lost) {
    stepLoss_[motor] = StepLoss{pullIn, pullOut, lost};
}

void Qb710Machine::LoseSteps(const Segment& seg) {
    // Until "F" sets a limit, no move counts as ramped. Take pullIn 1000 and pullOut 5000: with a
    // limit of 2000, rate 1500 starts unramped above 1000 and loses; with a limit of 500, rate
    // 3000 is ramped and loses nothing, while 6000 does.
    const bool ramped = seg.rate > unrampedLimit_;
    for (int m = 0; m < 4; ++m) {
        if (!stepLoss_[m] || seg.delta[m] == 0) continue;
        const StepLoss& loss = *stepLoss_[m];
        const bool loses = ramped ? unrampedLimit_ > loss.pullIn || seg.rate > loss.pullOut : seg.rate > loss.pullIn;
        // The loss goes into the offset against the direction of travel, so the counter still
        // shows the full move while the physical position falls short.
        if (loses) offset_[m] -= seg.delta[m] > 0 ? loss.lost : -loss.lost;
    }
}

void Qb710Machine::Start(const Segment& seg, double now) {
    Running r;
    r.seg = seg;
    std::copy(counter_, counter_ + 4, r.start);
    r.startTime = now;
    double length = 0;
    if (seg.arc) {
        r.path = ArcPath(seg.c1, seg.c2, seg.e1, seg.e2, seg.dir);
        length = r.path.Length();
    } else {
        // The motor with the longest way sets the duration and the others are scaled to finish
        // with it: 2000 and 500 steps at rate 1000 both take 2 s.
        for (int32_t d : seg.delta) length = std::max(length, std::fabs(static_cast<double>(d)));
    }
    r.duration = seg.rate > 0 ? length / seg.rate : 0;
    current_ = r;
}

void Qb710Machine::PositionAt(const Running& r, double frac, int32_t* out) const {
    // Positions are worked out from the start each time, so rounding does not add up over many
    // calls. In an arc, motors outside the plane keep these start counts.
    std::copy(r.start, r.start + 4, out);
    if (!r.seg.arc) {
        for (int m = 0; m < 4; ++m) out[m] = r.start[m] + static_cast<int32_t>(std::lround(r.seg.delta[m] * frac));
        return;
    }
    double d1 = 0, d2 = 0;
    r.path.At(frac, d1, d2);
    out[r.seg.m1] = r.start[r.seg.m1] + static_cast<int32_t>(std::lround(d1));
    out[r.seg.m2] = r.start[r.seg.m2] + static_cast<int32_t>(std::lround(d2));
}

bool Qb710Machine::CheckTravel() {
    // Only a motor moving outwards is stopped at its bound: one standing on
    // its switch may move back inside, and one that does not move keeps the
    // others going.
    bool hit = false;
    for (int m = 0; m < 4; ++m) {
        if (!travel_[m] || !current_) continue;
        auto [lo, hi] = *travel_[m];
        const int32_t start = current_->start[m];
        // Bounds are physical, so the offset is added before comparing. With an offset of 500 and
        // an upper bound of 1000, a counter that has reached 700 stands at 1200 and is set back to
        // 500.
        const int64_t p = static_cast<int64_t>(counter_[m]) + offset_[m];
        if (p <= lo && counter_[m] < start) {
            counter_[m] = static_cast<int32_t>(lo - offset_[m]);
            hit = true;
        } else if (p >= hi && counter_[m] > start) {
            counter_[m] = static_cast<int32_t>(hi - offset_[m]);
            hit = true;
        }
    }
    return hit;
}

int32_t Qb710Machine::Limits() const {
    int32_t bits = limits_;
    for (int m = 0; m < 4; ++m) {
        if (!travel_[m]) continue;
        auto [lo, hi] = *travel_[m];
        // Each motor owns two bits, the minus side first: motor 1 (Z) at its upper bound sets bit
        // 3.
        if (Position(m) <= lo) bits |= 1 << (2 * m);
        if (Position(m) >= hi) bits |= 1 << (2 * m + 1);
    }
    return bits;
}

void Qb710Machine::Advance(double realNow) {
    if (Held()) return;
    const double now = MotionTime(realNow);
    while (current_ && !stalled_) {
        Running& r = *current_;
        // Time must not run backwards, since the fraction is capped only at 1. A segment of no
        // duration finishes at once.
        double frac = r.duration <= 0 ? 1.0 : std::min(1.0, (now - r.startTime) / r.duration);
        PositionAt(r, frac, counter_);
        // The stall comes before the travel check, so a motor that stalls short of its bound is
        // pulled back before the bound is tested. A stalled segment stays current, and Moving()
        // remains true.
        CheckStall();
        if (stalled_) return;
        if (CheckTravel()) {
            StopAll();
            return;
        }
        if (frac < 1.0) return;
        // The next segment starts when this one ended, not at `now`, so sparse calls lose no time:
        // with two segments of 1 s, an Advance to 1.5 s leaves the second half done.
        double end = r.startTime + r.duration;
        current_.reset();
        if (queue_.empty()) return;
        Segment next = queue_.front();
        queue_.pop_front();
        Start(next, end);
    }
}

Qb710Machine::Reply Qb710Machine::Execute(const std::string& command, double now) {
    Advance(now);
    Reply reply;
    if (command.empty()) {
        reply.paramError = true;
        return reply;
    }
    const char letter = command[0];
    reply.payload = std::string(1, letter);
    std::vector<int32_t> args;
    auto bad = [&] {
        reply.paramError = true;
        return reply;
    };
    auto need = [&](size_t from, size_t count) { return ParseArgs(command.substr(from), args) && args.size() == count; };

    switch (letter) {
        // Also discards an open contour, which StopAll leaves alone. A pause by "{" outlasts it,
        // so a later move stays held until "}".
        case 'Q':
            if (command.size() != 1) return bad();
            StopAll();
            contourOpen_ = false;
            buffered_.clear();
            return reply;
        case '?': reply.payload += Version(); return reply;
        case '*': reply.payload += '\x16'; return reply;  // PRESENT
        case '%': reply.payload += "4096"; return reply;
        case '~':
            if (!need(1, 1) || args[0] < 0 || args[0] > 4) return bad();
            reply.newBaudIndex = args[0];
            return reply;
        case 'I':
        case ';':
        case 'J':
        case 'X':
            if (!need(1, 1)) return bad();
            return reply;
        case 'F':
            if (!need(1, 3)) return bad();
            unrampedLimit_ = args[0];
            return reply;
        case 'G': return need(1, 5) ? reply : bad();
        case 'D':
        case 'B': return need(1, 4) ? reply : bad();
        case '{':
        case '}':
        case ')':
            if (command.size() != 1) return bad();
            if (letter == '{' || letter == '}') {
                const bool was = Held();
                paused_ = letter == '{';
                Hold(was, now);
            }
            if (letter == ')' && contourOpen_) {
                contourOpen_ = false;
                for (auto& seg : buffered_) queue_.push_back(seg);
                buffered_.clear();
                // If a move is still running, the contour just waits in the queue and Advance
                // starts it when that move ends.
                if (!current_ && !queue_.empty()) {
                    Segment first = queue_.front();
                    queue_.pop_front();
                    Start(first, MotionTime(now));
                }
            }
            return reply;
        case '(':
            if (!need(1, 1)) return bad();
            contourOpen_ = true;
            buffered_.clear();
            return reply;
        case 'V':
            if (!need(1, 1) || args[0] <= 0) return bad();
            rate_ = args[0];
            return reply;
        case 'M': {
            // Missing trailing fields are 0, so a raw "M2000,0,0" moves X.
            if (!ParseArgs(command.substr(1), args) || args.empty() || args.size() > 4) return bad();
            Segment seg;
            std::copy(args.begin(), args.end(), seg.delta);
            seg.rate = rate_;
            if (contourOpen_) {
                buffered_.push_back(seg);
            } else {
                // A direct move replaces whatever is running or queued. Its deltas count from
                // where the motors stood when Execute advanced them.
                StopAll();
                LoseSteps(seg);
                Start(seg, MotionTime(now));
                // Lets a move of zero length finish now, so that Moving() does not report it until
                // the next Advance.
                Advance(now);
            }
            return reply;
        }
        case 'P':
            if (!ParseArgs(command.substr(1), args) || args.size() < 2 || args[0] < 1 || args[0] > 4 ||
                args[1] < 1 || args[1] > 4)
                return bad();
            // The command numbers motors from 1 in counter order X, Z, Y, A, so "P1,3" selects X
            // and Y.
            planeM1_ = args[0] - 1;
            planeM2_ = args[1] - 1;
            return reply;
        case 'A': {
            if (!need(1, 5) || (args[4] != 1 && args[4] != -1)) return bad();
            Segment seg;
            seg.arc = true;
            seg.m1 = planeM1_;
            seg.m2 = planeM2_;
            seg.c1 = args[0];
            seg.c2 = args[1];
            seg.e1 = args[2];
            seg.e2 = args[3];
            seg.dir = args[4];
            seg.rate = rate_;
            StopAll();
            Start(seg, MotionTime(now));
            Advance(now);
            return reply;
        }
        case 'E': {
            if (command != "E" && command != "E1") return bad();
            const int32_t speed = Speed();
            reply.payload += std::to_string(counter_[kX]) + "," + std::to_string(counter_[kZ]) + "," +
                             std::to_string(counter_[kY]) + "," + std::to_string(counter_[kA]) + "," +
                             std::to_string(speed);
            return reply;
        }
        case 'L':
            if (!need(1, 4)) return bad();
            // Must come first: a running segment computes counters from its own start and would
            // overwrite the loaded values.
            StopAll();
            for (int m = 0; m < 4; ++m) {
                // Keeps counter plus offset unchanged: loading 0 over a counter of 700 adds 700 to
                // the offset.
                offset_[m] += static_cast<int64_t>(counter_[m]) - args[static_cast<size_t>(m)];
                counter_[m] = args[static_cast<size_t>(m)];
            }
            return reply;
        case 'S':
            if (command.size() != 1) return bad();
            reply.payload += std::to_string(StatusWord());
            return reply;
        case '/': {
            if (command.size() != 1) return bad();
            // The query numbers each motor's plus side before its minus side
            // ("/1" X plus, "/2" X minus, .. "/8" A minus), the reverse of the
            // status word's bit order.
            int closed = 0;
            const int32_t limits = Limits();
            // Only the lowest closed bit is reported, and 0 means none. Flipping the last bit
            // swaps the sides: bit 0 (X minus) gives 2, bit 1 (X plus) gives 1.
            for (int b = 0; b < 8 && !closed; ++b)
                if (limits & (1 << b)) closed = (b ^ 1) + 1;
            reply.payload += std::to_string(closed);
            return reply;
        }
        case '[': reply.payload += shieldOpen_ ? "0" : "1"; return reply;
        case '$': reply.payload += pendantKey_ || holdInput_ || pauseInput_ || shieldOpen_ ? "1" : "0"; return reply;
        case '>':
            if (!need(1, 1)) return bad();
            reply.payload += std::to_string(Register(args[0]));
            return reply;
        case 'C':
            if (!need(1, 2) || args[0] < 1 || args[0] > 8) return bad();
            outputs_[args[0]] = args[1];
            return reply;
        default: return bad();
    }
}

}  // namespace qv::sim
