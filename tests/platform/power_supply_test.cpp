/*
 * Builds a fake power-supply tree, one folder per supply with a type file and sometimes a scope
 * file, and checks after each step whether a system battery is reported.
 */
#include "platform/power_supply.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tests/support/temp_folder.h"

namespace qv {
namespace {

TEST(PowerSupply, HasSystemBattery) {
    test::TempFolder root(false);
    auto supply = [&](const std::string& name, const std::string& type, const std::string& scope) {
        std::filesystem::create_directories(root.Path() + "/" + name);
        std::ofstream(root.Path() + "/" + name + "/type") << type << "\n";
        if (!scope.empty()) std::ofstream(root.Path() + "/" + name + "/scope") << scope << "\n";
    };
    EXPECT_FALSE(HasSystemBattery(root.Path() + "/missing"));
    supply("AC", "Mains", "");
    EXPECT_FALSE(HasSystemBattery(root.Path()));
    // A battery whose scope is Device does not count; BAT0 below, without a scope file, does.
    supply("hid-mouse-battery", "Battery", "Device");
    EXPECT_FALSE(HasSystemBattery(root.Path()));
    supply("BAT0", "Battery", "");
    EXPECT_TRUE(HasSystemBattery(root.Path()));
}

}  // namespace
}  // namespace qv
