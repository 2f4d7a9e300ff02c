// Arbitrary bytes as a plot file for the preprocessing: the work file is
// written whole or not at all, never a crash; every record rewritten comes
// back as one line.
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>

#include "app/config/state.h"
#include "app/wizards/hpgl/preprocess_plt.h"
#include "fuzz/fuzz_support.h"
#include "platform/paths.h"
#include "platform/text_file.h"

namespace {

using namespace qv;

fuzz::CountingDialogs gDialogs;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string folder = fuzz::MakeProgramFolder("/dev/shm/qvpltfuzz");
    gScreen.dialogs = &gDialogs;
    gParams.ToolDiameter[2] = 0.125f;
    gParams.ToolDiameter[5] = 0.5f;
    const std::string in = folder + "/IN.PLT", out = folder + "/~Temp.PLT";
    {
        std::ofstream file(in, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    RemoveFile(out);
    gDialogs.boxes = 0;
    const int16_t result = PreprocessPlt(in, out);
    // Done: a work file and no box. Refused: a box and no work file.
    if ((result == -1) != (gDialogs.boxes == 0) || (result == -1) != FileExists(out)) __builtin_trap();
    return 0;
}
