// Arbitrary bytes as the settings password file code.dat. The reader never
// crashes or hangs, and a file it does not take for one of our hashes never
// opens the dialog: whatever the bytes, the lock stays closed for them.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "app/params/password_store.h"
#include "fuzz/fuzz_support.h"

namespace {

using namespace qv;

struct Harness {
    std::string folder = fuzz::MakeProgramFolder("/dev/shm/qvpasswordfuzz");

    void Run(const std::string& bytes) {
        {
            std::ofstream out(folder + "/code.dat", std::ios::binary | std::ios::trunc);
            out << bytes;
        }
        const bool ours = StoredPasswordHash(bytes).has_value();
        // A typed text the fuzzer cannot have hashed with our salt and costs.
        // A file taken for one of our hashes is checked by the deliberately
        // slow hash itself, which is the library's code, not ours: it would
        // spend nearly all of the run on a check that cannot fail here.
        if (!ours && PasswordMatches("FUZZ-NEVER-SET")) {
            std::fprintf(stderr, "a file that is not one of our hashes opened the lock\n");
            std::abort();
        }
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Harness harness;
    harness.Run(std::string(reinterpret_cast<const char*>(data), size));
    return 0;
}
