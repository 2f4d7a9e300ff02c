/*
 * Matches a pressed key's virtual-key code to the jog keys configured as scan codes. A constant
 * table built at compile time translates the scan codes it knows; for the others JogKeyForCode
 * compares scan codes instead.
 */
#include "app/manual/jog_keys.h"

#include <array>

#include "app/config/state.h"
#include "platform/keys.h"

namespace qv {

namespace {

constexpr int kScanCodes = 129;

// Entries not set here stay 0, which callers read as an unknown key. Scan code 30, for example,
// gives 65, the A key.
constexpr std::array<int, kScanCodes> BuildKeyCodeOfScan() {
    std::array<int, kScanCodes> t{};
    t[1] = 27;
    t[14] = 8;
    t[15] = 9;
    const int qRow[] = {81, 87, 69, 82, 84, 89, 85, 73, 79, 80};
    for (int i = 0; i < 10; ++i) t[16 + i] = qRow[i];
    t[29] = 17;
    const int aRow[] = {65, 83, 68, 70, 71, 72, 74, 75, 76};
    for (int i = 0; i < 9; ++i) t[30 + i] = aRow[i];
    t[42] = 16;
    const int zRow[] = {90, 88, 67, 86, 66, 78, 77};
    for (int i = 0; i < 7; ++i) t[44 + i] = zRow[i];
    t[57] = 32;
    for (int i = 0; i < 10; ++i) t[59 + i] = 112 + i;
    t[71] = 103, t[72] = 104, t[73] = 105;
    t[75] = 100, t[76] = 101, t[77] = 102;
    t[79] = 97, t[80] = 98, t[81] = 99, t[82] = 96;
    return t;
}

constexpr std::array<int, kScanCodes> kKeyCodeOfScan = BuildKeyCodeOfScan();

}  // namespace

int KeyCodeOfScan(int scanCode) { return scanCode < 0 || scanCode >= kScanCodes ? 0 : kKeyCodeOfScan[scanCode]; }

std::string JogKeyForCode(int keyCode) {
    if (keyCode == 0) return "";
    const MachineParameterSet& p = gParams;
    const struct {
        int16_t scan;
        const char* move;
    } keys[] = {{p.XPlusKey, "X+"}, {p.XMinusKey, "X-"}, {p.YPlusKey, "Y+"}, {p.YMinusKey, "Y-"},
                {p.ZPlusKey, "Z+"}, {p.ZMinusKey, "Z-"}, {p.APlusKey, "A+"}, {p.AMinusKey, "A-"}};
    const int16_t scan = ScanCodeOfKey(keyCode);
    for (const auto& k : keys) {
        // The order of the list decides when two moves share a key: the first one wins.
        if (KeyCodeOfScan(k.scan) == keyCode) return k.move;
        // An unassigned scan code of 0 cannot match here, because scan must be nonzero and equal
        // to it.
        if (KeyCodeOfScan(k.scan) == 0 && scan != 0 && k.scan == scan) return k.move;
    }
    return "";
}

}  // namespace qv
