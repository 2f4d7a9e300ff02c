#pragma once

namespace qv {

// The application's title, used as the caption of boxes that name the product.
inline constexpr const char* kAppTitle = "Quarvik Pro";

}  // namespace qv
