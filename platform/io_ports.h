#pragma once
// Whether this process may reach the PC's I/O ports directly (ioperm), as the
// motion cards' driver and the encoder board need.

namespace qv {

bool MayReachIoPorts();

}  // namespace qv
