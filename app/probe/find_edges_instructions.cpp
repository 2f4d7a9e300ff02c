/*
 * Builds the title and text of the yes/no question put to the operator before a probe search.
 * InstructionFor picks the body by mode, lets shared helpers word the placing of the probe for
 * bosses and pockets, and adds a common ending whose last words suit the mode. Nothing is kept
 * between calls, so the result depends only on the arguments and the constants. The side names go
 * into the text as given and must therefore match the directions the caller is about to move in.
 */
#include "app/probe/find_edges_instructions.h"

#include "app/config/product.h"

namespace qv {

namespace {

// Ends the line and leaves one blank line, which splits the message into paragraphs.
constexpr const char* kBreak = "\r\n\r\n";

// Belongs to the X and Y edge searches alone, where the probe meets the part from the side.
const std::string kBelowSurface =
    "Positioning the probe just below the surface of the part will insure that the probe will "
    "not be damaged in the case of an unexpected full deflection.";

// Breaks off before the noun, so that the text can go on with "surface of the part" or "surface of
// the boss". Being a std::string, it also lets the literals after it be joined with +, which two
// plain literals do not allow.
const std::string kAboveThe =
    "First the Z-Axis should be raised so that the probe is positioned above the ";

// A boss is approached from above, so the operator is told to stand over it and within its
// outline. `outline` is a bare noun such as "circle", since the text already supplies "the".
std::string BossPlacing(const char* outline) {
    return kAboveThe + "surface of the boss.  " + "Then make sure the X and Y-Axes are be positioned inside the outline of the " +
           outline + ", " + "preferably near the center.  " +
           "In other words, the X and Y-Axes should be positioned such that the moving the " +
           "Z-Axis down will result in the probe touching the surface of the part, near " + "the center of the boss. ";
}

// A pocket search starts inside the hole and below the top surface, where BossPlacing asks for a
// start above it. The noun is used twice: "circle" gives "the outline of the circle" and "inside
// edge of the circle".
std::string PocketPlacing(const char* outline) {
    return std::string("First make sure the X and Y-Axes are positioned inside the outline of the ") + outline + ", " +
           "preferably near the center.  " + "Then make sure that the probe is positioned below the top surface of the part.  " +
           "That is, the probe is positioned such that an X or Y-Axis movement " +
           "will result in the probe touching the inside edge of the " + outline + ".";
}

// The three paragraphs every instruction ends with.
std::string Ending(const char* closing) {
    // `closing` finishes the sentence begun by "Then jog the probe as", so it has to start in
    // lower case and bring its own full stop.
    return std::string("If the probe is positioned correctly, press <Yes>.") + kBreak +
           "If not, press <No> to exit this screen.  Then jog the probe as " + closing + kBreak +
           "Do you want to continue ?";
}

constexpr const char* kTopClosing = "specified above before finding the top of the part.";
constexpr const char* kEdgeClosing = "specified above before finding the edge.";
constexpr const char* kCenterClosing = "specified above before finding the center.";

}  // namespace

// With RectPocket and `calibrating` set, the result is the application title, the calibrate
// sentence for a dugout rectangle, PocketPlacing("rectangle") and the ending about finding the
// center.
FindEdgesInstruction InstructionFor(FindEdgesMode mode, const std::string& xSide, const std::string& ySide,
                                    bool calibrating) {
    // Calibrating changes just the first sentence of the four centre modes; the other four modes
    // ignore it.
    const auto calibrateOr = [calibrating](const char* calibrate, const char* find) {
        return std::string(calibrating ? calibrate : find);
    };
    std::string title = kAppTitle;
    std::string body;
    // This default stays for the modes that start above the part: ZOnly, All3Axes and both bosses.
    const char* closing = kTopClosing;
    // There is no default case: a mode added to the enum without a case here would show the ending
    // under an empty body.
    switch (mode) {
        case FindEdgesMode::ZOnly:
            body = std::string("You are about to find the top surface of the part.") + kBreak + kAboveThe +
                   "surface of the part.  " + "Then the X and Y-Axes should be positioned such that the moving the " +
                   "Z-Axis down will result in the probe touching the surface of the part.";
            break;
        case FindEdgesMode::XOnly:
            title = "X-Axis";
            closing = kEdgeClosing;
            body = "You are about to find the " + xSide + " edge of the part." + kBreak +
                   "First make sure the X and Y-Axes are positioned next to but not directly above the part.  " +
                   "Then make sure that the probe is positioned just below the top surface of the part.  " +
                   "That is, the probe is positioned such that an X-Axis movement to the " + xSide +
                   " will result in the probe touching the edge of the part." + kBreak + kBelowSurface;
            break;
        case FindEdgesMode::YOnly:
            title = "Y-Axis";
            closing = kEdgeClosing;
            body = "You are about to find the " + ySide + " edge of the part." + kBreak +
                   "First make sure the X and Y-Axes are positioned next to but not directly above the part.  " +
                   "Then make sure that the probe is positioned just below the top surface of the part.  " +
                   "That is, the probe is positioned such that a Y-Axis movement " +
                   "will result in the probe touching the " + ySide + " edge of the part." + kBreak + kBelowSurface;
            break;
        case FindEdgesMode::All3Axes:
            title = "Y-Axis";
            body = "You are about to find the top surface of the part in addition to the " + xSide + ", " + ySide +
                   " corner of the part." + kBreak + kAboveThe + "surface of the part.  " +
                   "Then the X and Y-Axes should be positioned near the corner of the part you  " +
                   "are trying to find, but still above the surface of the part. " + kBreak +
                   "In other words, the X and Y-Axes should be positioned such that the moving the " +
                   "Z-Axis down will result in the probe touching the surface of the part, near " + "the corner. ";
            break;
        case FindEdgesMode::Bore:
            closing = kCenterClosing;
            body = calibrateOr("You are about to calibrate the probe using the center of a dugout circle.",
                               "You are about to find the center of a dugout circle.") +
                   kBreak + PocketPlacing("circle");
            break;
        case FindEdgesMode::RectPocket:
            closing = kCenterClosing;
            body = calibrateOr("You are about to calibrate the probe using the center of a dugout rectangle.",
                               "You are about to find the center of a dugout rectangle.") +
                   kBreak + PocketPlacing("rectangle");
            break;
        case FindEdgesMode::RectBoss:
            body = calibrateOr("You are about to calibrate the probe using a rectangular boss or island.",
                               "You are about to find the center of a rectangular boss or island.") +
                   kBreak + BossPlacing("rectangle");
            break;
        case FindEdgesMode::CircularBoss:
            body = calibrateOr("You are about to calibrate the probe using a circular boss or island.",
                               "You are about to find the center of a circular boss or island.") +
                   kBreak + BossPlacing("circle");
            break;
    }
    return {title, body + kBreak + Ending(closing)};
}

}  // namespace qv
