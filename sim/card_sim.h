#pragma once
// An older motion card behind its driver's line device: each command line
// written is executed at once (moves included, as the driver finishes a move
// before it answers) and its reply line waits for the next read.
//
// Reply lines: the command letter upper-cased, then "1" (accepted) and the
// values: "M1,<result>" and "A1,<result>" for moves and arcs (0 done, k + 1
// for limit bit k; an arc follows its circle, so a bound it bulges past stops
// it), "E1,<x>,<z>,<y>,<a>" counters, "K1,<1 present / 0>" card probe,
// "S1,<limits>,<shield 1 open / 0>" status, "S1,<inputs>" for "s" (an active
// input n clears bit n + 7), "?<version>"; every other command "<letter>1".
// "o", "g" and "n" get no reply line.
//
// With a part on the table (SetProbePart) the probe's input bit of the "s"
// reply reads 1 while the probe touches and 0 while it is open, and a move
// walks step by step and stops at the step where the probe's state changes
// (it crosses a wall) with the stop input's result, "M1,51".
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "platform/device_channel.h"
#include "sim/probe_part.h"

namespace qv::sim {

struct CardFaults {
    int noAnswer = 0;         // next n commands get no reply line (-1 always)
    int wrongLetter = 0;      // the reply line starts with another letter
    int garbageBefore = 0;    // a line of noise is queued before the reply
    std::string garbage = "#*!";
    // The reply line to the next command beginning with `letter` (exact
    // case) becomes `line`; entries for one letter apply one after the other.
    struct Aimed {
        char letter;
        std::string line;
    };
    std::deque<Aimed> aimed;
    void Aim(char letter, std::string line) { aimed.push_back({letter, std::move(line)}); }
};

class CardSim : public DeviceChannel {
public:
    explicit CardSim(int address = 640) : address_(address) {}

    int WriteLine(const std::string& line) override;
    int ReadLine(std::string& line) override;

    int32_t Counter(int motor) const { return counter_[motor]; }
    void SetCounter(int motor, int32_t v) { counter_[motor] = v; }
    // Travel window in physical steps: a move that would end beyond a bound
    // stops there with that side's limit result. "l" loads the counters and
    // leaves the motors, and so the bounds, where they are.
    void SetTravel(int motor, int32_t min, int32_t max);
    // Where the motor physically stands, in steps from where its counter was
    // first 0.
    int64_t Position(int motor) const { return counter_[motor] + offset_[motor]; }
    void SetInput(int n, bool active);
    void SetShieldOpen(bool open) { shieldOpen_ = open; }
    // The open shield closes once "S" has reported it open `reads` times.
    void CloseShieldAfterReads(int reads) { shieldReads_ = reads; }
    // The next move or arc ends with `result` (an encoder error 32..35, the
    // open shield 51, the pause key 129 or 185) after `fraction` of its way.
    void ForceMoveResult(int32_t result, double fraction = 0) { forced_.push_back({result, fraction}); }
    void SetProbePart(const ProbePart& part) { probe_ = part; }
    void ClearProbePart() { probe_.reset(); }
    bool ProbeTouching() const;
    void SetPresent(bool present) { present_ = present; }
    int Kind() const { return kind_; }
    CardFaults& Faults() { return faults_; }
    const std::vector<std::string>& Commands() const { return commands_; }
    // Raw lines as written (with their CR LF).
    const std::vector<std::string>& Written() const { return written_; }

private:
    std::string Execute(const std::string& command, bool& reply);
    int32_t Move(const int32_t* delta);
    int32_t Arc(const std::vector<int32_t>& fields);
    // A move that stops where the probe's state changes.
    int32_t ProbeMove(const int32_t* delta);

    int address_;
    bool present_ = true;
    int kind_ = 0;
    int32_t counter_[4] = {};
    int64_t offset_[4] = {};  // physical position = counter + offset
    bool travelSet_[4] = {};
    int32_t travelMin_[4] = {}, travelMax_[4] = {};
    int32_t inputs_ = 0;
    bool shieldOpen_ = false;
    int shieldReads_ = -1;
    int32_t limits_ = 0;
    // Motors of the arc plane set by "p" (X and Y until one is chosen).
    int planeFirst_ = 0, planeSecond_ = 2;
    CardFaults faults_;
    struct Forced {
        int32_t result;
        double fraction;
    };
    std::deque<Forced> forced_;
    std::deque<std::string> replies_;
    std::vector<std::string> commands_;
    std::vector<std::string> written_;
    std::optional<ProbePart> probe_;
};

}  // namespace qv::sim
