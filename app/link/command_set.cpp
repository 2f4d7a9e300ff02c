#include "app/link/command_set.h"

#include <cstring>

#include "app/vb/vb.h"

namespace qv {

const std::vector<CommandSpec>& ControllerCommands() {
    using L = CommandLink;
    static const std::vector<CommandSpec> table = {
        {"Q", L::Both, "Q", ""},
        {"q", L::Both, "q", ""},
        {"?", L::Both, "drain", "firmware (QB710) or driver version text; cards read it as a line"},
        {"%", L::QB710, "%", "contour buffer capacity"},
        {"~", L::QB710, "~", ""},
        {"I1", L::QB710, "I", ""},
        {";", L::QB710, ";", ""},
        {"f", L::Both, "F", ""},
        {"G", L::QB710, "G", ""},
        {"J0", L::QB710, "J", ""},
        {"j0", L::QB710, "J", ""},
        {"j", L::Both, "J", ""},
        {"v", L::Both, "V", ""},
        {"n", L::Card, "none", ""},
        {"m", L::Both, "M", "cards: field 2 = move result"},
        {"p", L::Both, "P", ""},
        {"a", L::Both, "A", "cards: field 2 = move result"},
        {"(30", L::QB710, "(", ""},
        {")", L::QB710, ")", ""},
        {"E", L::Both, "E", "counters X, Z, Y, A"},
        {"e1", L::QB710, "E", "counters X, Z, Y, A"},
        {"e", L::Both, "E", "counters X, Z, Y, A"},
        {"L", L::Both, "L", ""},
        {"l", L::Both, "L", ""},
        {"S", L::QB710, "S", "status word: limit switches"},
        {"s", L::Both, "s", "input bits"},
        {"/", L::QB710, "/", "closed limit switch"},
        {"[", L::QB710, "[", "safety shield"},
        {"$", L::QB710, "$", "pendant key or input"},
        {">", L::QB710, ">", "register value"},
        {"c", L::Both, "C", ""},
        {"d", L::Both, "D", ""},
        {"b", L::Both, "B", ""},
        {"{", L::QB710, "{", ""},
        {"}", L::QB710, "}", ""},
        {"X1", L::Both, "X", ""},
        {"k", L::Card, "line", "field 2 > 0 = card present"},
        {"z", L::Card, "line", ""},
        {"u", L::Card, "line", ""},
        {"w", L::Card, "line", ""},
        {"o", L::Card, "none", ""},
        {"g", L::Card, "none", ""},
    };
    return table;
}

const CommandSpec* FindCommandSpec(const std::string& command) {
    const CommandSpec* best = nullptr;
    size_t bestLen = 0;
    for (const auto& entry : ControllerCommands()) {
        size_t n = std::strlen(entry.command);
        if (n > bestLen && command.compare(0, n, entry.command) == 0) {
            best = &entry;
            bestLen = n;
        }
    }
    return best;
}

std::string BuildCommand(const std::string& letter, std::initializer_list<int32_t> values) {
    std::string out = letter;
    bool first = true;
    for (int32_t v : values) {
        if (!first) out += ',';
        out += std::to_string(v);
        first = false;
    }
    return out;
}

std::string MoveCommand(int32_t x, int32_t y, int32_t z, int32_t a) { return BuildCommand("m", {x, z, y, a}); }

std::string LoadCountersCommand(int32_t x, int32_t y, int32_t z, int32_t a) {
    return BuildCommand("L", {x, z, y, a});
}

bool UsbCommandHasReply(const std::string& command) {
    if (command.empty()) return true;
    char c = vb::UCase(command.substr(0, 1))[0];
    return c == 0 || std::strchr("MFV{}QJIGDBLCPA", c) == nullptr;
}

}  // namespace qv
