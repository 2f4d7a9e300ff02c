/*
 * Plays a motion card behind a line device: WriteLine logs a command, has Execute run it at once
 * and queues the reply, which ReadLine hands out in order. Straight, probing and arc moves all go
 * through Move, which tests the travel bounds in physical steps, counter plus offset. Forced
 * results are used up one per move or arc. The reply faults are applied after the command has
 * taken effect, so a lost or altered reply does not undo a move.
 */
#include "sim/card_sim.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "sim/arc_path.h"

namespace qv::sim {

namespace {

// Says whether a fault applies now and uses up one count: 0 is off, a positive number runs down, a
// negative one stays on.
bool Take(int& counter) {
    if (counter == 0) return false;
    if (counter > 0) --counter;
    return true;
}

// An empty or non-numeric field reads as 0, so the result has at least one entry: "" gives {0} and
// "5,,7" gives {5, 0, 7}.
std::vector<int32_t> Fields(const std::string& text) {
    std::vector<int32_t> out;
    size_t start = 0;
    while (start <= text.size()) {
        size_t comma = text.find(',', start);
        out.push_back(static_cast<int32_t>(std::strtol(text.substr(start, comma - start).c_str(), nullptr, 10)));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return out;
}

}  // namespace

void CardSim::SetTravel(int motor, int32_t min, int32_t max) {
    travelSet_[motor] = true;
    travelMin_[motor] = min;
    travelMax_[motor] = max;
}

void CardSim::SetInput(int n, bool active) {
    if (n < 1 || n > 8) return;
    if (active) inputs_ |= 1 << (n - 1);
    else inputs_ &= ~(1 << (n - 1));
}

// The first motor that would leave its window ends the move for all four: it is set on its bound
// and the others stay where they were. Motor 1 beyond its maximum sets limit bit 3 and returns 4.
int32_t CardSim::Move(const int32_t* delta) {
    for (int m = 0; m < 4; ++m) {
        int64_t target = Position(m) + delta[m];
        if (travelSet_[m] && target < travelMin_[m]) {
            counter_[m] = static_cast<int32_t>(travelMin_[m] - offset_[m]);
            limits_ |= 1 << (2 * m);
            return 2 * m + 1;
        }
        if (travelSet_[m] && target > travelMax_[m]) {
            counter_[m] = static_cast<int32_t>(travelMax_[m] - offset_[m]);
            limits_ |= 1 << (2 * m + 1);
            return 2 * m + 2;
        }
    }
    for (int m = 0; m < 4; ++m) counter_[m] += delta[m];
    return 0;
}

bool CardSim::ProbeTouching() const {
    // The motors are numbered X, Z, Y, A, so index 2 (Y) is handed over before index 1 (Z).
    return probe_ && probe_->TouchingAtSteps(Position(0), Position(2), Position(1));
}

int32_t CardSim::ProbeMove(const int32_t* delta) {
    constexpr int32_t kStopInput = 51;
    const bool startTouching = ProbeTouching();
    int64_t steps = 0;
    // The longest way sets the number of steps, so no motor moves more than one count per step.
    // Without any way the loop is skipped and the result is 0.
    for (int m = 0; m < 4; ++m) steps = std::max<int64_t>(steps, std::llabs(static_cast<int64_t>(delta[m])));
    int32_t start[4];
    std::copy(counter_, counter_ + 4, start);
    for (int64_t i = 1; i <= steps; ++i) {
        int32_t step[4];
        // Each step aims at a point worked out from the start, so rounding errors do not add up: 3
        // counts over 4 steps stand at 1, 2, 2, 3.
        for (int m = 0; m < 4; ++m)
            step[m] = start[m] + static_cast<int32_t>(std::llround(static_cast<double>(delta[m]) * i / steps)) -
                      counter_[m];
        if (const int32_t limit = Move(step)) return limit;
        // The step that changed the state is kept, so the motors rest just past the change.
        if (ProbeTouching() != startTouching) return kStopInput;
    }
    return 0;
}

// The arc along the plane's two motors: centre offset (f1, f2), end offset
// (f3, f4), direction f5. The card walks the circle in small steps, so that a
// travel bound crossed on the way stops it there; it ends exactly at its end
// offsets.
int32_t CardSim::Arc(const std::vector<int32_t>& fields) {
    // A negative value means no forced stop. The forced result is taken before the fields are
    // checked, so an arc with too few fields uses it up as well.
    double stopAt = -1;
    int32_t stopResult = 0;
    if (!forced_.empty()) {
        stopAt = forced_.front().fraction;
        stopResult = forced_.front().result;
        forced_.pop_front();
    }
    if (fields.size() < 4) return stopResult;
    const int dir = fields.size() >= 5 && fields[4] < 0 ? -1 : 1;
    const ArcPath path(fields[0], fields[1], fields[2], fields[3], dir);
    const int32_t start1 = counter_[planeFirst_], start2 = counter_[planeSecond_];
    // About one sample per step of arc length; an arc longer than 20000 steps is walked in larger
    // pieces.
    const int samples = static_cast<int>(std::clamp(std::ceil(path.Length()), 1.0, 20000.0));
    for (int i = 1; i <= samples; ++i) {
        double frac = static_cast<double>(i) / samples;
        const bool stop = stopAt >= 0 && frac >= stopAt;
        // Goes back from the sample to the exact fraction, so a fraction of 0 leaves the motors at
        // the start.
        if (stop) frac = stopAt;
        double d1 = 0, d2 = 0;
        path.At(frac, d1, d2);
        int32_t delta[4] = {};
        delta[planeFirst_] = start1 + static_cast<int32_t>(std::lround(d1)) - counter_[planeFirst_];
        delta[planeSecond_] = start2 + static_cast<int32_t>(std::lround(d2)) - counter_[planeSecond_];
        if (const int32_t limit = Move(delta)) return limit;
        if (stop) return stopResult;
    }
    return 0;
}

std::string CardSim::Execute(const std::string& command, bool& reply) {
    reply = true;
    if (command.empty()) return "?0";
    const char letter = command[0];
    const std::string up(1, static_cast<char>(letter >= 'a' && letter <= 'z' ? letter - 32 : letter));
    auto args = Fields(command.substr(1));
    // Case counts for some letters: "S" reports limits and shield, "s" the inputs, and both
    // replies begin with "S1".
    switch (letter) {
        case 'o':
        case 'g':
        case 'n': reply = false; return "";
        case 'k': return "K1," + std::string(present_ && !args.empty() && args[0] == address_ ? "1" : "0");
        case 'z': kind_ = args.empty() ? 0 : args[0]; return "Z1";
        case 'm':
        case 'M': {
            int32_t d[4] = {};
            for (size_t i = 0; i < 4 && i < args.size(); ++i) d[i] = args[i];
            // A forced result goes ahead of the probe walk and is reported even if Move meets a
            // bound. The shortened way is cut to whole steps: 5 at a fraction of 0.5 gives 2.
            if (!forced_.empty()) {
                const Forced f = forced_.front();
                forced_.pop_front();
                for (auto& v : d) v = static_cast<int32_t>(v * f.fraction);
                Move(d);
                return "M1," + std::to_string(f.result);
            }
            return "M1," + std::to_string(probe_ ? ProbeMove(d) : Move(d));
        }
        case 'p':
        case 'P':
            // The arc plane: its first and second motor (1 X, 2 Z, 3 Y, 4 A).
            if (args.size() >= 2 && args[0] >= 1 && args[0] <= 4 && args[1] >= 1 && args[1] <= 4 &&
                args[0] != args[1]) {
                planeFirst_ = args[0] - 1;
                planeSecond_ = args[1] - 1;
            }
            return "P1";
        case 'a':
        case 'A': return "A1," + std::to_string(Arc(args));
        case 'e':
        case 'E':
            return "E1," + std::to_string(counter_[0]) + "," + std::to_string(counter_[1]) + "," +
                   std::to_string(counter_[2]) + "," + std::to_string(counter_[3]);
        case 'l':
        case 'L':
            for (size_t i = 0; i < 4 && i < args.size(); ++i) {
                // The offset takes up the change before the counter is overwritten, so Position
                // stays the same: loading 0 over 100 adds 100 to the offset.
                offset_[i] += static_cast<int64_t>(counter_[i]) - args[i];
                counter_[i] = args[i];
            }
            limits_ = 0;
            return "L1";
        case 'S': {
            const std::string reply = "S1," + std::to_string(limits_) + "," + (shieldOpen_ ? "1" : "0");
            // The reply is already built, so after CloseShieldAfterReads(2) an open shield is
            // reported open twice and closed on the third read.
            if (shieldOpen_ && shieldReads_ > 0 && --shieldReads_ == 0) shieldOpen_ = false;
            return reply;
        }
        case 's': {
            // Active inputs read as 0: with none active and no probe part the reply is 255 << 8,
            // or 65280. A probe part overrides the bit of its own input.
            int32_t bits = ~inputs_ & 0xFF;
            if (probe_) {
                const int bit = 1 << (probe_->probeInput - 1);
                bits = ProbeTouching() ? bits | bit : bits & ~bit;
            }
            return "S1," + std::to_string(bits << 8);
        }
        case '?': return "?VXKEN card driver 1.00";
        default: return up + "1";
    }
}

int CardSim::WriteLine(const std::string& line) {
    written_.push_back(line + "\r\n");
    commands_.push_back(line);
    bool reply = true;
    std::string answer = Execute(line, reply);
    // Returning here leaves the other faults for a later command, and a command without a reply
    // does not use up a noAnswer count.
    if (!reply || Take(faults_.noAnswer)) return 0;
    for (auto it = faults_.aimed.begin(); it != faults_.aimed.end(); ++it) {
        if (!line.empty() && it->letter == line[0]) {
            answer = it->line;
            faults_.aimed.erase(it);
            break;
        }
    }
    if (Take(faults_.garbageBefore)) replies_.push_back(faults_.garbage);
    // A reply that already begins with Z gets Y, so the letter is wrong in either case.
    if (Take(faults_.wrongLetter) && !answer.empty()) answer[0] = answer[0] == 'Z' ? 'Y' : 'Z';
    replies_.push_back(answer);
    return 0;
}

int CardSim::ReadLine(std::string& line) {
    line.clear();
    if (replies_.empty()) return kDeviceErrPastEnd;
    line = replies_.front();
    replies_.pop_front();
    return 0;
}

}  // namespace qv::sim
