#pragma once
// The program's start-up, in the order the main window runs it: the
// initialisation step before the window exists (terms of use, splash) and
// the load step (placement, operating system, setup, layout, the part
// program named on the command line, the start position, the first counter
// read), which leaves the window idle with its idle timer running.
#include <string>

namespace qv {

// The initialisation step. False when the program must end at once (the
// terms were not agreed to).
bool Form_Initialize();
// The load step.
void Form_Load();

// The command line: a path, quoted or not, is loaded when the file exists;
// a line whose first character is "-" loads nothing.
void LoadCommandLineFile(const std::string& commandLine);
// The path the command line names for loading (without its quotes); "" when
// it names none.
std::string CommandLineFile(const std::string& commandLine);

}  // namespace qv
