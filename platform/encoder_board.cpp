/*
 * Forwards encoder board calls to functions looked up in a shared library at run time. Each call
 * goes through Load first, which does its work once and afterwards only sees that the handle is
 * set. A failed load is not remembered, so the next call tries again.
 */
#include "platform/encoder_board.h"

#include <dlfcn.h>

#include <string>

#include "platform/program_folder.h"

namespace qv {

namespace {

// The library's calls take every argument by reference.
using ChkFn = void (*)(int16_t* address, int16_t* found);
using SetPosFn = void (*)(int32_t* axis, int32_t* value);
using ClrPosFn = void (*)(int32_t* axis);

class Odolink : public EncoderBoard {
public:
    bool Check(int16_t address, int16_t& found) override {
        if (!Load()) return false;
        // The library gets pointers to local copies, and found is assigned only after the call. f
        // starts at 0, so a call that writes nothing reports 0.
        int16_t a = address, f = 0;
        chk_(&a, &f);
        found = f;
        return true;
    }
    bool SetPos(int32_t axis, int32_t value) override {
        if (!Load()) return false;
        int32_t a = axis, v = value;
        setPos_(&a, &v);
        return true;
    }
    bool ClrPos(int32_t axis) override {
        if (!Load()) return false;
        int32_t a = axis;
        clrPos_(&a);
        return true;
    }

private:
    // Only the program folder's copy is ever loaded, never one found on a
    // search path.
    bool Load() {
        if (handle_ != nullptr) return true;
        const std::string path = ProgramFolder() + "/libodolink.so";
        // RTLD_NOW resolves the library's own symbols here, so an unresolved function fails the
        // load instead of a later call.
        void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (handle == nullptr) return false;
        auto chk = reinterpret_cast<ChkFn>(::dlsym(handle, "odlChk"));
        auto setPos = reinterpret_cast<SetPosFn>(::dlsym(handle, "odlSetPos"));
        auto clrPos = reinterpret_cast<ClrPosFn>(::dlsym(handle, "odlClrPos"));
        if (chk == nullptr || setPos == nullptr || clrPos == nullptr) {
            ::dlclose(handle);
            return false;
        }
        // Stored only once all three functions are found: a set handle_ means that every pointer
        // below can be called.
        handle_ = handle;
        chk_ = chk;
        setPos_ = setPos;
        clrPos_ = clrPos;
        return true;
    }

    void* handle_ = nullptr;
    ChkFn chk_ = nullptr;
    SetPosFn setPos_ = nullptr;
    ClrPosFn clrPos_ = nullptr;
};

}  // namespace

EncoderBoard& OdolinkLibrary() {
    static Odolink library;
    return library;
}

}  // namespace qv
