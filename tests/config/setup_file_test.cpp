/*
 * Exercises the loading and saving of setup files, which hold one "key =value" entry per line,
 * against gParams and gConfig. The fixture resolves names in a temporary folder and records
 * message boxes, so a case writes a file, loads it and checks both values and messages. One table
 * covers parsing and the repairs made after a complete read, another the entries that stop a load.
 * The saving cases compare the written text or read it back. A load overlays the current set, so
 * cases that must see just the file's values clear the set before reading again.
 */
#include "app/config/setup_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "app/config/state.h"
#include "app/interp/state.h"
#include "tests/support/program_state.h"
#include "tests/support/recording_screen.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_clock.h"

namespace qv {
namespace {

using test::RecordingScreen;
using test::ScriptedDialogs;
using test::TempFolder;

// Copies the file into a scratch folder so that it is read by the same Read as the files under
// test, which keeps both sides of a byte comparison alike. A missing golden file throws in
// copy_file and fails the test there.
std::string ReadGolden(const std::string& name) {
    TempFolder reader(false);
    std::filesystem::copy_file(std::string(QV_TEST_DATA_DIR) + "/config/setup_file/" + name, reader.File(name));
    return reader.Read(name);
}

class SetupFileTest : public ::testing::Test {
protected:
    void SetUp() override { test::ResetProgramState(); }
    // Reads and writes by name in the program folder, as the commands do.
    bool Load(const std::string& name) { return LoadSetupFile(SetupFilePath(name, "")); }
    bool Save(const std::string& name) { return SaveSetupFile(SetupFilePath(name, "")); }
    std::vector<std::string> MessageTexts() const {
        std::vector<std::string> texts;
        for (const auto& box : dialogs.Messages()) texts.push_back(box.text);
        return texts;
    }
    TempFolder folder;
    test::TestClock clock;
    RecordingScreen screen;
    // A reference into screen, so screen has to stay declared above it: members are initialised in
    // the order of their declaration.
    ScriptedDialogs& dialogs = screen.dialogs;
};

TEST_F(SetupFileTest, EveryKeyRoundTripsByteForByte) {
    const std::string golden = ReadGolden("every_key.qvs");
    folder.Write("mill.qvs", golden);

    EXPECT_TRUE(Load("mill.qvs"));
    // The streamed text is evaluated just when the assertion fails, so Messages()[0] is not
    // reached with an empty list.
    ASSERT_TRUE(dialogs.Messages().empty()) << dialogs.Messages()[0].text;
    EXPECT_EQ(gParams.ControllerType, "qb710");
    // Follows from the card type, not from a speed entry alone: the BoardInAnyCase row gets the
    // same 150000 from "card type" by itself.
    EXPECT_EQ(gParams.MaxStepRate, 150000);
    EXPECT_EQ(gParams.CardAddress, 640);
    EXPECT_EQ(gParams.ControllerComPort, 1);
    EXPECT_EQ(gParams.ControllerBaud, 115200);
    EXPECT_EQ(gParams.YOrigin, -1);
    EXPECT_EQ(gParams.XPolarity, -1);
    EXPECT_EQ(gParams.Axis4Type, 1);
    EXPECT_EQ(gParams.UseChords, -1);
    EXPECT_EQ(gParams.FeedHoldMode, 1);
    EXPECT_EQ(gParams.SpindleSettings, "E");
    EXPECT_FLOAT_EQ(gParams.UnitsFactor, 1.0f);
    EXPECT_DOUBLE_EQ(gParams.JogResolution1, 0.0001);
    EXPECT_FLOAT_EQ(gParams.JogMeasuredMoves[4], 0.005f);
    EXPECT_EQ(gParams.OutputName[5], "aux 1");
    EXPECT_FLOAT_EQ(gParams.DelayOn[1], 2.5f);
    EXPECT_EQ(gParams.ToolNumberKey, 3);
    EXPECT_EQ(gParams.ToolName[2], "#7 DRILL");
    EXPECT_FLOAT_EQ(gParams.ToolYOffset[2], -0.0625f);
    EXPECT_FLOAT_EQ(gParams.XDiagDistance, 0.1f);  // never in the file: repaired
    EXPECT_EQ(gParams.LastConfigFile, folder.File("mill.qvs"));
    EXPECT_EQ(gInterp.KeyPauseOption2, -1);

    EXPECT_TRUE(Save("copy.qvs"));
    // The repaired XDiagDistance of 0.1 does not disturb the comparison, because a save leaves
    // that key out.
    EXPECT_EQ(folder.Read("copy.qvs"), golden);
    EXPECT_TRUE(dialogs.Messages().empty());
}

// One load of a small file, then a check of what it did.
struct LoadCase {
    const char* name;
    std::string file;
    // Gets the set as it stands after the load, repairs included, so an expected value may belong
    // to a key that the row's file does not hold.
    std::function<void(const MachineParameterSet&)> check;
};

class SetupLoadTable : public SetupFileTest, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(SetupLoadTable, AppliesValuesAndRepairs) {
    folder.Write("t.qvs", GetParam().file);
    // The result is not looked at; a load that fails reports through a message box, which the next
    // check would catch.
    Load("t.qvs");
    EXPECT_TRUE(dialogs.Messages().empty());
    GetParam().check(gParams);
}

// The lambda at the end names each instance after its row. Names must therefore be unique and hold
// nothing but letters, digits and underscores, or gtest rejects them.
INSTANTIATE_TEST_SUITE_P(
    Cases, SetupLoadTable,
    ::testing::Values(
        LoadCase{"NegativePolarity", "x polarity = -1\r\n", [](auto& p) { EXPECT_EQ(p.XPolarity, -1); }},
        LoadCase{"CommaEndsTheValue", "x polarity =  1 , comment\r\n", [](auto& p) { EXPECT_EQ(p.XPolarity, 1); }},
        LoadCase{"ZeroPolaritiesRepaired", "x polarity =0\r\ny polarity =0\r\n",
                 [](auto& p) {
                     // A polarity of 0 is replaced by -1 for x and by 1 for y and z. The z key is
                     // not in the file; it is 0 from the reset and is repaired like the others.
                     EXPECT_EQ(p.XPolarity, -1);
                     EXPECT_EQ(p.YPolarity, 1);
                     EXPECT_EQ(p.ZPolarity, 1);
                 }},
        LoadCase{"OriginWordsAnyCase", "X ORIGIN = Right\r\ny origin =center\r\nz origin = center\r\n",
                 [](auto& p) {
                     // Words are matched without regard to case: "Right" gives -1 and "center"
                     // gives 2.
                     EXPECT_EQ(p.XOrigin, -1);
                     EXPECT_EQ(p.YOrigin, 2);
                     EXPECT_EQ(p.ZOrigin, 1);  // no word for z: 0, repaired to 1
                 }},
        LoadCase{"OriginNumbers", "x origin = 2\r\nz origin =-1\r\n",
                 [](auto& p) {
                     // Numbers are taken as they are. The y origin is absent, so its 0 is repaired
                     // to 1.
                     EXPECT_EQ(p.XOrigin, 2);
                     EXPECT_EQ(p.YOrigin, 1);
                     EXPECT_EQ(p.ZOrigin, -1);
                 }},
        LoadCase{"BooleanForms", "circular part =1\r\nuse chords = FALSE \r\nprobe quick touch =true\r\n",
                 [](auto& p) {
                     // True is stored as -1, so the text "1" ends up as -1. Blanks around the word
                     // and its case do not matter.
                     EXPECT_EQ(p.CircularPart, -1);
                     EXPECT_EQ(p.UseChords, 0);
                     EXPECT_EQ(p.ProbeQuickTouch, -1);
                 }},
        LoadCase{"FlagOnlyForOne", "tool change pause =-1\r\nspindle speed pause =1\r\nfeedhold mode =True\r\n",
                 [](auto& p) {
                     // Unlike the booleans above, these keys are set by the number 1 and keep it
                     // as 1. Both -1 and the word "True" give 0, the latter without a type
                     // mismatch.
                     EXPECT_EQ(p.ToolChangePause, 0);
                     EXPECT_EQ(p.SpindleSpeedPause, 1);
                     EXPECT_EQ(p.FeedHoldMode, 0);
                 }},
        LoadCase{"TextStopsAtComma", "tool number =1\r\ntool name =Drill, 1/4\r\n",
                 [](auto& p) { EXPECT_EQ(p.ToolName[1], "Drill"); }},
        LoadCase{"QuotedEntryKeepsComma", "\"oem name = A, B\"\r\n", [](auto& p) { EXPECT_EQ(p.OemName, "A, B"); }},
        LoadCase{"LinesWithoutEqualsSkipped", "x screw pitch 20\r\n\r\n  \r\nbogus key =7\r\ny screw pitch =4\r\n",
                 [](auto& p) {
                     // A line without "=" sets nothing, an unknown key is passed over, and neither
                     // keeps the next entry from being read.
                     EXPECT_EQ(p.XScrewPitch, 0);
                     EXPECT_EQ(p.YScrewPitch, 4);
                 }},
        LoadCase{"HexAddress", "card address =&H280\r\n", [](auto& p) { EXPECT_EQ(p.CardAddress, 640); }},
        LoadCase{"TiesToEven", "x polarity =2.5\r\ny polarity =3.5\r\n",
                 [](auto& p) {
                     // A half goes to the even neighbour: 2.5 becomes 2 and 3.5 becomes 4. Neither
                     // is 0, so the repair leaves them.
                     EXPECT_EQ(p.XPolarity, 2);
                     EXPECT_EQ(p.YPolarity, 4);
                 }},
        LoadCase{"BoardInAnyCase", "card type =Qb710\r\n", [](auto& p) { EXPECT_EQ(p.MaxStepRate, 150000); }},
        LoadCase{"OtherCard", "card type =MARIVO PLUS\r\n",
                 [](auto& p) {
                     // The name is stored in lower case, and this card gets the same limit as a
                     // file that names no card.
                     EXPECT_EQ(p.ControllerType, "marivo plus");
                     EXPECT_EQ(p.MaxStepRate, 32760);
                 }},
        LoadCase{"NoCard", "units =M\r\n",
                 [](auto& p) {
                     EXPECT_EQ(p.MaxStepRate, 32760);
                     EXPECT_EQ(p.Units, "m");
                     // Metric units give 1 / 25.4, about 0.03937.
                     EXPECT_FLOAT_EQ(p.UnitsFactor, 1.0f / 25.4f);
                 }},
        LoadCase{"StepsPerDegZeroBecomes80", "steps per deg rpm =0\r\n",
                 [](auto& p) { EXPECT_FLOAT_EQ(p.StepsPerDegRPM, 80.0f); }},
        LoadCase{"LoadDefaults", "default tool =-3\r\n",
                 [](auto& p) {
                     // A negative default tool is raised to 0. The values checked below belong to
                     // keys that this file does not mention.
                     EXPECT_EQ(p.DefaultTool, 0);
                     EXPECT_FLOAT_EQ(p.ExtraCommDelay, 0.003f);
                     EXPECT_EQ(p.ReturnToStartPrompt, -1);
                     EXPECT_EQ(p.ToolNumberKey, 0);
                 }},
        LoadCase{"DiagDistances", "x distance =0\r\ny distance =.5\r\n",
                 [](auto& p) {
                     // A distance of 0 is repaired to 0.1, while .5, written without a leading
                     // zero, is read and kept.
                     EXPECT_FLOAT_EQ(p.XDiagDistance, 0.1f);
                     EXPECT_FLOAT_EQ(p.YDiagDistance, 0.5f);
                 }},
        LoadCase{"Axis4Kinds", "axis #4 type =Spindle\r\n",
                 [](auto& p) {
                     // One entry fills two fields, the number for the kind and the word in lower
                     // case.
                     EXPECT_EQ(p.Axis4Type, 2);
                     EXPECT_EQ(p.Axis4TypeName, "spindle");
                 }},
        LoadCase{"MeasuredJogDigits", "measured jog move3 =0.5\r\nmeasured jog move7 =9\r\n",
                 [](auto& p) {
                     // The digit at the end of the key is the index, so move3 fills entry 3. For
                     // move7 there is no message, and its 9 does not land in entry 6.
                     EXPECT_FLOAT_EQ(p.JogMeasuredMoves[3], 0.5f);
                     EXPECT_FLOAT_EQ(p.JogMeasuredMoves[6], 0.0f);
                 }},
        LoadCase{"LastValueWins", "x plus =1\r\nx plus =2\r\n", [](auto& p) { EXPECT_EQ(p.XPlusKey, 2); }},
        LoadCase{"LoneLineFeeds", "x plus =3\ny plus =4\n",
                 [](auto& p) {
                     EXPECT_EQ(p.XPlusKey, 3);
                     EXPECT_EQ(p.YPlusKey, 4);
                 }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SetupFileTest, ToolPictureNames) {
    folder.Write("t.qvs",
                 "tool number =1\r\ntool picture filename =DRILL.GIF\r\n"
                 "tool number =2\r\ntool picture filename =C:\\Pics\\Mill.GIF\r\n"
                 "tool number =3\r\ntool picture filename =\r\n");
    Load("t.qvs");
    // A bare name is completed with the program folder, a full path is just put in lower case, and
    // an empty name stays empty instead of turning into the folder's path.
    EXPECT_EQ(gParams.ToolPicture[1], folder.File("drill.gif"));
    EXPECT_EQ(gParams.ToolPicture[2], "c:\\pics\\mill.gif");
    EXPECT_EQ(gParams.ToolPicture[3], "");
}

TEST_F(SetupFileTest, LoadOverlaysTheSetAndKeepsMissingKeys) {
    // The repair that turns 0 into 80 leaves 12 alone, so this value shows that a load neither
    // clears the set nor overwrites what is already there.
    gParams.StepsPerDegRPM = 12;
    gParams.PartDimX = 7;
    folder.Write("t.qvs", "part dim y =3\r\n");
    Load("t.qvs");
    EXPECT_FLOAT_EQ(gParams.StepsPerDegRPM, 12);
    EXPECT_FLOAT_EQ(gParams.PartDimX, 7);
    EXPECT_FLOAT_EQ(gParams.PartDimY, 3);
}

// A failing entry stops the load: earlier entries stay applied, later ones
// are not read, and neither the repairs nor the indications run.
struct StopCase {
    const char* name;
    // May hold two entries. A tool number of 100 is accepted by itself; the tool name after it
    // fails, when it indexes the table.
    std::string badLine;
    std::string errorText;
};

class SetupErrorStops : public SetupFileTest, public ::testing::WithParamInterface<StopCase> {};

TEST_P(SetupErrorStops, ReportAndStop) {
    // The bad line stands between two good ones: 5 arrives in XPlusKey, and YPlusKey stays 0
    // because reading ends before it.
    folder.Write("t.qvs", "x plus =5\r\n" + GetParam().badLine + "\r\ny plus =6\r\n");
    EXPECT_FALSE(Load("t.qvs"));
    EXPECT_EQ(gParams.XPlusKey, 5);
    EXPECT_EQ(gParams.YPlusKey, 0);
    // A complete load without a card would have put 32760 here, and -1 in XPolarity below.
    EXPECT_EQ(gParams.MaxStepRate, 0);  // repairs skipped
    EXPECT_EQ(gParams.XPolarity, 0);
    const auto texts = MessageTexts();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0], "SetupQVK ( )\r\n\r\n" + GetParam().errorText);
    EXPECT_EQ(texts[1],
              "An internal error has occured!\r\nDo you want Quarvik Pro to try and recover from this error ?");
}

// The overflow rows lie past the range of their field: 40000 over 32767, 3E10 over 2147483647,
// 1E39 over about 3.4E38 and 1E400 over about 1.8E308. An empty boolean counts as a type mismatch,
// not as False.
INSTANTIATE_TEST_SUITE_P(
    Cases, SetupErrorStops,
    ::testing::Values(StopCase{"BooleanWord", "circular part =yes", "Error #13 :  Type mismatch"},
                      StopCase{"BooleanEmpty", "circular part =", "Error #13 :  Type mismatch"},
                      StopCase{"Int16Overflow", "x polarity =40000", "Error #6 :  Overflow"},
                      StopCase{"Int32Overflow", "maximum speed =3E10", "Error #6 :  Overflow"},
                      StopCase{"SingleOverflow", "part dim x =1E39", "Error #6 :  Overflow"},
                      StopCase{"DoubleOverflow", "jog resolution 1 =1E400", "Error #6 :  Overflow"},
                      StopCase{"ToolOutsideTable", "tool number =100\r\ntool name =X", "Error #9 :  Subscript out of range"},
                      StopCase{"NegativeTool", "tool number =-1\r\ntool diameter =1", "Error #9 :  Subscript out of range"},
                      StopCase{"OutputOutsideTable", "output number =9\r\noutput name =X",
                               "Error #9 :  Subscript out of range"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SetupFileTest, MissingFileNamesThePath) {
    EXPECT_FALSE(Load("absent.qvs"));
    const auto texts = MessageTexts();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0], "File not found: " + folder.File("absent.qvs"));
    // Both path fields hold the name even though the file could not be opened, so they do not tell
    // whether a load succeeded.
    EXPECT_EQ(gParams.LastConfigFile, folder.File("absent.qvs"));
    EXPECT_EQ(gConfig.FilePathBuf, folder.File("absent.qvs"));
}

TEST_F(SetupFileTest, OutputNumberCarriesOverBetweenLoads) {
    folder.Write("a.qvs", "output number =3\r\n");
    // This file has no output number of its own. The name goes to output 3, the number left in
    // gConfig by the load of a.qvs.
    folder.Write("b.qvs", "output name =Vacuum\r\n");
    Load("a.qvs");
    Load("b.qvs");
    EXPECT_EQ(gParams.OutputName[3], "vacuum");
    Save("c.qvs");
    EXPECT_EQ(gConfig.SetupOutputNumber, 9);
    // After a save the record number is outside the outputs.
    Load("b.qvs");
    // The two earlier loads raised no message, so index 0 belongs to this third load; at() throws
    // if the list is empty.
    EXPECT_EQ(MessageTexts().at(0), "SetupQVK ( )\r\n\r\nError #9 :  Subscript out of range");
}

TEST_F(SetupFileTest, ToolGapsSurviveTheNextSave) {
    folder.Write("t.qvs",
                 "tool number =1\r\ntool name =A\r\ntool number =2\r\ntool name =B\r\n"
                 "tool number =5\r\ntool name =E\r\ntool diameter =.5\r\n");
    Load("t.qvs");
    EXPECT_EQ(gParams.ToolNumberKey, 5);
    Save("t.qvs");
    // Without a fresh set the values of the first load would still be there, and the checks would
    // pass even if the save had lost them.
    gParams = MachineParameterSet();
    Load("t.qvs");
    EXPECT_EQ(gParams.ToolName[5], "E");
    EXPECT_FLOAT_EQ(gParams.ToolDiameter[5], 0.5f);
    EXPECT_EQ(gParams.ToolName[3], "");
    EXPECT_EQ(gParams.ToolNumberKey, 5);
}

TEST_F(SetupFileTest, RepeatedToolRecordsNeverCountPastTheTable) {
    std::string text;
    // The 120 records all name tool 1, yet the count climbs to 99 and stops there. It has to stop
    // at the last tool, because a save with a higher count fails.
    for (int i = 0; i < 120; ++i) text += "tool number =1\r\ntool name =A\r\n";
    folder.Write("r.qvs", text);
    Load("r.qvs");
    EXPECT_EQ(gParams.ToolNumberKey, 99);
    Save("r.qvs");
    EXPECT_NE(folder.Read("r.qvs").find("tool number =99\r\n"), std::string::npos);
    EXPECT_TRUE(MessageTexts().empty());
}

TEST_F(SetupFileTest, SaveForms) {
    // A saved value ends at its first comma, so the line searched for below holds just "O".
    gParams.SpindleSettings = "O,7,1";
    gParams.SetupChanged = -1;
    // There is no word for 5, so the save writes the number itself.
    gParams.XOrigin = 5;
    gParams.ZOrigin = 2;  // no word for a centred Z
    gParams.XDiagDistance = 0.5f;
    gParams.PartDimX = 0.00001f;
    gParams.MinorGrid = 0.25f;
    gParams.MachineType = "MILL";
    Save("s.qvs");
    const std::string text = folder.Read("s.qvs");
    EXPECT_EQ(text.rfind("version =0\r\ncard address = 0\r\ncard type =\r\nmachine type =MILL\r\n", 0), 0u);
    // The line ends on both sides make each search match a whole line, not a part of a longer one.
    for (const char* line : {"\r\nserial spindle comm settings =O\r\n",
                             "\r\nx origin = 5\r\n", "\r\nz origin = 2\r\n", "\r\ny origin = 0\r\n",
                             "\r\npart dim x = 1E-05\r\n", "\r\nminor grid =0.25\r\n", "\r\ncircular part =False\r\n"})
        EXPECT_NE(text.find(line), std::string::npos) << line;
    EXPECT_EQ(text.find("x distance"), std::string::npos);
    // A successful save clears the flag set above.
    EXPECT_EQ(gParams.SetupChanged, 0);
    EXPECT_EQ(gConfig.FilePathBuf, "");  // a save leaves it alone
}

// A text value that holds a comma or a line break (typed in, or read from a
// quoted entry) must not write further entries into the file: they could set
// other keys or stop the next load half-way.
struct TextValueCase {
    const char* name;
    // Runs after the test has set its common values, so it may overwrite them.
    std::function<void(MachineParameterSet&)> set;
    const char* line;  // the value's line as saved
    std::function<void(const MachineParameterSet&)> check;
};

// gtest finds this overload through the type's namespace and prints the row's name; without it the
// object's bytes would be dumped.
void PrintTo(const TextValueCase& c, std::ostream* os) { *os << c.name; }

class SavedTextValues : public SetupFileTest, public ::testing::WithParamInterface<TextValueCase> {};

TEST_P(SavedTextValues, ReadBackAsOneEntry) {
    // These are the values that the smuggled entries would change, such as "x polarity = 5" or
    // "card type =marivo". The tool count of 1 makes the save write the records of tool 1.
    gParams.ControllerType = "qb710";
    gParams.XPolarity = -1;
    gParams.ToolNumberKey = 1;
    GetParam().set(gParams);
    Save("s.qvs");
    const std::string text = folder.Read("s.qvs");
    EXPECT_NE(text.find(std::string("\r\n") + GetParam().line + "\r\n"), std::string::npos) << text;

    // Clears the set so that what is checked below can come from the saved file and not from the
    // lines above.
    test::ResetProgramState();
    Load("s.qvs");
    EXPECT_TRUE(MessageTexts().empty()) << MessageTexts()[0];
    EXPECT_EQ(gParams.ControllerType, "qb710");
    EXPECT_EQ(gParams.XPolarity, -1);
    EXPECT_EQ(gParams.CircularPart, 0);
    GetParam().check(gParams);
}

// Each value is cut where an entry would end when read: "Drill, circular part =yes" is saved as
// "tool name =Drill", and "Acme" loses the line break and the key behind it.
INSTANTIATE_TEST_SUITE_P(
    SetupFileTest, SavedTextValues,
    ::testing::Values(
        TextValueCase{"LineBreakWithAKey", [](auto& p) { p.OemName = "Acme\r\nx polarity = 5"; }, "oem name =Acme",
                      [](auto& p) { EXPECT_EQ(p.OemName, "Acme"); }},
        TextValueCase{"LoneLineFeedWithAKey", [](auto& p) { p.OutputName[3] = "vacuum\ncard type =marivo"; },
                      "output name =vacuum", [](auto& p) { EXPECT_EQ(p.OutputName[3], "vacuum"); }},
        TextValueCase{"CommaWithAValueThatStopsTheLoad",
                      [](auto& p) { p.ToolName[1] = "Drill, circular part =yes"; }, "tool name =Drill",
                      [](auto& p) { EXPECT_EQ(p.ToolName[1], "Drill"); }},
        TextValueCase{"CommaInAPictureName", [](auto& p) { p.ToolPicture[1] = "c:\\pics\\a,x polarity =1"; },
                      "tool picture filename =c:\\pics\\a", [](auto&) {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SetupFileTest, FailedSaveLeavesThePreviousFileWhole) {
    const std::string previous = "version =0\r\ncard type =qb710\r\n";
    folder.Write("keep.qvs", previous);
    gParams.ToolNumberKey = 120;  // tools past 99 cannot be written
    EXPECT_FALSE(Save("keep.qvs"));
    // The error comes up during the save, yet the old bytes are intact: the target must not be
    // touched until the new text is complete.
    EXPECT_EQ(folder.Read("keep.qvs"), previous);
    ASSERT_FALSE(MessageTexts().empty());
    EXPECT_EQ(MessageTexts()[0], "SetupQVK ( )\r\n\r\nError #9 :  Subscript out of range");
    // Nothing but the file itself is left in the folder.
    int entries = 0;
    for (const auto& e : std::filesystem::directory_iterator(folder.Path())) entries += e.path().filename() != "" ? 1 : 0;
    EXPECT_EQ(entries, 1);
}

TEST_F(SetupFileTest, SaveThatCannotBeWrittenReportsAndKeepsTheTarget) {
    std::filesystem::create_directory(folder.File("busy.qvs"));  // the name is taken by a folder
    EXPECT_FALSE(Save("busy.qvs"));
    EXPECT_TRUE(std::filesystem::is_directory(folder.File("busy.qvs")));
    ASSERT_FALSE(MessageTexts().empty());
    // Just the start is compared, which leaves the error number open.
    EXPECT_EQ(MessageTexts()[0].rfind("SetupQVK ( )\r\n\r\nError #", 0), 0u);
}

TEST_F(SetupFileTest, FolderRule) {
    EXPECT_EQ(SetupFilePath("mill.qvs", ""), folder.File("mill.qvs"));
    // A folder that is not a full path is ignored, and the program folder is used.
    EXPECT_EQ(SetupFilePath("mill.qvs", "setups"), folder.File("mill.qvs"));  // not a full path
    EXPECT_EQ(SetupFilePath("sub\\mill.qvs", ""), folder.File("sub/mill.qvs"));
    TempFolder other(false);
    // The trailing slash must not be doubled when the name is joined on.
    EXPECT_EQ(SetupFilePath("mill.qvs", other.Path() + "/"), other.File("mill.qvs"));
    // The drive letter is dropped and backslashes become slashes.
    EXPECT_EQ(SetupFilePath("mill.qvs", "C:\\Setups\\"), "/Setups/mill.qvs");
    // A full path in the name still lands inside the folder (and is not found there).
    EXPECT_EQ(SetupFilePath("C:\\setups\\mill.qvs", ""), folder.File("setups/mill.qvs"));
}

}  // namespace
}  // namespace qv
