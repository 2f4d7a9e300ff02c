#pragma once
// The TECO 7300CV parameter file ("QZ Mill.CV7"): after the line beginning
// "[PARAMETERS 7300CV]", comma-separated fields of the form
// "GG-NN value ;comment", each a drive parameter to write to its register.
#include <cstdint>
#include <string>
#include <vector>

namespace qv {

inline constexpr const char* kTecoParameterSection = "[PARAMETERS 7300CV]";

// The register of parameter GG-NN; -1 for the groups that are not written.
int TecoParameterRegister(int group, int parameter);

struct TecoParameterWrite {
    int reg = 0;
    uint16_t value = 0;
};

// What a file asks to be written, in file order, up to the first field whose
// value does not fit in 16 bits; that stops the list with error 6.
struct TecoParameterList {
    std::vector<TecoParameterWrite> writes;
    int error = 0;  // 0, or the error number that stopped the list
    std::string errorText;
};

TecoParameterList ReadTecoParameterText(const std::string& text);

}  // namespace qv
