#pragma once
// The operator's answer when the controller does not answer.
#include <cstdint>

namespace qv {

// 1 retry, 2 continue off line. Once the operator chose to stop checking
// (CommErrorAnswer 99), or once the program is ending, the answer is 2
// without asking.
int16_t AskCommRetry();

}  // namespace qv
