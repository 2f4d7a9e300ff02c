// Arbitrary bytes as a setup file and as the pointer file quarv.def, read from
// a temporary program folder with every box answering its default button. A
// load ends with the set or an error box, never a crash or a hang; a set that
// loaded saves, and once saved it reads back and saves to the same file.
// (The registry file has a target of its own, registry_fuzz.)
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

#include "app/config/state.h"
#include "app/interp/state.h"
#include "app/params/setup_commands.h"
#include "fuzz/fuzz_support.h"
#include "tests/support/program_state.h"

namespace {

using namespace qv;

// Lower case only: the reader lower-cases tool picture paths, and the folder
// must survive that to compare saves. Memory-backed, as every save syncs.
std::string MakeProgramFolder() {
    const std::string folder = fuzz::MakeProgramFolder("/dev/shm/qvsetupfuzz", "qvkwn");
    ::setenv("XDG_CONFIG_HOME", folder.c_str(), 1);
    return folder;
}

struct Harness {
    std::string folder = MakeProgramFolder();
    fuzz::CountingDialogs dialogs;
    fuzz::TickingClock clock{0.001};

    Harness() {
        gScreen.dialogs = &dialogs;
        gDevices.clock = &clock;
        // The setup file the sample pointer file names: a whole, valid set.
        test::ResetProgramState();
        gParams.ControllerType = "QB710";
        gParams.MachineType = "MILL";
        gParams.Units = "I";
        SetupQVK("S", "QB710-COM1.qvs", "");
    }
    std::string File(const std::string& name) const { return folder + "/" + name; }

    // Loads `name`; true when no box was shown, that is the load went through.
    bool Load(const std::string& name) {
        dialogs.boxes = 0;
        SetupQVK("L", name, "");
        return dialogs.boxes == 0;
    }

    // Loads `from` again from a fresh state, which must go through, and saves
    // the set to `to`; answers what was saved.
    std::string ReloadAndSave(const std::string& from, const std::string& to) {
        test::ResetProgramState();
        if (!Load(from)) {
            std::fprintf(stderr, "a saved set does not load again\n%s", fuzz::ReadFile(File(from)).c_str());
            std::abort();
        }
        SetupQVK("S", to, "");
        return fuzz::ReadFile(File(to));
    }

    void Run(const std::string& bytes) {
        test::ResetProgramState();
        clock.Reset();
        for (const char* name : {"saved.qvs", "resaved.qvs", "resaved2.qvs"}) std::remove(File(name).c_str());
        fuzz::WriteFile(File("fuzz.qvs"), bytes);
        fuzz::WriteFile(File("quarv.def"), bytes);

        // A save may tidy what a hand-written file held (a repaired value, a
        // text cut at a line end, a value the file left out that the next
        // load repairs), but what it writes must then stay as it is.
        if (Load("fuzz.qvs")) {
            SetupQVK("S", "saved.qvs", "");
            const std::string previous = ReloadAndSave("saved.qvs", "resaved.qvs");
            const std::string last = ReloadAndSave("resaved.qvs", "resaved2.qvs");
            if (last != previous) {
                std::fprintf(stderr, "a saved set reads back differently\n--- saved\n%s--- resaved\n%s",
                             previous.c_str(), last.c_str());
                std::abort();
            }
        }

        test::ResetProgramState();
        LoadDefaults();
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Harness harness;
    harness.Run(std::string(reinterpret_cast<const char*>(data), size));
    return 0;
}
