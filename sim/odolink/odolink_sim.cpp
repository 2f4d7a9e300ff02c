// A simulated Pelorin encoder board behind the Odolink library's functions,
// built as libodolink.so for the program's tests. The board answers at the
// address in QVKWN_ODOLINK_ADDRESS (decimal; unset: no board anywhere) and
// appends every call that changes its counters to the file named in
// QVKWN_ODOLINK_LOG ("odlSetPos 1 1234"). Counters live in the process.
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

int32_t counters[5] = {};

void Log(const char* what, int32_t axis, int32_t value) {
    const char* path = std::getenv("QVKWN_ODOLINK_LOG");
    if (path == nullptr || *path == '\0') return;
    if (FILE* f = std::fopen(path, "a")) {
        std::fprintf(f, "%s %d %d\n", what, static_cast<int>(axis), static_cast<int>(value));
        std::fclose(f);
    }
}

bool AxisOk(const int32_t* axis) { return axis != nullptr && *axis >= 1 && *axis <= 4; }

}  // namespace

extern "C" {

__attribute__((visibility("default"))) void odlChk(int16_t* address, int16_t* found) {
    if (found == nullptr) return;
    const char* board = std::getenv("QVKWN_ODOLINK_ADDRESS");
    *found = address != nullptr && board != nullptr && *board != '\0' && std::atoi(board) == *address ? 1 : 0;
}

__attribute__((visibility("default"))) void odlSetPos(int32_t* axis, int32_t* value) {
    if (!AxisOk(axis) || value == nullptr) return;
    counters[*axis] = *value;
    Log("odlSetPos", *axis, *value);
}

__attribute__((visibility("default"))) void odlClrPos(int32_t* axis) {
    if (!AxisOk(axis)) return;
    counters[*axis] = 0;
    Log("odlClrPos", *axis, 0);
}

__attribute__((visibility("default"))) void odlReadPos(int32_t* axis, int32_t* value) {
    if (!AxisOk(axis) || value == nullptr) return;
    *value = counters[*axis];
}

__attribute__((visibility("default"))) void odlInfo(int32_t* revision) {
    if (revision != nullptr) *revision = 1;
}

}  // extern "C"
