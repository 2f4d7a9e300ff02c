#pragma once
// The screen's mouse pointer, in the VB codes the program's routines use. The
// program installs a sink that shows the pointer; without one the value is
// only remembered, so core code and tests can set and read it alike.
#include <functional>

namespace qv {

constexpr int vbDefault = 0;
constexpr int vbHourglass = 11;

int GetMousePointer();
void SetMousePointer(int pointer);
// Called with every change; an empty function removes it.
void SetMousePointerSink(std::function<void(int)> sink);

}  // namespace qv
