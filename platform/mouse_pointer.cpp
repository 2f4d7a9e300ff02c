#include "platform/mouse_pointer.h"

#include <utility>

namespace qv {
namespace {
int gPointer = vbDefault;
std::function<void(int)>& Sink() {
    static std::function<void(int)> sink;
    return sink;
}
}  // namespace

int GetMousePointer() { return gPointer; }

void SetMousePointer(int pointer) {
    if (pointer == gPointer) return;
    gPointer = pointer;
    if (Sink()) Sink()(pointer);
}

void SetMousePointerSink(std::function<void(int)> sink) { Sink() = std::move(sink); }

}  // namespace qv
