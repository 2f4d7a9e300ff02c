#pragma once
// What a pocket measurement tells the operator: the centre and size of a
// rectangular or circular pocket from its four wall contacts, and the short
// G-code program that machines along the measured outline.
#include <cstdint>
#include <string>

namespace qv {

// The probe centre at each wall contact: P1 +X, P2 -X, P3 +Y, P4 -Y.
struct PocketContacts {
    float p1x = 0, p1y = 0, p2x = 0, p2y = 0, p3x = 0, p3y = 0, p4x = 0, p4y = 0;
};

struct PocketReport {
    std::string gcode;     // lines ending in CR LF
    std::string question;  // the Yes/No question showing the result and the G-code
    std::string title;     // the question's title
};

// shape 1 rectangle, 2 circle; probeDiameter is the diameter of the current
// tool, the probe.
PocketReport PocketShapeReport(int16_t shape, const PocketContacts& c, float probeDiameter);

// The notice after the G-code went to the clipboard.
std::string PocketCopiedText(const std::string& gcode);

}  // namespace qv
