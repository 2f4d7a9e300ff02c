// hpgl2dxf PLOTFILE DXFFILE: converts an HP-GL plot file into a DXF drawing
// of LINE, ARC and CIRCLE entities, one layer per pen ("n-1" for pen n).
// Lengths come out in inches, or in millimetres when QVKWN_UNITS is "M".
// The drawing is written through a temporary file: a plot that cannot be
// converted leaves no file and any older one whole.
// Exit status: 0 written, 1 the plot or a file could not be read or written,
// 2 a plot this converter refuses (SC scaling) or wrong arguments.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/atomic_write.h"
#include "platform/text_file.h"
#include "tools/hpgl2dxf/hpgl_plot.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: hpgl2dxf PLOTFILE DXFFILE\n");
        return 2;
    }
    const std::string in = argv[1], out = argv[2];
    std::string text;
    qv::FileError error;
    if (!qv::ReadTextFile(in, text, &error)) {
        std::fprintf(stderr, "hpgl2dxf: %s: %s\n", in.c_str(), error.description.c_str());
        return 1;
    }
    const char* units = std::getenv("QVKWN_UNITS");
    const bool millimetres = units && (units[0] == 'M' || units[0] == 'm');
    qv::hpgl::Plot plot;
    const qv::hpgl::Result result =
        qv::hpgl::ReadPlot(text, millimetres ? qv::hpgl::kUnitsPerMillimetre : qv::hpgl::kUnitsPerInch, plot);
    for (const std::string& w : plot.warnings) std::fprintf(stderr, "hpgl2dxf: %s: %s\n", in.c_str(), w.c_str());
    if (result.status != qv::hpgl::Status::Ok) {
        std::fprintf(stderr, "hpgl2dxf: %s: %s\n", in.c_str(), result.message.c_str());
        return result.status == qv::hpgl::Status::Refused ? 2 : 1;
    }
    // The file of exactly the name given: the program has asked about it.
    if (!qv::AtomicWriteFile(out, qv::hpgl::DxfText(plot.entities), &error, qv::NameCase::Exact)) {
        std::fprintf(stderr, "hpgl2dxf: %s: %s\n", out.c_str(), error.description.c_str());
        return 1;
    }
    return 0;
}
