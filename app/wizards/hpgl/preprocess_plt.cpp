#include "app/wizards/hpgl/preprocess_plt.h"

#include "app/config/work_files.h"
#include <algorithm>
#include <charconv>
#include <cmath>
#include <vector>

#include "app/config/state.h"
#include "app/config/work_files.h"
#include "app/screen.h"
#include "app/vb/vb.h"
#include "platform/atomic_write.h"
#include "platform/paths.h"
#include "platform/text_file.h"
#include "platform/vb_errors.h"

namespace qv {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsRecordEnd(char c) { return c == ',' || c == '\r' || c == '\n'; }

struct PltRecord {
    std::string text;
    std::string cutBlanks;  // the blanks cut from its end
    bool endsAtComma = false;
};

// VB's Input # of one text: leading blanks skipped; a quoted text runs to
// its closing quote; otherwise the record ends at a comma or a line end.
// Inside a label's text none of this but the end applies: the text passes
// whole, its quotes and blanks with it. False when the record is longer
// than a plot file has.
bool ReadRecord(const std::string& bytes, size_t& pos, bool inLabel, PltRecord& record) {
    record = {};
    if (!inLabel)
        while (pos < bytes.size() && IsBlank(bytes[pos])) ++pos;
    size_t end = pos;
    if (!inLabel && pos < bytes.size() && bytes[pos] == '"') {
        const size_t close = bytes.find('"', pos + 1);
        end = close == std::string::npos ? bytes.size() : close;
        record.text = bytes.substr(pos + 1, end - pos - 1);
        end = close == std::string::npos ? bytes.size() : close + 1;
        // What follows the quote up to the comma or line end is dropped.
        while (end < bytes.size() && !IsRecordEnd(bytes[end])) ++end;
    } else {
        while (end < bytes.size() && !IsRecordEnd(bytes[end])) ++end;
        record.text = bytes.substr(pos, end - pos);
        if (!inLabel) {
            size_t kept = record.text.size();
            while (kept > 0 && IsBlank(record.text[kept - 1])) --kept;
            record.cutBlanks = record.text.substr(kept);
            record.text.erase(kept);
        }
    }
    if (end - pos > kLongestPltRecord) return false;
    pos = end;
    record.endsAtComma = pos < bytes.size() && bytes[pos] == ',';
    if (pos < bytes.size()) {
        if (bytes[pos] == '\r' && pos + 1 < bytes.size() && bytes[pos + 1] == '\n') ++pos;
        ++pos;
    }
    return true;
}

void ReplaceAll(std::string& s, const std::string& from, const std::string& to) {
    for (size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
        s.replace(at, from.size(), to);
}

// The tool whose diameter is nearest `value` (ties to the lower number, an
// exact match ends the search); 0 when no tool has a diameter.
int NearestTool(double value) {
    float best = 999;
    int tool = 0;
    for (int t = 1; t <= 9 && best != 0; ++t) {
        const float d = gParams.ToolDiameter[t];
        if (d <= 0) continue;
        const float distance = std::fabs(static_cast<float>(d - value));
        if (distance < best) {
            best = distance;
            tool = t;
        }
    }
    return best < 999 ? tool : 0;
}

bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

struct Mnemonic {
    size_t at;
    std::string name;  // upper-cased
};

// The instructions of a text as the converter reads them: two letters in a
// row, in either case, begin one, and its parameters run to the next. DT's
// parameter is the character after it, whatever it is.
std::vector<Mnemonic> Mnemonics(const std::string& text) {
    std::vector<Mnemonic> out;
    for (size_t i = 0; i + 1 < text.size();) {
        if (!IsLetter(text[i]) || !IsLetter(text[i + 1])) {
            ++i;
            continue;
        }
        out.push_back({i, vb::UCase(text.substr(i, 2))});
        i += out.back().name == "DT" ? 3 : 2;
    }
    return out;
}

// Where a label's text begins (after its LB), npos when no label begins in `text`.
size_t LabelText(const std::string& text) {
    for (const Mnemonic& m : Mnemonics(text))
        if (m.name == "LB") return m.at + 2;
    return std::string::npos;
}

// The numbers of a command's text (its mnemonic up to its ";") as the
// converter reads them: signed decimals between commas, blanks and line
// ends after the mnemonic, up to the first character that is none of
// these; a sign or point alone only separates.
std::vector<float> PltNumbers(const std::string& t) {
    std::vector<float> numbers;
    size_t i = t.size() >= 2 && IsLetter(t[0]) && IsLetter(t[1]) ? 2 : 0;
    while (i < t.size()) {
        const char c = t[i];
        if (IsBlank(c) || IsRecordEnd(c) || c == '\f') {
            ++i;
            continue;
        }
        if (!(IsDigit(c) || c == '-' || c == '+' || c == '.')) break;
        const size_t start = i;
        if (c == '-' || c == '+') ++i;
        size_t digits = 0;
        while (i < t.size() && IsDigit(t[i])) ++i, ++digits;
        if (i < t.size() && t[i] == '.') {
            ++i;
            while (i < t.size() && IsDigit(t[i])) ++i, ++digits;
        }
        if (digits == 0) continue;
        double v = 0;
        const char* from = t.data() + start + (t[start] == '+' ? 1 : 0);
        std::from_chars(from, t.data() + i, v);
        // A number beyond the single range is no position.
        if (std::fabs(v) <= 3.0e38) numbers.push_back(static_cast<float>(v));
    }
    return numbers;
}

// The pen through each instruction of a command (its text up to its ";")
// that moves it or sets how it moves, as the converter takes them. A
// relative move from no known position leaves it unknown; so does an arc,
// whose end is the converter's arithmetic: a point after it goes down
// wherever the converter's pen stands.
void FollowPen(const std::string& text, PltPen& pen) {
    const std::vector<Mnemonic> mnemonics = Mnemonics(text);
    for (size_t k = 0; k < mnemonics.size(); ++k) {
        const std::string& name = mnemonics[k].name;
        const size_t at = mnemonics[k].at;
        const size_t next = k + 1 < mnemonics.size() ? mnemonics[k + 1].at : text.size();
        if (name == "IN") {
            pen.x = pen.y = 0;
            pen.relative = false;
        } else if (name == "DF") {
            pen.relative = false;
        } else if (name == "AA" || name == "AR") {
            pen.x = pen.y = -999;
        } else if (name == "DT") {
            pen.terminator = at + 2 < text.size() ? text[at + 2] : '\x03';
        } else if (name == "PU" || name == "PD" || name == "PA" || name == "PR") {
            const std::string move = text.substr(at, next - at);
            if (name == "PA") pen.relative = false;
            if (name == "PR") pen.relative = true;
            if (!pen.relative) {
                ReadPltXY(move, pen.x, pen.y);
            } else if (pen.x > -999 && pen.y > -999) {
                const std::vector<float> numbers = PltNumbers(move);
                for (size_t i = 0; i + 1 < numbers.size(); i += 2) {
                    pen.x += numbers[i];
                    pen.y += numbers[i + 1];
                }
            }
        }
    }
}

void Rewrite(std::string& command, PltPen& pen) {
    const size_t tc = command.find("TC");
    if (tc != std::string::npos) {
        const size_t semi = command.find(';', tc);
        if (semi != std::string::npos) {
            const std::string tcText = command.substr(tc, semi - tc);
            const double value = vb::TextToNumber(tcText) / 1000;
            const int tool = value > 0 ? NearestTool(value) : 0;
            if (tool > 0) ReplaceAll(command, tcText, "SP " + std::to_string(tool));
        }
    }
    // A pen move begun in an earlier record ends here.
    const std::string whole = pen.carried.empty() ? command : pen.carried + " " + command;
    pen.carried.clear();
    FollowPen(whole.substr(0, whole.find(';')), pen);
    const size_t pp = command.find("PP");
    if (pp != std::string::npos && command.find(';', pp) != std::string::npos) {
        // In relative mode a pair would be a move: the pen goes down where
        // it stands.
        std::string replacement = "PD";
        if (!pen.relative && pen.x > -999 && pen.y > -999)
            replacement += " " + vb::PlainNumber(pen.x) + " " + vb::PlainNumber(pen.y) + ";";
        replacement += "PU;";
        ReplaceAll(command, "PP;", replacement);
    }
}

}  // namespace

void ReadPltXY(const std::string& Text, float& PenX, float& PenY) {
    const std::vector<float> numbers = PltNumbers(Text);
    if (numbers.size() >= 2) {
        const size_t last = numbers.size() / 2 * 2;
        PenX = numbers[last - 2];
        PenY = numbers[last - 1];
    }
}

std::string ProcessPltRecord(const std::string& Record, PltPen& pen) {
    std::string rest = Record, out;
    while (!rest.empty()) {
        if (pen.inLabel) {
            // A label's text is no instruction: it passes as it is, up to
            // and with its terminator (it may run on over records).
            const size_t end = rest.find(pen.terminator);
            out += rest.substr(0, end == std::string::npos ? end : end + 1);
            if (end == std::string::npos) break;
            rest.erase(0, end + 1);
            pen.inLabel = false;
            continue;
        }
        const size_t semi = rest.find(';');
        const size_t label = LabelText(rest.substr(0, semi));
        if (label != std::string::npos) {
            // The instructions before the label, up to its LB.
            std::string head = vb::Trim(rest.substr(0, label));
            Rewrite(head, pen);
            out += head;
            rest.erase(0, label);
            pen.inLabel = true;
            continue;
        }
        if (semi == std::string::npos) {
            out += rest;
            // An unfinished instruction goes on in the next record.
            if (!pen.carried.empty() || !Mnemonics(rest).empty())
                pen.carried += (pen.carried.empty() ? "" : " ") + rest;
            if (pen.carried.size() > kLongestPltRecord) pen.carried.clear();
            break;
        }
        std::string command = vb::Trim(rest.substr(0, semi + 1));
        rest = vb::Trim(rest.substr(semi + 1));
        Rewrite(command, pen);
        out += command;
    }
    return out;
}

int16_t PreprocessPlt(const std::string& InFile, const std::string& OutFile) {
    auto report = [](int number, const std::string& description) {
        MsgBox("Error: " + std::to_string(number) + " - " + description, vbOKOnly + vbExclamation, kPreprocessTitle);
        return int16_t{0};
    };
    std::string bytes;
    FileError error;
    if (!ReadTextFile(InFile, bytes, &error)) return report(error.number, error.description);
    PltPen pen;
    std::vector<std::string> lines;
    PltRecord record;
    size_t pos = 0;
    while (pos < bytes.size()) {
        std::string line;
        // A label's text keeps its commas and its blanks: the records it
        // runs over at commas go on in one line.
        for (bool first = true; first || (record.endsAtComma && pen.inLabel); first = false) {
            if (!first) line += ",";
            if (!ReadRecord(bytes, pos, pen.inLabel, record))
                return report(vb::kErrPathFileAccess, "A record longer than " + std::to_string(kLongestPltRecord) +
                                                          " characters in " + BaseName(InFile));
            line += ProcessPltRecord(record.text, pen);
            if (pen.inLabel) line += record.cutBlanks;
        }
        lines.push_back(line);
    }
    // The work file of exactly its name, never the plot being read nor any
    // other file of the operator's.
    if (!WriteWorkFile(OutFile, JoinLinesCrLf(lines), &error, InFile)) return report(error.number, error.description);
    return -1;
}

}  // namespace qv
