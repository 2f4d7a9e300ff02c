// Arbitrary bytes as an HP-GL plot for hpgl2dxf's reader: it converts or
// refuses, never crashes or hangs; a plot it converts gives a DXF drawing
// that our own DXF reader takes.
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/wizards/dxf/dxf_drawing.h"
#include "tools/hpgl2dxf/hpgl_plot.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    qv::hpgl::Plot plot;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const qv::hpgl::Result result = qv::hpgl::ReadPlot(text, qv::hpgl::kUnitsPerInch, plot);
    if (result.status != qv::hpgl::Status::Ok) {
        if (result.message.empty()) __builtin_trap();
        return 0;
    }
    qv::DxfDrawing drawing;
    qv::FileError error;
    if (!drawing.LoadBytes(qv::hpgl::DxfText(plot.entities), &error)) __builtin_trap();
    if (drawing.Entities().size() != plot.entities.size()) __builtin_trap();
    return 0;
}
