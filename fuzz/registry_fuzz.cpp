// Arbitrary bytes as the registry file, read and written through the
// program's registry settings: a read ends with a value or the default, never
// a crash; a window placement stored in any registry file reads back.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/config/registry_settings.h"
#include "fuzz/fuzz_support.h"

namespace {

using namespace qv;

// The registry file lives in qvkwn/ under XDG_CONFIG_HOME; memory-backed, as
// every write syncs.
std::string MakeRegistryFile() {
    const std::string folder = fuzz::MakeProgramFolder("/dev/shm/qvregistryfuzz", "qvkwn");
    ::setenv("XDG_CONFIG_HOME", folder.c_str(), 1);
    return folder + "/qvkwn/registry.ini";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string file = MakeRegistryFile();
    fuzz::WriteFile(file, std::string(reinterpret_cast<const char*>(data), size));
    for (const char* name : {"Top", "Left", "Height", "Width", "State"}) GetRegSetting(name, RegSetting(0));
    SaveRegSetting("Top", RegSetting(int32_t{1234}), 0, 0);
    SaveRegSetting("State", RegSetting("maximised"), 0, 0);
    if (!(GetRegSetting("Top", RegSetting(0)) == RegSetting(int32_t{1234})) ||
        !(GetRegSetting("State", RegSetting(0)) == RegSetting("maximised"))) {
        std::fprintf(stderr, "a stored window placement does not read back\n%s", fuzz::ReadFile(file).c_str());
        std::abort();
    }
    return 0;
}
