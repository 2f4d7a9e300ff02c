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

// A file written by hand or by another version reads line by line; what
// cannot be a value is passed over.
TEST(Registry, ReadsAHandWrittenFile) {
    test::TempFolder dir(false);
    dir.Write("registry.ini",
              "Top=dword:00000005\n"                       // before any key: not a value
              "[HKEY_LOCAL_MACHINE\\Software\\Tessavon\\Quarvik]\r"  // a lone CR ends a line
              "Top=dword:0000000a\r\n"
              "Left=dword:\nWidth=dword: ff\r\n"            // nothing after the tag; blanks before the digits
              "Odd=qword:1\n"                               // an unknown tag
              "no equals sign\n"
              "State=sz:a\\nb\\\\c=d\n"                    // escapes, and '=' in the value
              "top=dword:0000000b");                         // no final line end; a later line wins
    Registry reg(dir.File("registry.ini"));
    const auto value = [&](const char* name) { return reg.Query(kKey, name); };
    ASSERT_TRUE(value("Top") && value("Left") && value("Width") && value("State"));
    EXPECT_EQ(value("Top")->dword, 11u);
    EXPECT_EQ(value("Left")->dword, 0u);
    EXPECT_EQ(value("Width")->dword, 255u);
    EXPECT_EQ(value("State")->sz, "a\nb\\c=d");
    EXPECT_FALSE(value("Odd"));
    EXPECT_FALSE(value("no equals sign"));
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

TEST(Registry, WritesGroupedReachTheFileTogether) {
    test::TempFolder dir(false);
    const std::string file = dir.File("registry.ini");
    Registry reg(file);
    reg.BeginWrites();
    ASSERT_TRUE(reg.CreateKey("HKEY_LOCAL_MACHINE\\Software\\Tessavon"));
    ASSERT_TRUE(reg.CreateKey(kKey));
    ASSERT_TRUE(reg.Set(kKey, "Top", RegValue{RegType::Dword, 7, ""}));
    EXPECT_EQ(reg.Query(kKey, "Top")->dword, 7u);
    EXPECT_FALSE(Registry(file).KeyExists(kKey));  // nothing written yet
    ASSERT_TRUE(reg.EndWrites());
    Registry again(file);
    EXPECT_TRUE(again.KeyExists("HKEY_LOCAL_MACHINE\\Software\\Tessavon"));
    ASSERT_TRUE(again.Query(kKey, "Top").has_value());
    EXPECT_EQ(again.Query(kKey, "Top")->dword, 7u);

    // A group whose write fails leaves the file and what is kept as they were.
    ASSERT_EQ(::chmod(file.c_str(), 0444), 0);
    reg.BeginWrites();
    reg.Set(kKey, "Top", RegValue{RegType::Dword, 8, ""});
    EXPECT_FALSE(reg.EndWrites());
    EXPECT_EQ(reg.Query(kKey, "Top")->dword, 7u);
    EXPECT_TRUE(reg.EndWrites());  // nothing left to write
    ::chmod(file.c_str(), 0644);
}

TEST(Registry, DefaultFileFollowsXdgConfigHome) {
    setenv("XDG_CONFIG_HOME", "/tmp/qvxdg", 1);
    EXPECT_EQ(DefaultRegistryFile(), "/tmp/qvxdg/qvkwn/registry.ini");
    unsetenv("XDG_CONFIG_HOME");
}

}  // namespace
}  // namespace qv
