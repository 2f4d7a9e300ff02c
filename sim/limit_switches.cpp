/*
 * Turns a switch placement text into travel windows on the simulated machine. ParseSwitchPlaces
 * cuts the text at commas, has each piece checked by ParseEntry and refuses a second switch on the
 * same side of a motor. PlaceSwitches then joins a motor's one or two switches into a single
 * window, relying on there being at most one per side.
 */
#include "sim/limit_switches.h"

#include <cstdlib>
#include <limits>
#include <optional>

namespace qv::sim {

namespace {

std::optional<int> MotorOfLetter(char letter) {
    switch (letter) {
        case 'X': case 'x': return kX;
        case 'Y': case 'y': return kY;
        case 'Z': case 'z': return kZ;
        case 'A': case 'a': return kA;
        default: return std::nullopt;
    }
}

// "X+2000": a letter, a side and 1 to 10 digits within 1 .. 2^31 - 1.
std::optional<SwitchPlace> ParseEntry(const std::string& entry) {
    // Ten digits at most keep the number within long long, so strtoll cannot overflow before the
    // range check below.
    if (entry.size() < 3 || entry.size() > 12) return std::nullopt;
    const std::optional<int> motor = MotorOfLetter(entry[0]);
    if (!motor || (entry[1] != '+' && entry[1] != '-')) return std::nullopt;
    // strtoll would accept a second sign or leading blanks, as in "X+-5"; this loop refuses them.
    for (size_t i = 2; i < entry.size(); ++i)
        if (entry[i] < '0' || entry[i] > '9') return std::nullopt;
    const long long steps = std::strtoll(entry.c_str() + 2, nullptr, 10);
    if (steps < 1 || steps > std::numeric_limits<int32_t>::max()) return std::nullopt;
    return SwitchPlace{*motor, entry[1] == '+' ? 1 : -1, static_cast<int32_t>(steps)};
}

}  // namespace

bool ParseSwitchPlaces(const std::string& text, std::vector<SwitchPlace>& places, std::string& error) {
    places.clear();
    if (text == "none") return true;
    size_t start = 0;
    for (;;) {
        const size_t comma = text.find(',', start);
        // An empty text or a trailing comma gives an empty entry here, which ParseEntry refuses.
        const std::string entry = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        const std::optional<SwitchPlace> place = ParseEntry(entry);
        if (!place) {
            error = "\"" + entry + "\" is not a switch: a motor letter X, Y, Z or A, a side + or -, and a distance "
                    "in steps of 1 or more, such as X+2000";
            // After a failure `places` still holds the entries read before the bad one.
            return false;
        }
        for (const SwitchPlace& p : places) {
            if (p.motor == place->motor && p.side == place->side) {
                error = "\"" + entry + "\" places a second switch on the same side of the same motor";
                return false;
            }
        }
        places.push_back(*place);
        if (comma == std::string::npos) return true;
        start = comma + 1;
    }
}

void PlaceSwitches(Qb710Machine& machine, const std::vector<SwitchPlace>& places) {
    // The negated maximum also fits in int32_t, so both open sides can use it.
    constexpr int32_t kNoBound = std::numeric_limits<int32_t>::max();
    for (int motor = 0; motor < 4; ++motor) {
        int32_t min = -kNoBound, max = kNoBound;
        bool placed = false;
        for (const SwitchPlace& p : places) {
            if (p.motor != motor) continue;
            placed = true;
            // "X+2000" alone gives -2147483647 to 2000; adding "X-500" moves the lower bound to
            // -500.
            if (p.side > 0) max = p.steps;
            else min = -p.steps;
        }
        if (placed) machine.SetTravel(motor, min, max);
    }
}

}  // namespace qv::sim
