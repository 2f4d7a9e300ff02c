#include "app/link/comm_retry.h"

#include "app/link/state.h"
#include "app/mainwin/qb710_comm_error.h"

namespace qv {

int16_t AskCommRetry() {
    if (gLink.CommErrorAnswer == 99) return 2;
    ShowQB710CommError();
    return gLink.CommErrorAnswer == 99 ? int16_t{2} : gLink.CommErrorAnswer;
}

}  // namespace qv
