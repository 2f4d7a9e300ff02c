#include "platform/registry.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "tests/support/temp_folder.h"

namespace qv {
namespace {

const char* kKey = "HKEY_LOCAL_MACHINE\\Software\\Tessavon\\Quarvik";

TEST(Registry, TypedValuesRoundTripAndNamesIgnoreCase) {
    test::TempFolder dir(false);
    Registry reg(dir.File("cfg/registry.ini"));
    EXPECT_FALSE(reg.KeyExists(kKey));
    // Setting a value under a key that was never created fails, as on Windows.
    EXPECT_FALSE(reg.Set(kKey, "Top", RegValue{RegType::Dword, 1, ""}));
    ASSERT_TRUE(reg.CreateKey(kKey));
    ASSERT_TRUE(reg.Set(kKey, "Top", RegValue{RegType::Dword, 4294967295u, ""}));
    ASSERT_TRUE(reg.Set(kKey, "State", RegValue{RegType::Sz, 0, "line1\nback\\slash=x"}));

    Registry again(dir.File("cfg/registry.ini"));
    auto top = again.Query("hkey_local_machine\\software\\tessavon\\quarvik", "TOP");
    ASSERT_TRUE(top.has_value());
    EXPECT_EQ(top->type, RegType::Dword);
    EXPECT_EQ(top->dword, 4294967295u);
    auto state = again.Query(kKey, "State");
    ASSERT_TRUE(state.has_value());
    EXPECT_EQ(state->type, RegType::Sz);
    EXPECT_EQ(state->sz, "line1\nback\\slash=x");
    EXPECT_FALSE(again.Query(kKey, "Width").has_value());
}

// A registry keeps what it read and wrote; a write that did not reach the
// file must not stay in what it answers afterwards.
TEST(Registry, AFailedWriteIsNotKept) {
    test::TempFolder dir(false);
    const std::string file = dir.File("registry.ini");
    Registry reg(file);
    ASSERT_TRUE(reg.CreateKey(kKey));
    ASSERT_TRUE(reg.Set(kKey, "Top", RegValue{RegType::Dword, 1, ""}));
    ASSERT_EQ(::chmod(file.c_str(), 0444), 0);
    EXPECT_FALSE(reg.Set(kKey, "Top", RegValue{RegType::Dword, 2, ""}));
    EXPECT_FALSE(reg.CreateKey("HKEY_USERS\\Other"));
    ASSERT_TRUE(reg.Query(kKey, "Top").has_value());
    EXPECT_EQ(reg.Query(kKey, "Top")->dword, 1u);
    EXPECT_FALSE(reg.KeyExists("HKEY_USERS\\Other"));
    ::chmod(file.c_str(), 0644);
}

TEST(Registry, DefaultFileFollowsXdgConfigHome) {
    setenv("XDG_CONFIG_HOME", "/tmp/qvxdg", 1);
    EXPECT_EQ(DefaultRegistryFile(), "/tmp/qvxdg/qvkwn/registry.ini");
    unsetenv("XDG_CONFIG_HOME");
}

}  // namespace
}  // namespace qv
