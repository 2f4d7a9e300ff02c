#include "app/params/state.h"

namespace qv {

ParamsState gParamsEditor;

}  // namespace qv
