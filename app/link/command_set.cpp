/*
 * Turns command text into decisions by looking it up in one constant table. LookUpCommand scans
 * that table once and keeps two matches, the text as written and the text as the QB710 reads it in
 * either case. The rules on stopping, moving, sending while the program ends and awaiting a reply
 * then read the effect or reply from one of those matches. The builders go the other way, from
 * numbers to text in motor order. Nothing here sends anything, and the table is the only state the
 * functions share.
 */
#include "app/link/command_set.h"

#include <cstring>


namespace qv {

namespace {

char UpperAscii(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// Whether `command` begins with the `n` bytes of `text`: as written, or, as
// the QB710 reads a command, in either case.
bool BeginsWith(const std::string& command, const char* text, size_t n, bool anyCase) {
    // Also keeps the index in the loop below within the command.
    if (command.size() < n) return false;
    if (!anyCase) return command.compare(0, n, text) == 0;
    for (size_t i = 0; i < n; ++i)
        if (UpperAscii(command[i]) != UpperAscii(text[i])) return false;
    return true;
}

// Decimal digits from `at` up to the end or a ",": their value, or -1 when
// there are none or anything else stands there.
int32_t DigitsAt(const std::string& text, size_t& at) {
    // The scan stops at the first character that is no digit and leaves `at` there, so the caller
    // has to check what follows.
    int32_t value = 0;
    const size_t from = at;
    for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at) {
        // A fifth digit is refused, which holds the value to 9999 and rules out overflow.
        if (at - from >= 4) return -1;
        value = value * 10 + (text[at] - '0');
    }
    return at == from ? -1 : value;
}

// "c" (either case on the QB710), an output number, "," and the level that
// switches it off.
bool SwitchesAnOutputOff(const std::string& command, bool qb710) {
    // The first character is skipped unchecked, so this is only for a command already matched to
    // an Output entry.
    size_t at = std::strlen("c");
    const int32_t output = DigitsAt(command, at);
    if (output < 0 || at >= command.size() || command[at] != ',') return false;
    ++at;
    const int32_t level = DigitsAt(command, at);
    // On the QB710 the off level is 1, so "c3,1" passes and "c3,0" does not; on a card it is the
    // reverse. "c3,1,0" fails because text is left over, and "c3," fails because a missing level
    // reads as -1.
    return at == command.size() && level == OutputLevel(0, qb710);
}

}  // namespace

const std::vector<CommandEntry>& ControllerCommands() {
    using L = CommandLink;
    using E = CommandEffect;
    // Built on the first call and never changed, so pointers to its entries stay good. Order
    // matters where entries differ only in case: the board's lookup keeps the first, so "s" is
    // found there as "S".
    static const std::vector<CommandEntry> table = {
        {"Q", L::Both, "Q", false, "", E::Stops},
        {"q", L::Both, "q", false, "", E::Stops},
        {"?", L::Both, "drain", true, "firmware (QB710) or driver version text; cards read it as a line", E::Asks},
        {"%", L::QB710, "%", true, "contour buffer capacity", E::Asks},
        {"~", L::QB710, "~", true, "", E::Sets},
        {"I1", L::QB710, "I", false, "", E::Sets},
        {";", L::QB710, ";", true, "", E::Sets},
        {"f", L::Both, "F", false, "", E::Sets},
        {"G", L::QB710, "G", false, "", E::Sets},
        {"J0", L::QB710, "J", false, "", E::EndsJogging},
        {"j0", L::QB710, "J", false, "", E::EndsJogging},
        {"j", L::Both, "J", false, "", E::Moves},
        {"v", L::Both, "V", false, "", E::Sets},
        {"n", L::Card, "none", false, "", E::Sets},
        {"m", L::Both, "M", false, "cards: field 2 = move result", E::Moves},
        {"p", L::Both, "P", false, "", E::Sets},
        {"a", L::Both, "A", false, "cards: field 2 = move result", E::Moves},
        {"(30", L::QB710, "(", true, "", E::Sets},
        {")", L::QB710, ")", true, "", E::Moves},
        {"E", L::Both, "E", true, "counters X, Z, Y, A", E::Asks},
        {"e1", L::QB710, "E", true, "counters X, Z, Y, A", E::Asks},
        {"e", L::Both, "E", true, "counters X, Z, Y, A", E::Asks},
        {"L", L::Both, "L", false, "", E::Sets},
        {"l", L::Both, "L", false, "", E::Sets},
        {"S", L::QB710, "S", true, "status word: limit switches", E::Asks},
        {"s", L::Both, "s", true, "input bits", E::Asks},
        {"/", L::QB710, "/", true, "closed limit switch", E::Asks},
        {"[", L::QB710, "[", true, "safety shield", E::Asks},
        {"$", L::QB710, "$", true, "pendant key or input", E::Asks},
        {">", L::QB710, ">", true, "register value", E::Asks},
        {"c", L::Both, "C", false, "", E::Output},
        {"d", L::Both, "D", false, "", E::Sets},
        {"b", L::Both, "B", false, "", E::Sets},
        {"{", L::QB710, "{", false, "", E::Stops},
        {"}", L::QB710, "}", false, "", E::ReleasesHold},
        {"X1", L::Both, "X", true, "", E::Sets},
        {"k", L::Card, "line", false, "field 2 > 0 = card present", E::Asks},
        {"z", L::Card, "line", false, "", E::Sets},
        {"u", L::Card, "line", false, "", E::Sets},
        {"w", L::Card, "line", false, "", E::Sets},
        {"o", L::Card, "none", false, "", E::Sets},
        {"g", L::Card, "none", false, "", E::Sets},
    };
    return table;
}

CommandLookup LookUpCommand(const std::string& command) {
    // For each: the entry whose text begins the command, the longest of them.
    CommandLookup found{command, nullptr, nullptr};
    size_t writtenLen = 0, onBoardLen = 0;
    for (const auto& entry : ControllerCommands()) {
        const size_t n = std::strlen(entry.command);
        // Only a longer match replaces an earlier one, so "e1" wins over "e" wherever each stands.
        // The two results can differ: "J5" has no entry as written, but on the board it matches
        // "j".
        if (n > writtenLen && BeginsWith(command, entry.command, n, false)) {
            found.written = &entry;
            writtenLen = n;
        }
        if (entry.link != CommandLink::Card && n > onBoardLen && BeginsWith(command, entry.command, n, true)) {
            found.onBoard = &entry;
            onBoardLen = n;
        }
    }
    return found;
}

// The entry belongs to the table, so it outlives the temporary lookup.
const CommandEntry* FindCommand(const std::string& command) { return LookUpCommand(command).written; }

bool StopsTheMachine(const CommandLookup& command) {
    const CommandEntry* entry = command.written;
    // The whole text must match, since the lookup only compares beginnings: "Q1" finds the entry
    // "Q" but is no stop.
    return entry != nullptr && entry->effect == CommandEffect::Stops && command.text == entry->command;
}

bool StopsTheMachine(const std::string& command) { return StopsTheMachine(LookUpCommand(command)); }

bool SetsTheMachineGoing(const CommandLookup& command, bool qb710) {
    const CommandEntry* entry = qb710 ? command.onBoard : command.written;
    return entry != nullptr && (entry->effect == CommandEffect::Moves || entry->effect == CommandEffect::ReleasesHold);
}

// The inversion holds for states 0 and 1 only.
int16_t OutputLevel(int16_t state, bool qb710) { return qb710 ? static_cast<int16_t>(1 - state) : state; }

bool DropsTheMove(const std::string& command) { return command.size() == 1 && UpperAscii(command[0]) == 'Q'; }

bool MayGoOutWhileEnding(const CommandLookup& found, bool qb710, bool boardHoldsNoMove) {
    const std::string& command = found.text;
    const CommandEntry* entry = qb710 ? found.onBoard : found.written;
    // A command without an entry is refused, and so is an empty one, which matches nothing.
    if (entry == nullptr) return false;
    // The command itself, not one that only begins like it ("Q1" is no stop).
    const bool whole = command.size() == std::strlen(entry->command) &&
                       BeginsWith(command, entry->command, command.size(), qb710);
    switch (entry->effect) {
        case CommandEffect::Asks: return true;
        case CommandEffect::Stops:
        case CommandEffect::EndsJogging: return whole;
        case CommandEffect::Output: return SwitchesAnOutputOff(command, qb710);
        case CommandEffect::ReleasesHold: return whole && boardHoldsNoMove;
        case CommandEffect::Moves:
        case CommandEffect::Sets: return false;
    }
    // Reached only by a value outside the enumerators, each of which returns above.
    return false;
}

bool MayGoOutWhileEnding(const std::string& command, bool qb710, bool boardHoldsNoMove) {
    return MayGoOutWhileEnding(LookUpCommand(command), qb710, boardHoldsNoMove);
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
        // The end of the text counts as a closing ",", so the last field is checked like the
        // others. "m10,-5" passes; "m10," and "m-" fail because a field closes without a digit. A
        // letter alone passes through the size test.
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
        // No comma stands between the letter and the first value: "m" with 10 and -5 gives
        // "m10,-5".
        if (!first) out += ',';
        out += std::to_string(v);
        first = false;
    }
    return out;
}

