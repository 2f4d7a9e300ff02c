#include "app/display/status_bar.h"

#include <map>

namespace qv {

namespace {
std::map<int16_t, std::string>& Panels() {
    static std::map<int16_t, std::string> panels;
    return panels;
}
}  // namespace

void SetStatusText(int16_t panel, const std::string& text) { Panels()[panel] = text; }

std::string StatusText(int16_t panel) {
    auto it = Panels().find(panel);
    return it == Panels().end() ? std::string() : it->second;
}

}  // namespace qv
