#pragma once
// The recent-files list: up to nine part programs in the File menu, newest
// first, kept in QVKWN.MRU in the program folder (one path a line), that very
// name: a file whose name differs in letter case is never the list's.
#include <cstdint>
#include <string>

namespace qv {

// Reads QVKWN.MRU (whole lines: a path may hold a comma; blank lines are
// skipped) into the slots, then compacts. A missing or unreadable file
// leaves the list as far as it was read. The list's file is the file of
// exactly that name in the program folder, and it is not read when it is
// `programToLoad`, the program named on the command line: that file is the
// operator's program.
void LoadMRU(const std::string& programToLoad = {});
// Writes the non-empty slots, newest first; silent when it cannot. Nothing is
// written when the list's file is a program of the operator's: the program
// in memory (or the one a run was started from) or a program the list names.
void SaveMRU();
// An existing plain file goes first; any other path only compacts.
void AddToMRU(const std::string& path);
// Removes duplicates (letter case counts) and shows the list in the menu.
void CompactMRU();
void RefreshMRUMenu();
// The slot's entry without surrounding blanks; "" outside 1..9.
std::string GetMRUEntry(int16_t index);
// "Clear &History".
void ClearMRU();
// Loads the entry of menu item `index`, after the save question.
void mnuFileMRU_Click(int16_t index);

}  // namespace qv
