#include "app/machine/output_indicators.h"

namespace qv {

// The torch picture comes with the work area's ruler.
void UpdateTorchIcon() {}

}  // namespace qv
