#pragma once
// The probe's drawings read back: the POINT and LINE entities of a file in
// the listing form of tests/tools/ezdxf_listing.py ("POINT CAD x y", "LINE
// CAD x0 y0 x1 y1", numbers to six decimals), by our own reading of the
// group codes and by ezdxf, a reader we did not write.
#include <cstdio>
#include <string>
#include <vector>

#include "platform/text_file.h"
#include "tests/tools/run_program.h"

namespace qv::test {

struct ListedEntity {
    std::string type;
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

// Group code and value lines in pairs, from the ENTITIES section.
inline std::vector<ListedEntity> ListEntities(const std::string& bytes) {
    const std::vector<std::string> lines = SplitLines(bytes);
    std::vector<ListedEntity> out;
    for (size_t i = 0; i + 1 < lines.size(); i += 2) {
        const int code = std::stoi(lines[i]);
        const std::string& value = lines[i + 1];
        if (code == 0 && (value == "POINT" || value == "LINE")) out.push_back({value});
        if (out.empty() || code < 10) continue;
        ListedEntity& e = out.back();
        if (code == 10) e.x0 = std::stod(value);
        if (code == 20) e.y0 = std::stod(value);
        if (code == 11) e.x1 = std::stod(value);
        if (code == 21) e.y1 = std::stod(value);
    }
    return out;
}

inline std::string SixDecimals(double v) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.6f", v);
    return std::string(buffer) == "-0.000000" ? "0.000000" : buffer;
}

inline std::string OurListing(const std::string& bytes) {
    std::string out;
    for (const ListedEntity& e : ListEntities(bytes)) {
        out += e.type + " CAD " + SixDecimals(e.x0) + " " + SixDecimals(e.y0);
        if (e.type == "LINE") out += " " + SixDecimals(e.x1) + " " + SixDecimals(e.y1);
        out += "\n";
    }
    return out;
}

// Whether python3 with ezdxf is there to read the files.
inline bool EzdxfAvailable(const std::string& folder) {
    return RunProgram("/usr/bin/python3", {"-c", "import ezdxf"}, folder) == 0;
}

// The file as ezdxf lists it; "" with the reason when ezdxf refused it.
inline std::string EzdxfListing(const std::string& path, const std::string& folder) {
    std::string listing;
    const int status = RunProgram("/usr/bin/python3", {std::string(QV_TEST_DATA_DIR) + "/tools/ezdxf_listing.py", path},
                                  folder, {}, &listing);
    return status == 0 ? listing : "ezdxf refused the file: " + listing;
}

}  // namespace qv::test
