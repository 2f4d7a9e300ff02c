/*
 * Checks that ConfirmOverwrite asks only about a file that exists, and returns 1 to go ahead or 2
 * after a No.
 */
#include "app/config/confirm_overwrite.h"

#include <gtest/gtest.h>

#include <fstream>

#include "tests/support/recording_screen.h"
#include "tests/support/temp_folder.h"

namespace qv::test {
namespace {

TEST(ConfirmOverwrite, AsksOnlyWhenTheFileExists) {
    RecordingScreen screen;
    ScriptedDialogs& dialogs = screen.dialogs;
    TempFolder folder;
    std::string existing = folder.Path() + "/PART.CNC";
    std::ofstream(existing) << "G01 X1\r\n";

    EXPECT_EQ(ConfirmOverwrite(folder.Path() + "/NEW.CNC"), 1);
    // The new path gave 1 without any question.
    EXPECT_TRUE(dialogs.Messages().empty());

    dialogs.Answer(vbYes);
    dialogs.Answer(vbNo);
    EXPECT_EQ(ConfirmOverwrite(existing), 1);
    EXPECT_EQ(ConfirmOverwrite(existing), 2);
    // Stops the test on a wrong count, since the lines below index the first message.
    ASSERT_EQ(dialogs.Messages().size(), 2u);
    EXPECT_EQ(dialogs.Messages()[0].text, "File already exists! Overwrite?");
    EXPECT_EQ(dialogs.Messages()[0].style, vbYesNo + vbExclamation);
    EXPECT_EQ(dialogs.Messages()[0].title, "Quarvik Pro");
}

}  // namespace
}  // namespace qv::test
