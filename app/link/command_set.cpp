#include "app/link/command_set.h"

#include <cstring>


namespace qv {

namespace {

char UpperAscii(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

}  // namespace

const std::vector<CommandEntry>& ControllerCommands() {
    using L = CommandLink;
    static const std::vector<CommandEntry> table = {
        {"Q", L::Both, "Q", false, "", true},
        {"q", L::Both, "q", false, "", true},
        {"?", L::Both, "drain", true, "firmware (QB710) or driver version text; cards read it as a line"},
        {"%", L::QB710, "%", true, "contour buffer capacity"},
        {"~", L::QB710, "~", true, ""},
        {"I1", L::QB710, "I", false, ""},
        {";", L::QB710, ";", true, ""},
        {"f", L::Both, "F", false, ""},
        {"G", L::QB710, "G", false, ""},
        {"J0", L::QB710, "J", false, ""},
        {"j0", L::QB710, "J", false, ""},
        {"j", L::Both, "J", false, ""},
        {"v", L::Both, "V", false, ""},
        {"n", L::Card, "none", false, ""},
        {"m", L::Both, "M", false, "cards: field 2 = move result"},
        {"p", L::Both, "P", false, ""},
        {"a", L::Both, "A", false, "cards: field 2 = move result"},
        {"(30", L::QB710, "(", true, ""},
        {")", L::QB710, ")", true, ""},
        {"E", L::Both, "E", true, "counters X, Z, Y, A"},
        {"e1", L::QB710, "E", true, "counters X, Z, Y, A"},
        {"e", L::Both, "E", true, "counters X, Z, Y, A"},
        {"L", L::Both, "L", false, ""},
        {"l", L::Both, "L", false, ""},
        {"S", L::QB710, "S", true, "status word: limit switches"},
        {"s", L::Both, "s", true, "input bits"},
        {"/", L::QB710, "/", true, "closed limit switch"},
        {"[", L::QB710, "[", true, "safety shield"},
        {"$", L::QB710, "$", true, "pendant key or input"},
        {">", L::QB710, ">", true, "register value"},
        {"c", L::Both, "C", false, ""},
        {"d", L::Both, "D", false, ""},
        {"b", L::Both, "B", false, ""},
        {"{", L::QB710, "{", false, "", true},
        {"}", L::QB710, "}", false, ""},
        {"X1", L::Both, "X", true, ""},
        {"k", L::Card, "line", false, "field 2 > 0 = card present"},
        {"z", L::Card, "line", false, ""},
        {"u", L::Card, "line", false, ""},
        {"w", L::Card, "line", false, ""},
        {"o", L::Card, "none", false, ""},
        {"g", L::Card, "none", false, ""},
    };
    return table;
}

const CommandEntry* FindCommand(const std::string& command) {
    const CommandEntry* best = nullptr;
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

bool StopsTheMachine(const std::string& command) {
    const CommandEntry* entry = FindCommand(command);
    return entry != nullptr && entry->stopsMachine && command == entry->command;
}

bool IsBoardCommandText(const std::string& command) {
    if (command.empty()) return false;
    const char letter = UpperAscii(command[0]);
    bool known = false;
    for (const auto& entry : ControllerCommands())
        if (entry.link != CommandLink::Card && UpperAscii(entry.command[0]) == letter) known = true;
    if (!known) return false;
    // Fields: an optional "-" and at least one digit each.
    bool digit = false;
    for (size_t i = 1; i <= command.size(); ++i) {
        const char c = i < command.size() ? command[i] : ',';
        if (c >= '0' && c <= '9') {
            digit = true;
        } else if (c == '-' && (i == 1 || command[i - 1] == ',')) {
            continue;
        } else if (c == ',' && (digit || command.size() == 1)) {
            digit = false;
        } else {
            return false;
        }
    }
    return true;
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

std::string ReplyLetter(const std::string& command) {
    const CommandEntry* entry = FindCommand(command);
    if (!entry) return command.substr(0, 1);
    for (const char* kind : {"line", "none", "drain"})
        if (std::strcmp(entry->reply, kind) == 0) return std::string();
    return entry->reply;
}

bool UsbCommandHasReply(const std::string& command) {
    if (command.empty()) return true;
    const char letter = UpperAscii(command[0]);
    for (const auto& entry : ControllerCommands())
        if (entry.link != CommandLink::Card && UpperAscii(entry.command[0]) == letter) return entry.usbReport;
    return true;
}

}  // namespace qv
