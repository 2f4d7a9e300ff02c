// osprobe: tells the main program which kind of system it runs on. Started
// as "osprobe FOLDER", it writes FOLDER/os.dat, one line: "WIN98" when this
// process may reach the PC's I/O ports directly (what the motion cards and
// the encoder board need), "WINVISTA" otherwise. Exit status 0 when written.
#include <cstdio>
#include <string>

#include "platform/atomic_write.h"
#include "platform/io_ports.h"
#include "platform/paths.h"

int main(int argc, char** argv) {
    const std::string folder = argc > 1 ? argv[1] : ".";
    const std::string tag = qv::MayReachIoPorts() ? "WIN98" : "WINVISTA";
    qv::FileError error;
    if (!qv::AtomicWriteLines(qv::JoinPath(folder, "os.dat"), {tag}, &error)) {
        std::fprintf(stderr, "osprobe: cannot write %s/os.dat: %s\n", folder.c_str(), error.description.c_str());
        return 1;
    }
    return 0;
}
