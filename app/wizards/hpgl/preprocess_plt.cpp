#include "app/wizards/hpgl/preprocess_plt.h"

#include <charconv>
#include <cmath>
#include <vector>

#include "app/config/state.h"
#include "app/screen.h"
#include "app/vb/vb.h"
#include "platform/atomic_write.h"
#include "platform/paths.h"
#include "platform/text_file.h"
#include "platform/vb_errors.h"

namespace qv {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// VB's Input # of one text: leading blanks skipped; a quoted text runs to
// its closing quote; otherwise the record ends at a comma or a line end.
// False when the record is longer than a plot file has.
bool ReadRecord(const std::string& bytes, size_t& pos, std::string& record) {
    record.clear();
    while (pos < bytes.size() && (bytes[pos] == ' ' || bytes[pos] == '\t')) ++pos;
    size_t end = pos;
    if (pos < bytes.size() && bytes[pos] == '"') {
        const size_t close = bytes.find('"', pos + 1);
        end = close == std::string::npos ? bytes.size() : close;
        record = bytes.substr(pos + 1, end - pos - 1);
        end = close == std::string::npos ? bytes.size() : close + 1;
        // What follows the quote up to the comma or line end is dropped.
        while (end < bytes.size() && bytes[end] != ',' && bytes[end] != '\r' && bytes[end] != '\n') ++end;
    } else {
        while (end < bytes.size() && bytes[end] != ',' && bytes[end] != '\r' && bytes[end] != '\n') ++end;
        record = bytes.substr(pos, end - pos);
        while (!record.empty() && (record.back() == ' ' || record.back() == '\t')) record.pop_back();
    }
    if (end - pos > kLongestPltRecord) return false;
    pos = end;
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
    // A PU or PD begun in an earlier record ends here.
    const std::string whole = pen.carried.empty() ? command : pen.carried + " " + command;
    pen.carried.clear();
    const size_t pu = whole.find("PU"), pd = whole.find("PD");
    const size_t first = std::min(pu, pd);
    if (first != std::string::npos) {
        const size_t semi = whole.find(';', first);
        if (semi != std::string::npos) ReadPltXY(whole.substr(first, semi - first), pen.x, pen.y);
    }
    const size_t pp = command.find("PP");
    if (pp != std::string::npos && command.find(';', pp) != std::string::npos) {
        std::string replacement = "PD";
        if (pen.x > -999 && pen.y > -999)
            replacement += " " + vb::PlainNumber(pen.x) + " " + vb::PlainNumber(pen.y) + ";";
        replacement += "PU;";
        ReplaceAll(command, "PP;", replacement);
    }
}

}  // namespace

void ReadPltXY(const std::string& Text, float& PenX, float& PenY) {
    std::vector<float> numbers;
    const std::string t = Text + " ";
    size_t i = 0;
    while (i < t.size()) {
        const size_t start = i;
        if (t[i] == '-' || t[i] == '+') ++i;
        size_t digits = 0;
        while (i < t.size() && IsDigit(t[i])) ++i, ++digits;
        if (i < t.size() && t[i] == '.') {
            ++i;
            while (i < t.size() && IsDigit(t[i])) ++i, ++digits;
        }
        if (digits == 0) {
            i = start + 1;
            continue;
        }
        double v = 0;
        const char* from = t.data() + start + (t[start] == '+' ? 1 : 0);
        std::from_chars(from, t.data() + i, v);
        // A number beyond the single range is no position.
        if (std::fabs(v) <= 3.0e38) numbers.push_back(static_cast<float>(v));
    }
    if (numbers.size() == 1) PenX = numbers[0];
    if (numbers.size() >= 2) {
        const size_t last = numbers.size() / 2 * 2;
        PenX = numbers[last - 2];
        PenY = numbers[last - 1];
    }
}

std::string ProcessPltRecord(const std::string& Record, PltPen& pen) {
    std::string rest = Record, out;
    while (!rest.empty()) {
        const size_t semi = rest.find(';');
        if (semi == std::string::npos) {
            out += rest;
            // An unfinished PU or PD goes on in the next record.
            if (!pen.carried.empty() || rest.find("PU") != std::string::npos || rest.find("PD") != std::string::npos)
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
    std::string record;
    size_t pos = 0;
    while (pos < bytes.size()) {
        if (!ReadRecord(bytes, pos, record))
            return report(vb::kErrPathFileAccess, "A record longer than " + std::to_string(kLongestPltRecord) +
                                                      " characters in " + BaseName(InFile));
        lines.push_back(ProcessPltRecord(record, pen));
    }
    if (!AtomicWriteLines(OutFile, lines, &error)) return report(error.number, error.description);
    return -1;
}

}  // namespace qv
