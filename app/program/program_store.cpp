/*
 * Holds the lines of the program in memory in gInterp and carries text between the editor, the
 * store and the file at CncFilePath. A save writes the editor's text to that file, and the loader
 * can then read the file into the store. While a called file occupies the store, the stores of its
 * callers wait on a stack in SavedStores. Whatever changes the store here also sets
 * StoreEditorStamp to -1, which marks the store as no longer matched to the editor's text.
 */
#include "app/program/program_store.h"

#include "app/config/error_handler.h"
#include "app/config/operators_files.h"
#include "app/config/state.h"
#include "app/display/resize.h"
#include "app/hooks.h"
#include "app/interp/state.h"
#include "app/mainwin/state.h"
#include "app/mainwin/view.h"
#include "app/program/program_loader.h"
#include "app/program/program_title.h"
#include "app/screen.h"
#include "app/vb/file_name_case.h"
#include "app/vb/vb.h"
#include "platform/atomic_write.h"
#include "platform/clock.h"
#include "platform/paths.h"
#include "platform/program_folder.h"
#include "platform/text_file.h"

namespace qv {

namespace {

constexpr int32_t kInitialBound = 10;

std::string ProgramFolderFile(const std::string& name) { return JoinPath(ProgramFolder(), name); }

// The program's own file or the operator's, each through its own gate.
bool WriteProgramFile(const std::string& path, std::string_view text, FileError* error, NameCase nameCase) {
    if (nameCase == NameCase::Exact) return WriteWorkFile(path, text, error);
    // Only the outcome Written counts as success; any other comes back as false.
    return WriteOperatorsFile(path, text, Consent::Given, error) == WriteOutcome::Written;
}

}  // namespace

void GrowProgramLines(int32_t& Bound) {
    InterpState& s = gInterp;
    s.StoreEditorStamp = -1;
    ++s.ProgLineCount;
    if (s.ProgLineCount + 40 >= Bound) {
        Bound = s.ProgLineCount + 80;
        s.ProgLines.Resize(Bound);
    }
}

void EmptyProgramStore() {
    gInterp.StoreEditorStamp = -1;
    gInterp.ProgLineCount = 0;
    gInterp.ProgLines = ProgramLines(kInitialBound);
    gInterp.ProgLinesBound = kInitialBound;
}

// The new size goes to the caller's Bound, not to ProgLinesBound directly. CncFilePath and the
// editor's text are left alone.
void ClearProgram(int16_t& Edited, int32_t& Bound) {
    InterpState& s = gInterp;
    Edited = 0;
    s.StoreEditorStamp = -1;
    s.ProgLineCount = 0;
    s.ProgramTested = 0;
    s.RunFirstMove = 0;
    s.IncrementalMode = 0;
    s.ArcCenterMode = 1;
    s.ProgLines = ProgramLines(kInitialBound);
    Bound = kInitialBound;
    s.ProgTitle.clear();
    gMainWin.dlgCommonDialogFileName.clear();
    s.ProgSaved = -1;
}

bool WriteEditorText(const std::string& path, FileError* error, NameCase nameCase) {
    // The editor's text is written as it stands, without a copy, when its
    // lines end as a file's must.
    const std::string_view text = gScreen.editor->TextView();
    return HasOnlyCrLfLineEnds(text) ? WriteProgramFile(path, text, error, nameCase)
                                     : WriteProgramFile(path, WithCrLfLineEnds(std::string(text)), error, nameCase);
}

// The program takes the file's name only after the write has succeeded, so a failed save leaves
// name and title as they were.
bool Save2(int16_t Reload) {
    InterpState& s = gInterp;
    FileError error;
    // A work file must be written under its exact letters; any other path may match an existing
    // file in another letter case.
    const NameCase nameCase = IsWorkFilePath(s.CncFilePath) ? NameCase::Exact : NameCase::Any;
    if (!WriteEditorText(s.CncFilePath, &error, nameCase)) {
        gConfig.FilePathBuf = s.CncFilePath;
        ReportFileError(error, vb::kErrPathFileAccess, "Save2 ( )");
        return false;
    }
    ExtractFilename(s.CncFilePath);
    s.ProgTitle = s.CncFileName;
    if (Reload == 1) {
        // Non-zero makes load2 fill the store alone, since the editor already holds this text.
        int16_t skipEditor = -1;
        load2(skipEditor);
    }
    return true;
}

std::string StoreText() {
    const InterpState& s = gInterp;
    std::string text;
    // Lines count from 1; element 0 is not part of the program.
    for (int32_t i = 1; i <= s.ProgLineCount; ++i) {
        text.append(s.ProgLines[i]);
        text += "\r\n";
        PumpEvents();
    }
    return text;
}

// Unlike Save2 this writes the store, not the editor, and leaves the title alone; a failure is
// reported but not returned.
void Save3() {
    FileError error;
    const NameCase nameCase = IsWorkFilePath(gInterp.CncFilePath) ? NameCase::Exact : NameCase::Any;
    if (!WriteProgramFile(gInterp.CncFilePath, StoreText(), &error, nameCase))
        ReportFileError(error, vb::kErrPathFileAccess, "Save3 ( )");
}

void PutStoreAside(int16_t callDepth) {
    InterpState& s = gInterp;
    InterpState::SavedStore saved;
    saved.lines = std::move(s.ProgLines);
    saved.count = s.ProgLineCount;
    saved.bound = s.ProgLinesBound;
    saved.filePath = s.StoreFilePath;
    saved.id = s.StoreId;
    saved.inSubroutineFile = s.InSubroutineFile;
    saved.callDepth = callDepth;
    s.SavedStores.push_back(std::move(saved));
    // The lines were moved out above, so the store needs a fresh array before its next use.
    // StoreFilePath, StoreId and InSubroutineFile keep their values here.
    EmptyProgramStore();
}

namespace {

// Moves the lines out of `saved`, so the caller must drop that entry afterwards.
void TakeBack(InterpState::SavedStore& saved) {
    InterpState& s = gInterp;
    s.StoreEditorStamp = -1;
    s.ProgLines = std::move(saved.lines);
    s.ProgLineCount = saved.count;
    s.ProgLinesBound = saved.bound;
    s.StoreFilePath = saved.filePath;
    s.StoreId = saved.id;
    s.InSubroutineFile = saved.inSubroutineFile;
}

}  // namespace

void TakeNewestStoreBack() {
    InterpState& s = gInterp;
    if (s.SavedStores.empty()) return;
    TakeBack(s.SavedStores.back());
    s.SavedStores.pop_back();
}

// With the main program and then subroutine A set aside, TakeNewestStoreBack would bring back A;
// this brings back the main program and drops A.
void RestoreMainProgram() {
    InterpState& s = gInterp;
    if (s.SavedStores.empty()) return;
    TakeBack(s.SavedStores.front());
    s.SavedStores.clear();
}

// The result is true when there is no program, so a caller goes on only after false.
bool EnsureProgramInMemory(const std::string& Caption) {
    InterpState& s = gInterp;
    if (s.ProgLineCount >= 1) return false;
    if (!gScreen.editor->Text().empty()) {
        // The working copy is the run's, not the operator's save: text never
        // saved under a name of their own stays unsaved.
        const std::string path = s.CncFilePath, title = s.ProgTitle;
        const int16_t saved = s.ProgSaved;
        // The save writes to CncFilePath, so path and title point at the working copy just for the
        // call and are put back after it.
        s.CncFilePath = AutorunPath();
        s.ProgTitle = "Autorun.tmp";
        gHooks.smartSave(1);
        s.CncFilePath = path;
        s.ProgTitle = title;
        s.ProgSaved = saved;
    }
    // Counted again, because the save may have left the store empty.
    if (s.ProgLineCount >= 1) return false;
    MsgBox("   No Program in Memory " + Caption, vbExclamation + vbOKOnly, kSystemMessage);
    return true;
}

void AppendInteractiveBlock(const std::string& txtInteractiveCmd) {
    ProgramEditor& editor = *gScreen.editor;
    std::string text = editor.Text();
    const bool untitled = ProgramUntitled();
    if (untitled) gInterp.CncFilePath = UntitledPath();
    // The block starts a line of its own, named program or not: glued onto
    // a last line without a break it would become part of that line's block.
    // A named program's text ends with a break, an empty one too.
    if (text.empty() ? !untitled : text.back() != '\n') text += "\r\n";
    // The editor must hold the new text before Save2, which writes what the editor shows. Save2(0)
    // does not reload the store.
    editor.SetText(text + txtInteractiveCmd + "\r\n");
    Save2(0);
}

void ExtractFilename(const std::string& path) {
    const size_t slash = path.find_last_of("\\/");
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    // "part.v2.dxf" becomes "part", while "plate.nc" stays whole. Only the last three letters are
    // tested; a name without a dot is kept whole, as find then gives npos.
    if (name.size() >= 3 && vb::UCase(name.substr(name.size() - 3)) == "DXF") name = name.substr(0, name.find('.'));
    gInterp.CncFileName = name;
}

void DeleteTemp2Dat(const std::string& opening) {
    RemoveWorkFile(ProgramFolderFile("temp2.dat"), opening);
}

void SetParamFileName(const std::string& FileName, std::string& Folder) {
    Folder = ProgramFolder();
    gParams.CurrentSetupFile = FileName;
}

}  // namespace qv
