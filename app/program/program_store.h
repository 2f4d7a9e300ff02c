#pragma once
// The program store (ProgLines, ProgLineCount, ProgLinesBound in gInterp) and
// the work files around it in the program folder: Autorun.tmp (the editor
// text a run executes), untitled.tmp (an untitled program that got a typed
// block) and the leftover temp2.dat. A subroutine or chained file's caller
// waits in memory (SavedStores), never in a file. Work files are written and
// removed under exactly their own names: a file of the operator's whose name
// differs only in letter case is never taken for one.
#include <cstdint>
#include <string>

#include "app/config/work_files.h"
#include "platform/text_file.h"

namespace qv {

// One more line: ProgLineCount + 1, and when fewer than 40 spare elements
// remain the bound becomes ProgLineCount + 80. The caller then stores the line
// at ProgLines[ProgLineCount].
void GrowProgramLines(int32_t& Bound);

// Empties the store (bound 10) and the program's name; the program counts as
// saved and untested, absolute mode, signed arc centres.
void ClearProgram(int16_t& Edited, int32_t& Bound);

// The store without lines: count 0, elements 0..10.
void EmptyProgramStore();

// Writes the editor's text whole to `path` (a temporary file beside it,
// renamed over it), its lines ended by CR LF. False and the error when it
// could not be written; the file is then as it was. NameCase::Exact writes
// it as a work file (WriteWorkFile), never one found in another letter case
// nor a file of the operator's.
bool WriteEditorText(const std::string& path, FileError* error, NameCase nameCase = NameCase::Any);

// Writes the editor's text to CncFilePath (a work file under exactly its own
// name); the program takes the file's name.
// With Reload 1 the file is read into the store at once (the editor keeps
// its text). False, after the common error routine has reported it, when the
// file could not be written.
bool Save2(int16_t Reload);

// Writes the store's lines to CncFilePath.
void Save3();

// The store's lines as a file holds them, each ended by CR LF.
std::string StoreText();

// Moves the store, with StoreFilePath, StoreId and InSubroutineFile, onto
// SavedStores (tagged with `callDepth`) and leaves the store empty.
void PutStoreAside(int16_t callDepth);

// Moves the newest saved store back into the store (StoreFilePath, StoreId
// and InSubroutineFile with it).
void TakeNewestStoreBack();

// At the end of a run (or whenever the program the run started with must
// come back): the oldest saved store back into the store, every other saved
// store dropped. Nothing happens when none was saved.
// The editor is never touched by either: a subroutine or chained file is
// read into the store alone, so the editor keeps the operator's text (during
// a run the line window, which the run's end replaces by its working copy).
void RestoreMainProgram();

// The guard of the run commands: an empty store is filled from the editor
// text through Autorun.tmp; when it stays empty, "   No Program in Memory " +
// Caption and true (there is still no program).
bool EnsureProgramInMemory(const std::string& Caption);

// A block typed as an interactive command is added to the editor text as a
// line of its own, and the text is saved (as untitled.tmp when the program
// has no name).
void AppendInteractiveBlock(const std::string& txtInteractiveCmd);

// CncFileName from a path: the text after its last "\" or "/"; a ".DXF"
// name (any case) keeps only what stands before its first ".".
void ExtractFilename(const std::string& path);


// Removes a leftover temp2.dat (that very name) from the program folder,
// unless it is a file of the operator's (IsOperatorsFile, with `opening` the
// file about to be opened).
void DeleteTemp2Dat(const std::string& opening = {});

// The active setup file's name; Folder receives the program folder.
void SetParamFileName(const std::string& FileName, std::string& Folder);

}  // namespace qv
