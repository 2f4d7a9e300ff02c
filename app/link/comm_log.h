#pragma once
// The communication log: lines sent to and received from the devices, shown in
// the window CommLog and appended to CommLog.txt in the program folder.
#include <string>

namespace qv {

// A sent line, logged unchanged (also when empty), behind "< ".
void Txd(const std::string& text);
// A received line, trimmed, behind "> "; an empty line is not logged.
void Rxd(const std::string& text);

// Window events.
void CommLogLoad();                  // deletes CommLog.txt
void CommLogShow();                  // shows the window, loading it first when needed
void CommLogUnload();                // switches all three traces off
void CommLogShowBox(int index);      // Option1_Click
void CommLogClear();                 // logclear_Click

std::string CommLogPath();

}  // namespace qv
