#include "app/mainwin/recent_files.h"

#include <string>
#include <vector>

#include "app/interp/state.h"
#include "app/mainwin/state.h"
#include "tests/interp/interp_fixture.h"
#include "tests/support/temp_folder.h"

namespace qv::test {
namespace {

class RecentFiles : public InterpTest {
protected:
    // Creates the file and puts it first.
    std::string Add(const std::string& name) {
        folder_.Write(name, "G00 X1\r\n");
        AddToMRU(folder_.File(name));
        return folder_.File(name);
    }
    std::vector<std::string> Entries() const {
        std::vector<std::string> entries;
        for (int16_t n = 1; n <= 9; ++n) entries.push_back(GetMRUEntry(n));
        return entries;
    }
    TempFolder folder_;
};

TEST_F(RecentFiles, NewestFirstNineAtMostWithoutDuplicates) {
    std::vector<std::string> paths;
    for (int i = 1; i <= 10; ++i) paths.push_back(Add("P" + std::to_string(i) + ".CNC"));
    EXPECT_EQ(GetMRUEntry(1), paths[9]);
    EXPECT_EQ(GetMRUEntry(9), paths[1]);  // the oldest fell out
    // Entry 4 moves to the top; 2..4 are the former 1..3. The ninth made
    // room for it before the copy further down was removed.
    const std::vector<std::string> before = Entries();
    AddToMRU(before[3]);
    EXPECT_EQ(Entries(), (std::vector<std::string>{before[3], before[0], before[1], before[2], before[4], before[5],
                                                   before[6], before[7], ""}));
    // A path that names no file changes nothing; letter case makes a new entry.
    AddToMRU(folder_.File("GONE.CNC"));
    EXPECT_EQ(GetMRUEntry(1), before[3]);
    folder_.Write("p1.cnc", "");
    AddToMRU(folder_.File("p1.cnc"));
    EXPECT_EQ(GetMRUEntry(1), folder_.File("p1.cnc"));
    EXPECT_EQ(GetMRUEntry(0), "");
    EXPECT_EQ(GetMRUEntry(10), "");
}

TEST_F(RecentFiles, MenuCaptionsEscapeTheAccessKeyMarker) {
    const std::string a = Add("A&B.CNC");
    EXPECT_EQ(Menu(MenuId::mnuFileMRU1).Caption, "1 - " + folder_.Path() + "/A&&B.CNC");
    EXPECT_EQ(Menu(MenuId::mnuFileMRU1).Visible, -1);
    EXPECT_EQ(Menu(MenuId::mnuFileMRU2).Visible, 0);
    EXPECT_EQ(Menu(MenuId::mnuMRUDivider).Visible, -1);
    EXPECT_EQ(Menu(MenuId::mnuFileClearHistory).Visible, -1);
    ClearMRU();
    EXPECT_EQ(Menu(MenuId::mnuFileMRU1).Visible, 0);
    EXPECT_EQ(Menu(MenuId::mnuMRUDivider).Visible, 0);
    EXPECT_EQ(Menu(MenuId::mnuFileClearHistory).Visible, 0);
    EXPECT_EQ(GetMRUEntry(1), "");
}

TEST_F(RecentFiles, PersistsWholeLinesWithCommasAndAmpersands) {
    const std::string comma = Add("A,B.CNC");
    const std::string amp = Add("C&D.CNC");
    SaveMRU();
    EXPECT_EQ(folder_.Read("QVKWN.MRU"), amp + "\r\n" + comma + "\r\n");
    gMainWin = MainWinState{};
    LoadMRU();
    EXPECT_EQ(GetMRUEntry(1), amp);
    EXPECT_EQ(GetMRUEntry(2), comma);
    EXPECT_EQ(GetMRUEntry(3), "");
    // A cleared list is written empty and stays empty after a restart.
    ClearMRU();
    SaveMRU();
    EXPECT_EQ(folder_.Read("QVKWN.MRU"), "");
    gMainWin = MainWinState{};
    LoadMRU();
    EXPECT_EQ(GetMRUEntry(1), "");
    // A hand-edited list: blank lines and duplicates go, LF ends a line.
    folder_.Write("QVKWN.MRU", "/a.cnc\n\n/b.cnc\r\n/a.cnc\r\n");
    LoadMRU();
    EXPECT_EQ(Entries(), (std::vector<std::string>{"/a.cnc", "/b.cnc", "", "", "", "", "", "", ""}));
}

TEST_F(RecentFiles, PickingAnEntryLoadsItAfterTheSaveQuestion) {
    const std::string part = Add("PART.CNC");
    gInterp.ProgSaved = 0;
    gInterp.ProgTitle = "OLD.CNC";
    gMainWin.lblGcodeFile = "OLD.CNC";
    screen_.editor.SetText("M03\r\n");
    dialogs_.Answer(vbCancel);
    mnuFileMRU_Click(1);
    EXPECT_EQ(screen_.editor.Text(), "M03\r\n");
    dialogs_.Answer(vbNo);
    mnuFileMRU_Click(1);
    EXPECT_EQ(screen_.editor.Text(), "G00 X1\r\n");
    EXPECT_EQ(gInterp.ProgSaved, -1);
    EXPECT_EQ(gMainWin.lblGcodeFile, "PART.CNC");

    // An entry whose file has gone: reported, the program and the list stay.
    ::unlink(part.c_str());
    dialogs_.Clear();
    mnuFileMRU_Click(1);
    ASSERT_EQ(dialogs_.Messages().size(), 1u);
    EXPECT_EQ(dialogs_.Messages()[0].text, "frmMain.mnuFileMRU ( ) - " + part + " : File not found");
    EXPECT_EQ(dialogs_.Messages()[0].style, vbExclamation);
    EXPECT_EQ(dialogs_.Messages()[0].title, "Quarvik Pro");
    EXPECT_EQ(screen_.editor.Text(), "G00 X1\r\n");
    EXPECT_EQ(GetMRUEntry(1), part);
}

}  // namespace
}  // namespace qv::test
