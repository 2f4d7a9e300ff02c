#pragma once
// The shipped example setup (a QB710 mill on serial port 1) with the start
// position moved to X 1.5, so that the read-out shows where the start-up put
// the tool; `controllerType` replaces the card type.
#include <fstream>
#include <sstream>
#include <string>

namespace qv::test {

inline std::string ExampleSetup(const std::string& controllerType = "QB710") {
    std::ifstream in(std::string(QV_TEST_DATA_DIR) + "/../examples/QB710-COM1.qvs", std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    std::string setup = s.str();
    const auto replace = [&](const std::string& from, const std::string& to) {
        const size_t at = setup.find(from);
        if (at != std::string::npos) setup.replace(at, from.size(), to);
    };
    replace("card type =QB710", "card type =" + controllerType);
    replace("x start pos = 0", "x start pos = 1.5");
    return setup;
}

}  // namespace qv::test
