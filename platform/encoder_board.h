#pragma once
// The Pelorin encoder board beside the older cards, reached through its
// library Odolink. The program loads the library from its own folder
// (libodolink.so, by absolute path) on first use; tests install a fake in
// gDevices.encoderBoard.
#include <cstdint>

namespace qv {

class EncoderBoard {
public:
    virtual ~EncoderBoard() = default;
    // Asks whether a board answers at the I/O address. False when the
    // library cannot be used (missing, not loadable, a function absent).
    virtual bool Check(int16_t address, int16_t& found) = 0;
    // Loads one board counter: axis 1 X, 2 Z, 3 Y, 4 A. False as above.
    virtual bool SetPos(int32_t axis, int32_t value) = 0;
    // Clears one board counter (axes as for SetPos). False as above.
    virtual bool ClrPos(int32_t axis) = 0;
};

// Odolink from the program folder.
EncoderBoard& OdolinkLibrary();

}  // namespace qv