// The parameters come as X, Y, Z, A but go out as X, Z, Y, A: MoveCommand(10, 20, 30, 0) gives
// "m10,30,20,0". SplitMove in the contour buffer reads the fields back in that order.
std::string MoveCommand(int32_t x, int32_t y, int32_t z, int32_t a) { return BuildCommand("m", {x, z, y, a}); }

std::string LoadCountersCommand(int32_t x, int32_t y, int32_t z, int32_t a) {
    return BuildCommand("L", {x, z, y, a});
}

std::string ReplyLetter(const CommandLookup& command) {
    const CommandEntry* entry = command.written;
    // An empty command also ends here and gives an empty letter.
    if (!entry) return command.text.substr(0, 1);
    // These words name a way of reading, not a letter, and must not reach DriverGet as the
    // expected one.
    for (const char* kind : {"line", "none", "drain"})
        if (std::strcmp(entry->reply, kind) == 0) return std::string();
    return entry->reply;
}

std::string ReplyLetter(const std::string& command) { return ReplyLetter(LookUpCommand(command)); }

bool UsbCommandHasReply(const std::string& command) {
    if (command.empty()) return true;
    const char letter = UpperAscii(command[0]);
    // The first board entry with the letter decides, so entries that share a letter must carry the
    // same usbReport. Card entries are passed over: "g" takes its answer from "G".
    for (const auto& entry : ControllerCommands())
        if (entry.link != CommandLink::Card && UpperAscii(entry.command[0]) == letter) return entry.usbReport;
    return true;
}

}  // namespace qv
