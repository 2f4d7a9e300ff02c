/*
 * Runs the settings functions against a registry file in a temporary folder and checks defaults,
 * stored types, limits and values of a foreign type. The fixture points XDG_CONFIG_HOME at that
 * folder before each test and puts the old setting back afterwards.
 */
#include "app/config/registry_settings.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include "platform/registry.h"
#include "tests/support/temp_folder.h"

namespace qv {
namespace {

// Every test gets its own empty registry file.
class RegistrySettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* old = std::getenv("XDG_CONFIG_HOME");
        saved_ = old ? old : "";
        // An unset variable is remembered apart from an empty one, so TearDown can unset it again
        // instead of leaving it empty.
        hadValue_ = old != nullptr;
        ::setenv("XDG_CONFIG_HOME", folder_.Path().c_str(), 1);
    }
    void TearDown() override {
        if (hadValue_) ::setenv("XDG_CONFIG_HOME", saved_.c_str(), 1);
        else ::unsetenv("XDG_CONFIG_HOME");
    }
    // Reads the raw value past GetRegSetting, so a test can see the type it was stored as.
    std::optional<RegValue> Stored(const std::string& name) {
        return Registry().Query("HKEY_LOCAL_MACHINE\\Software\\Tessavon\\Quarvik", name);
    }
    test::TempFolder folder_{false};
    std::string saved_;
    bool hadValue_ = false;
};

TEST_F(RegistrySettingsTest, FirstStartGivesTheDefaults) {
    EXPECT_FALSE(RegKeyExists(HKEY_LOCAL_MACHINE_HANDLE, kProgramKey));
    // With no key yet, the caller's default comes back with its own type, number or text.
    EXPECT_EQ(GetRegSetting("Top", RegSetting(120)), RegSetting(120));
    EXPECT_EQ(GetRegSetting("State", RegSetting("0")), RegSetting("0"));
}

TEST_F(RegistrySettingsTest, StoredTypesAndReadBack) {
    struct Case {
        std::string name;
        RegSetting value;
        RegType type;
        uint32_t dword;
        std::string sz;
        RegSetting readBack;
    };
    // A negative number is stored as its 32-bit pattern: -5 becomes 0xFFFFFFFB and reads back as
    // -5.
    const Case cases[] = {
        {"Top", RegSetting(250), RegType::Dword, 250, "", RegSetting(250)},
        {"Left", RegSetting(" 42 "), RegType::Dword, 42, "", RegSetting(42)},  // text that reads as a number
        {"State", RegSetting(0), RegType::Dword, 0, "", RegSetting(0)},        // 0 is a value, not "missing"
        {"Name", RegSetting("  abc "), RegType::Sz, 0, "abc", RegSetting("abc")},
        {"Neg", RegSetting(-5), RegType::Dword, 0xFFFFFFFBu, "", RegSetting(-5)},
    };
    for (const Case& c : cases) {
        SaveRegSetting(c.name, c.value, 0, 0);
        const auto stored = Stored(c.name);
        ASSERT_TRUE(stored) << c.name;
        EXPECT_EQ(stored->type, c.type) << c.name;
        if (c.type == RegType::Dword) { EXPECT_EQ(stored->dword, c.dword) << c.name; }
        else EXPECT_EQ(stored->sz, c.sz) << c.name;
        // No row stores 99, so falling back to the default would fail the comparison.
        EXPECT_EQ(GetRegSetting(c.name, RegSetting(99)), c.readBack) << c.name;
    }
    EXPECT_TRUE(RegKeyExists(HKEY_LOCAL_MACHINE_HANDLE, kProgramParentKey));
    EXPECT_TRUE(RegKeyExists(HKEY_LOCAL_MACHINE_HANDLE, kProgramKey));
    EXPECT_FALSE(RegKeyExists(HKEY_LOCAL_MACHINE_HANDLE, "Software\\McAfee\\VirusScan"));
}

TEST_F(RegistrySettingsTest, ClampsOnlyWithAnUpperLimit) {
    struct Case {
        int32_t value, min, max, stored;
    };
    // An upper limit of 0 switches off the lower one too: 3 with limits 5 and 10 is stored as 5,
    // but with 5 and 0 it stays 3.
    const Case cases[] = {{3, 5, 10, 5}, {12, 5, 10, 10}, {7, 5, 10, 7}, {3, 5, 0, 3}, {12, 5, 0, 12},
                          {400, 500, 4000, 500}};
    for (const Case& c : cases) {
        SaveRegSetting("Height", RegSetting(c.value), c.min, c.max);
        EXPECT_EQ(GetRegSetting("Height", RegSetting("")), RegSetting(c.stored)) << c.value << " " << c.max;
    }
}

TEST_F(RegistrySettingsTest, OtherValueTypesReadAsEmpty) {
    SaveRegSetting("Width", RegSetting(800), 0, 0);
    // A value of another type (REG_BINARY) written by someone else.
    folder_.Write("qvkwn/registry.ini", "[HKEY_LOCAL_MACHINE\\Software\\Tessavon\\Quarvik]\r\n"
                                        "Width=hex:01,02\r\nTop=dword:0000000a\r\n");
    // The default 640 is expected, not the 800 saved earlier.
    EXPECT_EQ(GetRegSetting("Width", RegSetting(640)), RegSetting(640));
    // The file's dword text is hexadecimal, so 0000000a reads as 10.
    EXPECT_EQ(GetRegSetting("Top", RegSetting(1)), RegSetting(10));
    EXPECT_EQ(RegGetValue(0x12345678u, kProgramKey, "Top"), RegSetting(""));  // unknown root
}

}  // namespace
}  // namespace qv
