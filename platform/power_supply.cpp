/*
 * Walks the power-supply folder and stops at the first entry that describes a present battery of
 * the computer itself; a folder that can't be read counts as no battery.
 */
#include "platform/power_supply.h"

#include <filesystem>
#include <fstream>

namespace qv {

bool HasSystemBattery(const std::string& powerSupplyRoot) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::directory_iterator it(powerSupplyRoot, ec);
    if (ec) return false;
    // A missing file gives an empty line, so an entry without "scope" or "present" still passes
    // those tests.
    auto firstLine = [](const fs::path& file) {
        std::ifstream in(file);
        std::string line;
        std::getline(in, line);
        return line;
    };
    for (; it != fs::directory_iterator(); it.increment(ec)) {
        if (ec) return false;
        const fs::path& dir = it->path();
        if (firstLine(dir / "type") != "Battery") continue;
        // Batteries of mice and keyboards report the scope "Device".
        if (firstLine(dir / "scope") == "Device") continue;
        if (firstLine(dir / "present") == "0") continue;
        return true;
    }
    return false;
}

}  // namespace qv
