/*
 * Checks which help the two Help menu commands fall back to when the manual, the .chm or the .hlp
 * file is missing or the PDF reader fails. A table gives the files present, the system tag and the
 * answer to the question; the loop creates that situation, calls one menu handler and compares
 * what the recording screen was asked to show and which boxes came up. Contents asks before it
 * goes to an older help file, while Search goes there without asking.
 */
#include "app/mainwin/help.h"

#include <gtest/gtest.h>

#include "app/mainwin/state.h"
#include "platform/paths.h"
#include "tests/support/program_state.h"
#include "tests/support/recording_screen.h"
#include "tests/support/temp_folder.h"

namespace qv {
namespace {

TEST(HelpTest, TheBestHelpThereIs) {
    struct Case {
        const char* why;
        const char* files;  // p: manual, c: .chm, h: .hlp
        const char* os;
        bool pdfWorks;
        bool contents;  // else Search
        int answer;     // to the question, when one is asked
        // The number is a page for the manual and a help command for the other two: in the .chm 1
        // is the contents and 2 the index, in the .hlp 3 is the contents and 11 the finder.
        const char* shown;  // "file:page or command", "" none
        bool asks;
        bool unable;
    };
    const Case cases[] = {
        {"contents: the manual at page 2, nothing else looked at", "pch", "WINVISTA", true, true, 0,
         "qvkwn_manual.pdf:2", false, false},
        {"search: the manual at page 1", "pch", "WINVISTA", true, false, 0, "qvkwn_manual.pdf:1", false, false},
        {"a failing reader counts as no manual; No ends it", "pch", "WINVISTA", false, true, vbNo, "", true, false},
        {"no manual, Yes, the tagged system: .chm contents", "ch", "WINVISTA", true, true, vbYes, "qvkwn.chm:1", true,
         false},
        {"no manual, Yes, another system: .chm ignored, .hlp contents", "ch", "WINXP", true, true, vbYes,
         "qvkwn.hlp:3", true, false},
        {"the tag compares exactly", "ch", "winvista", true, true, vbYes, "qvkwn.hlp:3", true, false},
        {"no manual, Yes, no .hlp either", "c", "WINXP", true, true, vbYes, "", true, true},
        {"no manual, No: nothing further", "ch", "WINXP", true, true, vbNo, "", true, false},
        {"search without manual asks nothing: .chm index", "c", "WINVISTA", true, false, 0, "qvkwn.chm:2", false,
         false},
        {"search: .hlp finder", "h", "WINXP", true, false, 0, "qvkwn.hlp:11", false, false},
        {"search with nothing", "", "WINXP", true, false, 0, "", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // State, folder and screen are made anew for each case, so no file, answer or shown help
        // of one case can reach the next.
        test::ResetProgramState();
        test::TempFolder folder;
        test::RecordingScreen screen;
        const std::string files = c.files;
        if (files.find('p') != std::string::npos) folder.Write(kManualName, "%PDF-1.4\n");
        if (files.find('c') != std::string::npos) folder.Write(kHtmlHelpName, "chm");
        if (files.find('h') != std::string::npos) folder.Write(kWinHelpName, "hlp");
        gMainWin.OSVersion = c.os;
        screen.help.pdfWorks = c.pdfWorks;
        // Zero means that no question is expected, so no answer is prepared.
        if (c.answer) screen.dialogs.Answer(c.answer);
        c.contents ? mnuHelpContents_Click() : mnuHelpSearch_Click();

        std::string shown;
        for (const auto& s : screen.help.shown) {
            // The recorder also keeps an attempt on the PDF that failed. It is skipped, so that
            // `shown` holds what the user really got to see.
            if (s.pdf && !c.pdfWorks) continue;  // the attempt that failed
            shown = BaseName(s.path) + ":" + std::to_string(s.pageOrCommand);
        }
        EXPECT_EQ(shown, c.shown);
        const auto boxes = screen.dialogs.Messages();
        // Walks through the boxes in the order they must appear, the question before the failure
        // message. The size check at the end then catches any box the case did not expect.
        size_t next = 0;
        if (c.asks) {
            ASSERT_GT(boxes.size(), next);
            EXPECT_EQ(boxes[next].title, "Adober Reader Not Found !");
            EXPECT_EQ(boxes[next].style, vbQuestion | vbYesNo);
            EXPECT_EQ(boxes[next].text, NoManualQuestion());
            ++next;
        }
        if (c.unable) {
            ASSERT_GT(boxes.size(), next);
            EXPECT_EQ(boxes[next].text, "Unable to display Help Contents.");
            EXPECT_EQ(boxes[next].title, "System Message");
            EXPECT_EQ(boxes[next].style, vbInformation);
            ++next;
        }
        EXPECT_EQ(boxes.size(), next);
    }
}

// The table test compares the box with NoManualQuestion() itself and would accept any wording;
// only this test holds the text fixed, with its line breaks and the tab.
TEST(HelpTest, TheQuestionAsWritten) {
    EXPECT_EQ(NoManualQuestion(),
              "You need to have Adobe Reader(tm) installed on this PC to display the latest version of Help.  You can "
              "install Adobe Reader with an installation CD or you can download the latest version of Adobe Reader "
              "from the website :\r\n\r\n\thttps://get.adobe.com/reader/\r\n\r\nIf you do not wish to install Adobe "
              "Reader now, you can still view an older version of the Help file which may not describe newer "
              "features.\r\n\r\nDo you want to view an older version of Help ?");
}

}  // namespace
}  // namespace qv
