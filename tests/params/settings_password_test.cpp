#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/params/machine_param_command.h"
#include "app/params/param_dialog.h"
#include "app/params/password_store.h"
#include "tests/params/param_fixture.h"

namespace qv {
namespace {

namespace fs = std::filesystem;

class SettingsPassword : public test::ParamEditorTest {
protected:

    // Sets the password through the dialog's Password page.
    void SetThroughPage(const std::string& first, const std::string& second) {
        MachParamDialog dialog;
        dialog.Form_Load();
        dialog.SetCheck("chkDisablePW", 0);
        dialog.SetText("txtPW", first);
        dialog.SetText("txtPW2", second);
        dialog.cmdSetPW_Click();
    }
    // Every byte of every file in the program folder.
    std::string AllFileBytes() const {
        std::string all;
        for (const auto& e : fs::recursive_directory_iterator(folder.Path())) {
            if (!e.is_regular_file() || e.path().extension() == ".qvs" || e.path().extension() == ".def") continue;
            std::ifstream in(e.path(), std::ios::binary);
            std::stringstream s;
            s << in.rdbuf();
            all += s.str();
        }
        return all;
    }
};

// The password is kept only as a hash, readable by its owner alone, and no
// hand-over file is written on the way.
TEST_F(SettingsPassword, OnlyAHashReachesTheDisk) {
    SetThroughPage("Se,cret 9", "Se,cret 9");
    EXPECT_EQ(MessageTexts(), std::vector<std::string>{"Password Set"});
    ASSERT_TRUE(fs::exists(folder.File("code.dat")));
    struct stat st{};
    ASSERT_EQ(::stat(folder.File("code.dat").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    const std::string code = folder.Read("code.dat");
    EXPECT_EQ(code.rfind("$argon2id$", 0), 0u) << code;
    const std::string all = AllFileBytes();
    EXPECT_TRUE(PasswordMatches("se,cret 9"));
    for (const char* secret : {"Se,cret 9", "SE,CRET 9", "SECRET", "secret"})
        EXPECT_EQ(all.find(secret), std::string::npos) << secret;
    EXPECT_FALSE(fs::exists(folder.File("temp.dat")));

    screen.passwordPrompt.answers = {std::string("se,cret 9")};
    mnuOptMachParam_Click();
    EXPECT_EQ(screen.machParam.shown, 1);
    EXPECT_FALSE(fs::exists(folder.File("temp.dat")));
    EXPECT_EQ(AllFileBytes().find("SE,CRET 9"), std::string::npos);
}

// The access check: what the operator types and what follows.
TEST_F(SettingsPassword, AccessCheck) {
    ASSERT_TRUE(WritePassword("Abc,1 x", nullptr));
    const struct {
        const char* reason;
        std::optional<std::string> typed;
        bool opens;
        bool wrongBox;
    } cases[] = {
        {"the same text", std::string("Abc,1 x"), true, false},
        {"letter case does not count", std::string("aBC,1 X"), true, false},
        {"the whole text counts, comma and all", std::string("Abc"), false, true},
        {"a leading blank is part of the text", std::string(" Abc,1 x"), false, true},
        {"a wrong password", std::string("nope"), false, true},
        {"cancelled", std::nullopt, false, false},
        {"an empty entry", std::string(""), false, false},
    };
    for (const auto& c : cases) {
        screen.dialogs.Clear();
        screen.machParam.shown = 0;
        screen.passwordPrompt.answers = {c.typed};
        mnuOptMachParam_Click();
        EXPECT_EQ(screen.machParam.shown, c.opens ? 1 : 0) << c.reason;
        if (c.wrongBox) {
            ASSERT_EQ(screen.dialogs.Messages().size(), 1u) << c.reason;
            EXPECT_EQ(screen.dialogs.Messages()[0].text, "Incorrect Password!!");
            EXPECT_EQ(screen.dialogs.Messages()[0].style, vbCritical);
            EXPECT_EQ(screen.dialogs.Messages()[0].title, "System Message");
        } else {
            EXPECT_TRUE(screen.dialogs.Messages().empty()) << c.reason;
        }
    }
}

// What code.dat may hold: only our own hash opens; an old-format file, a
// foreign or costly hash or junk keeps the dialog locked; no file opens it
// without asking.
TEST_F(SettingsPassword, StoredFileForms) {
    ASSERT_TRUE(WritePassword("pw", nullptr));
    const std::string ours = folder.Read("code.dat");
    std::string lfOnly = ours;
    lfOnly.erase(lfOnly.size() - 2, 1);
    const struct {
        const char* reason;
        std::optional<std::string> file;
        bool opens;
        int asked;
    } cases[] = {
        {"no code.dat: no password", std::nullopt, true, 0},
        {"our hash", ours, true, 1},
        {"our hash with a bare line feed", lfOnly, true, 1},
        {"the old per-character numbers", std::string("80\r\n87\r\n"), false, 1},
        {"an empty file", std::string(""), false, 1},
        {"our hash with more after it", ours + "x\r\n", false, 1},
        {"a hash with other costs", std::string("$argon2id$v=19$m=4194304,t=99,p=1$c2FsdHNhbHQ$aGFzaGhhc2g\r\n"), false,
         1},
        {"a bcrypt hash", std::string("$2b$12$abcdefghijklmnopqrstuuABCDEFGHIJKLMNOPQRSTUVWXYZ01234\r\n"), false, 1},
    };
    for (const auto& c : cases) {
        fs::remove(folder.File("code.dat"));
        if (c.file) folder.Write("code.dat", *c.file);
        screen.machParam.shown = 0;
        screen.passwordPrompt.asked = 0;
        screen.passwordPrompt.answers = {std::string("PW")};
        mnuOptMachParam_Click();
        EXPECT_EQ(screen.machParam.shown, c.opens ? 1 : 0) << c.reason;
        EXPECT_EQ(screen.passwordPrompt.asked, c.asked) << c.reason;
    }
}

// The page refuses mismatched and empty entries and writes nothing for them.
TEST_F(SettingsPassword, SetPasswordRefusals) {
    const struct {
        const char* reason;
        const char* first;
        const char* second;
        const char* box;
    } cases[] = {
        {"letter case counts between the two boxes", "abc", "ABC", "Passwords DO NOT match!! Please Re-Enter."},
        {"different texts", "abc", "abd", "Passwords DO NOT match!! Please Re-Enter."},
        {"two empty entries", "", "", "An empty password cannot be set. Please Enter a password."},
    };
    for (const auto& c : cases) {
        SetThroughPage(c.first, c.second);
        EXPECT_EQ(MessageTexts(), std::vector<std::string>{c.box}) << c.reason;
        screen.dialogs.Clear();
        EXPECT_FALSE(fs::exists(folder.File("code.dat"))) << c.reason;
    }
}

// The page's boxes take ten characters: an eleventh never reaches the hash.
TEST_F(SettingsPassword, TenCharacters) {
    SetThroughPage("ABCDEFGHIJK", "ABCDEFGHIJX");
    EXPECT_EQ(MessageTexts(), std::vector<std::string>{"Password Set"});
    EXPECT_TRUE(PasswordMatches("abcdefghij"));
    EXPECT_FALSE(PasswordMatches("abcdefghijk"));
}

// The lock switch parks code.dat as code.old and brings it back, never over
// a code.dat that is there.
TEST_F(SettingsPassword, LockSwitch) {
    ASSERT_TRUE(WritePassword("one", nullptr));
    const std::string first = folder.Read("code.dat");
    ParkPassword();
    EXPECT_FALSE(fs::exists(folder.File("code.dat")));
    EXPECT_EQ(folder.Read("code.old"), first);

    // Opening the dialog without code.dat ticks the box: nothing changes.
    {
        MachParamDialog dialog;
        dialog.Form_Load();
        EXPECT_EQ(dialog.c("chkDisablePW").value, 1);
        EXPECT_FALSE(dialog.c("cmdSetPW").enabled);
        EXPECT_EQ(folder.Read("code.old"), first);
    }

    ASSERT_TRUE(WritePassword("two", nullptr));
    const std::string second = folder.Read("code.dat");
    RestoreParkedPassword();
    EXPECT_EQ(folder.Read("code.dat"), second) << "code.old took the name of an existing code.dat";
    EXPECT_EQ(folder.Read("code.old"), first);

    ParkPassword();
    EXPECT_EQ(folder.Read("code.old"), second);
    RestoreParkedPassword();
    EXPECT_EQ(folder.Read("code.dat"), second);
    EXPECT_FALSE(fs::exists(folder.File("code.old")));
    EXPECT_TRUE(PasswordMatches("TWO"));
}

}  // namespace
}  // namespace qv
