#pragma once
// What the pocket and boss centre searches tell the operator once the four
// sides are touched: the centre, the size (or, calibrating against a part of
// known size, the probe diameter) and what may follow.
#include <cstdint>
#include <string>

namespace qv {

// Probe-centre positions at the four contacts, machine coordinates: 1 and 2
// on the X sides, 3 and 4 on the Y sides.
struct CentreContacts {
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0, x3 = 0, y3 = 0, x4 = 0, y4 = 0;
};

struct KnownSize {
    float width = 0, height = 0, diameter = 0;
};

struct CentreReport {
    enum class Then {
        End,            // an OK box, then the search ends
        Centre,         // an OK box, then the centre becomes X 0, Y 0
        AskCentre,      // a Yes/No box: Yes centres and zeroes X and Y
        ResultDialog,   // the Reset/Log dialog
    };
    Then then = Then::End;
    std::string text;
    int style = 0;           // message box style
    std::string title;
    std::string logLine;     // the program line "Log" appends
};

// `shape` 1 bore, any other a rectangular pocket; `probe` the probe
// diameter the size is reported for.
CentreReport PocketCentreReport(int16_t shape, bool calibrating, const CentreContacts& c, float xc, float yc,
                                const KnownSize& known, float probe);
// `shape` 1 circular boss, 2 rectangular.
CentreReport BossCentreReport(int16_t shape, bool calibrating, const CentreContacts& c, float xc, float yc,
                              const KnownSize& known, float probe);

}  // namespace qv
