// Arbitrary bytes as a setup file, as the pointer file quarv.def and as the
// registry file, read from a temporary program folder with every box answering
// its default button. A load ends with the set or an error box, never a crash
// or a hang; a set that loaded saves, and once saved it reads back and saves to
// the same file; a window placement stored in any registry file reads back.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

#include "app/config/registry_settings.h"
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

void WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

struct Harness {
    std::string folder = MakeProgramFolder();
    fuzz::CountingDialogs dialogs;
    fuzz::TickingClock clock{0.001};
    std::string defaultSetup;

    Harness() {
        gScreen.dialogs = &dialogs;
        gDevices.clock = &clock;
        // The setup file the sample pointer file names: a whole, valid set.
        test::ResetProgramState();
        gParams.ControllerType = "QB710";
        gParams.MachineType = "MILL";
        gParams.Units = "I";
        SetupQVK("S", "QB710-COM1.qvs", "");
        defaultSetup = ReadFile(File("QB710-COM1.qvs"));
    }
    std::string File(const std::string& name) const { return folder + "/" + name; }

    // Loads `name`; true when no box was shown, that is the load went through.
    bool Load(const std::string& name) {
        dialogs.boxes = 0;
        SetupQVK("L", name, "");
        return dialogs.boxes == 0;
    }

    void ReloadAndSave(const std::string& from, const std::string& to) {
        test::ResetProgramState();
        if (!Load(from)) {
            std::fprintf(stderr, "a saved set does not load again\n%s", ReadFile(File(from)).c_str());
            std::abort();
        }
        SetupQVK("S", to, "");
    }

    void Run(const std::string& bytes) {
        test::ResetProgramState();
        clock.Reset();
        for (const char* name : {"saved.qvs", "resaved.qvs", "resaved2.qvs"}) std::remove(File(name).c_str());
        WriteFile(File("QB710-COM1.qvs"), defaultSetup);
        WriteFile(File("fuzz.qvs"), bytes);
        WriteFile(File("quarv.def"), bytes);

        // A save may tidy what a hand-written file held (a repaired value, a
        // text cut at a line end), but what it writes must then stay as it is.
        if (Load("fuzz.qvs")) {
            SetupQVK("S", "saved.qvs", "");
            ReloadAndSave("saved.qvs", "resaved.qvs");
            ReloadAndSave("resaved.qvs", "resaved2.qvs");
            const std::string previous = ReadFile(File("resaved.qvs"));
            const std::string last = ReadFile(File("resaved2.qvs"));
            if (last != previous) {
                std::fprintf(stderr, "a saved set reads back differently\n--- saved\n%s--- resaved\n%s",
                             previous.c_str(), last.c_str());
                std::abort();
            }
        }

        test::ResetProgramState();
        LoadDefaults();

        WriteFile(File("qvkwn/registry.ini"), bytes);
        for (const char* name : {"Top", "Left", "Height", "Width", "State"}) GetRegSetting(name, RegSetting(0));
        SaveRegSetting("Top", RegSetting(int32_t{1234}), 0, 0);
        SaveRegSetting("State", RegSetting("maximised"), 0, 0);
        if (!(GetRegSetting("Top", RegSetting(0)) == RegSetting(int32_t{1234})) ||
            !(GetRegSetting("State", RegSetting(0)) == RegSetting("maximised"))) {
            std::fprintf(stderr, "a stored window placement does not read back\n%s",
                         ReadFile(File("qvkwn/registry.ini")).c_str());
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
