#pragma once
// The bolt circle's arithmetic and text: where each hole lies, its entry in
// the results list, and the drilling block of each hole. The window reads
// its controls and calls these; nothing here knows units or machine state.
#include <cstdint>
#include <string>

namespace qv {

// The diagram draws every bolt circle with this radius, in twips.
inline constexpr float kBoltDiagramRadius = 1800.0f;

// Which distance mode the G-code is written in (the option buttons; neither
// may be set).
enum class BoltDistanceMode { None, Absolute, Incremental };

// The cycle-parameter texts, copied into the words exactly as typed.
struct BoltCycleWords {
    std::string cycleText;  // the cycle-type box's text ("G81 - Drill Hole")
    std::string finalDepth, incrDepth, dwell, feedRate;
    bool incrDepthInUse = false, dwellInUse = false;
};

// x = r cos(a) + cx, y = r sin(a) + cy, a in degrees, each held as single.
void PointOnCircle(float cx, float cy, float angleDegrees, float radius, float& x, float& y);

// Hole i (from 1) of `count` on a circle of diameter `diameter` about
// (cx, cy), the first at `offsetDegrees`: its diagram position (bolt circle
// of radius 1800 about (0, 0)) and its coordinates rounded to 4 places.
struct BoltHole {
    float dx = 0, dy = 0;  // diagram position
    float x = 0, y = 0;    // coordinates
};
BoltHole HoleOnCircle(int32_t i, int32_t count, float diameter, float offsetDegrees, float cx, float cy);

// "3 - X=-0.7321, Y=1".
std::string BoltHoleEntry(int32_t number, float x, float y);

// The number after the first `key` letter of `text` (up to the next blank),
// read as the interpreter reads numbers; 0 when the key or the text is empty
// or the letter does not occur.
float ValueAfterLetter(const std::string& key, const std::string& text);

// The first line of the G-code, with its CR LF; empty when neither mode is set.
std::string BoltCircleHeader(BoltDistanceMode mode);

// Writes the hole lines of one G-code text, first to last: incremental steps
// from the previous hole (the program zero before the first), the feed word
// on the first line only.
class BoltHoleLines {
public:
    BoltHoleLines(BoltDistanceMode mode, BoltCycleWords words);
    // The line of the next hole, with its CR LF.
    std::string Next(float x, float y);

private:
    BoltDistanceMode mode_;
    BoltCycleWords words_;
    float prevX_ = 0, prevY_ = 0;
    bool feedWritten_ = false;
};

// The distance of the centres of holes 1 and 2 and of their edges, rounded
// to 6 places; "0" and "0" for fewer than two holes.
struct BoltHoleDistances {
    std::string centers, edges;
};
BoltHoleDistances HoleDistances(int32_t count, float x1, float y1, float x2, float y2, float holeDiameter);

}  // namespace qv
