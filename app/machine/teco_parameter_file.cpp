#include "app/machine/teco_parameter_file.h"

#include <iterator>

namespace qv {

namespace {

constexpr int kNotWritten = -1;

// Parameters of a group whose register does not follow the group's base.
struct BaseException {
    int first, last, base;
};
struct GroupBase {
    int base;
    std::vector<BaseException> exceptions;
};
const GroupBase kGroups[] = {
    {0, {}},
    {9, {}},
    {17, {{4, 4, 149}, {5, 7, 16}, {8, 8, 146}}},
    {24, {{23, 29, 121}}},
    {47, {{6, 6, 151}}},
    {53, {{7, 7, 54}, {8, 8, 52}, {9, 9, 142}, {10, 11, 148}}},
    {62, {}},
    {71, {}},
    {77, {}},
    {83, {}},
    {99, {}},
    {109, {}},
    {117, {{7, 8, 148}}},
    {kNotWritten, {}},
    {129, {}},
    {kNotWritten, {}},
};

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The fields of one line: commas separate them, leading blanks are dropped
// and a field in double quotes loses them (a comma inside stays).
std::vector<std::string> SplitFields(const std::string& line) {
    std::vector<std::string> fields;
    size_t i = 0;
    for (;;) {
        while (i < line.size() && line[i] == ' ') ++i;
        std::string field;
        if (i < line.size() && line[i] == '"') {
            const size_t close = line.find('"', i + 1);
            field = line.substr(i + 1, close == std::string::npos ? std::string::npos : close - i - 1);
            i = close == std::string::npos ? line.size() : close + 1;
            const size_t comma = line.find(',', i);
            i = comma == std::string::npos ? line.size() : comma;
        } else {
            const size_t comma = line.find(',', i);
            field = line.substr(i, comma == std::string::npos ? std::string::npos : comma - i);
            i = comma == std::string::npos ? line.size() : comma;
        }
        fields.push_back(field);
        if (i >= line.size()) break;
        ++i;  // the comma
    }
    return fields;
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        std::string line = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return lines;
}

}  // namespace

int TecoParameterRegister(int group, int parameter) {
    if (group < 0 || group >= static_cast<int>(std::size(kGroups))) return kNotWritten;
    const GroupBase& g = kGroups[group];
    if (g.base == kNotWritten) return kNotWritten;
    for (const auto& e : g.exceptions)
        if (parameter >= e.first && parameter <= e.last) return e.base + parameter;
    return g.base + parameter;
}

TecoParameterList ReadTecoParameterText(const std::string& text) {
    TecoParameterList list;
    bool inSection = false;
    for (const std::string& line : Lines(text)) {
        if (!inSection) {
            inSection = line.rfind(kTecoParameterSection, 0) == 0;
            continue;
        }
        for (const std::string& f : SplitFields(line)) {
            const size_t semi = f.find(';');
            // The form: GG-NN value ;comment, the ";" at character 8 or later.
            if (f.size() < 8 || semi == std::string::npos || semi < 7 || f[2] != '-') continue;
            if (!IsDigit(f[0]) || !IsDigit(f[1]) || !IsDigit(f[3]) || !IsDigit(f[4])) continue;
            const int reg = TecoParameterRegister((f[0] - '0') * 10 + (f[1] - '0'), (f[3] - '0') * 10 + (f[4] - '0'));
            if (reg == kNotWritten) continue;
            uint32_t value = 0;
            for (size_t k = 6; k < semi; ++k) {
                if (!IsDigit(f[k])) continue;
                value = value * 10 + static_cast<uint32_t>(f[k] - '0');
                if (value > 0xFFFF) {
                    list.error = 6;
                    list.errorText = "Overflow";
                    return list;
                }
            }
            list.writes.push_back({reg, static_cast<uint16_t>(value)});
        }
    }
    return list;
}

}  // namespace qv
