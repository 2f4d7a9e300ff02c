// Arbitrary bytes as a DXF drawing: the reader takes it or refuses it whole,
// never crashes; a drawing it takes is measured and converted into a part
// program (in /dev/shm) as the import window does, and the file written is
// complete (it ends with the closing blocks).
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/config/state.h"
#include "app/wizards/dxf/dxf_conversion.h"
#include "app/wizards/dxf/dxf_drawing.h"
#include "fuzz/fuzz_support.h"
#include "platform/text_file.h"

namespace {

using namespace qv;

fuzz::CountingDialogs gDialogs;
fuzz::TickingClock gClock(0.001);

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string folder = fuzz::MakeProgramFolder("/dev/shm/qvdxffuzz");
    gScreen.dialogs = &gDialogs;
    gDevices.clock = &gClock;
    gParams.ZStartPos = 1;
    DxfDrawing drawing;
    FileError error;
    if (!drawing.LoadBytes(std::string(reinterpret_cast<const char*>(data), size), &error)) {
        if (error.number == 0 || error.description.empty()) __builtin_trap();
        return 0;
    }
    DxfConversion conversion;
    conversion.ComputeDrawingExtents(drawing);
    const std::string out = folder + "/OUT.CNC";
    if (conversion.ConvertDrawing(drawing, out, {".03", "10", true, true}, "F.DXF", &error)) {
        std::string written;
        if (!ReadTextFile(out, written) || written.size() < 4 || written.substr(written.size() - 4) != "M2\r\n")
            __builtin_trap();
    }
    return 0;
}
