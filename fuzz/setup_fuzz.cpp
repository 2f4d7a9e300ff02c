// Arbitrary bytes as a setup file and as the pointer file quarv.def, read from
// a temporary program folder with every box answering its default button. A
// load ends with the set or an error box, never a crash or a hang; a set that
// loaded saves, and once saved it reads back and saves to the same file.
// (The registry file has a target of its own, registry_fuzz.)
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "app/config/setup_file.h"
#include "app/config/state.h"
#include "app/interp/state.h"
#include "app/params/setup_commands.h"
#include "fuzz/fuzz_support.h"
#include "tests/support/program_state.h"

namespace {

using namespace qv;

// Lower case only: the reader lower-cases tool picture paths, and the folder
// must survive that to compare saves. Memory-backed, as every save syncs.
// It holds the pictures of an installed program folder and the tool picture
// the sample set names (empty: the silent canvas reads no picture), so that
// a picture the set names can be there, and one that is not falls back.
std::string MakeProgramFolder() {
    const std::string folder = fuzz::MakeProgramFolder("/dev/shm/qvsetupfuzz", "qvkwn");
    ::setenv("XDG_CONFIG_HOME", folder.c_str(), 1);
    for (const char* picture : {"default.gif", "torchoff.gif", "torchon.gif", "endmill.gif"})
        fuzz::WriteFile(folder + "/" + picture, "");
    return folder;
}

std::string MakeWorkFolder(const std::string& folder) {
    std::filesystem::create_directories(folder);
    return folder;
}

struct Harness {
    std::string folder = MakeProgramFolder();
    // The harness's own files lie in a folder of their own: the program
    // folder then keeps its entries from one input to the next, as it does
    // for the running program, and its look-ups are remembered as there.
    std::string work = MakeWorkFolder(folder + "/work");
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
    std::string File(const std::string& name) const { return work + "/" + name; }

    // Loads `name` from the work folder; true when no box was shown, that is
    // the load went through.
    bool Load(const std::string& name) {
        dialogs.boxes = 0;
        SetupQVK("L", name, work);
        return dialogs.boxes == 0;
    }

    // Saves the set to `name` in the work folder, which must go through (a
    // failed save keeps the previous file, which must not pass for this one);
    // answers what was saved.
    std::string Save(const std::string& name) {
        if (!SetupQVK("S", name, work)) {
            std::fprintf(stderr, "a loaded set does not save\n");
            std::abort();
        }
        return fuzz::ReadFile(File(name));
    }

    // Reads a saved set from a fresh state, which must go through, and
    // answers what a save of it writes. The file calls around these bytes add
    // nothing a save and a load of each input do not reach already, nor do
    // the main window's indications, which no save writes: the round trips
    // run on the bytes alone.
    std::string Reload(const std::string& saved) {
        test::ResetProgramState();
        dialogs.boxes = 0;
        std::string again;
        if (!LoadSetupText(saved) || dialogs.boxes != 0) {
            std::fprintf(stderr, "a saved set does not load again\n%s", saved.c_str());
            std::abort();
        }
        if (!SetupText(again)) {
            std::fprintf(stderr, "a set read from a save does not save again\n%s", saved.c_str());
            std::abort();
        }
        return again;
    }

    void Run(const std::string& bytes) {
        test::ResetProgramState();
        clock.Reset();
        // Written over in place: neither folder gains or loses an entry.
        fuzz::WriteFile(File("fuzz.qvs"), bytes);
        fuzz::WriteFile(folder + "/quarv.def", bytes);

        // A save may tidy what a hand-written file held (a repaired value, a
        // text cut at a line end, a value the file left out that the next
        // load repairs), but what it writes must then stay as it is.
        if (Load("fuzz.qvs")) {
            const std::string previous = Reload(Save("saved.qvs"));
            const std::string last = Reload(previous);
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
