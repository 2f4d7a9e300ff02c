#include "app/interp/subroutine_body.h"

#include <string>
#include <string_view>
#include <vector>

#include "app/interp/state.h"
#include "app/program/block_text.h"
#include "app/vb/vb.h"

namespace qv {

namespace {

// The store's label lines, read once: a label is found as the run finds it,
// at the first line that begins with it, case ignored.
class Labels {
public:
    Labels() {
        const InterpState& s = gInterp;
        for (int32_t i = 1; i <= s.ProgLineCount; ++i) {
            const std::string_view line = s.ProgLines[i];
            if (!line.empty() && line[0] == '#') lines_.push_back({i, vb::UCase(std::string(line))});
        }
    }
    // The line of `label` ("#" and its name, upper case), 0 when none.
    int32_t LineOf(const std::string& label) const {
        if (label.size() < 2) return 0;
        for (const Line& line : lines_)
            if (line.text.compare(0, label.size(), label) == 0) return line.number;
        return 0;
    }

private:
    struct Line {
        int32_t number;
        std::string text;
    };
    std::vector<Line> lines_;
};

enum class Flow { Next, Branch, Jump, Leave };

struct Step {
    Flow flow = Flow::Next;
    std::string label;  // of a branch or jump
};

// The code number after the letter at 1-based `p`, as the decoder reads it.
int CodeAt(const std::string& block, int16_t p) {
    return vb::CInt(vb::Val(std::string_view(block).substr(static_cast<size_t>(p), 2))).value;
}

// "#" and the text after the block's "#" up to the next blank.
std::string LabelIn(const std::string& block, const BlockLetters& letters) {
    const int16_t hash = letters.Find('#');
    if (hash == 0) return std::string();
    const size_t from = static_cast<size_t>(hash);
    const size_t blank = block.find(' ', from);
    return "#" + block.substr(from, blank == std::string::npos ? std::string::npos : blank - from);
}

// Where the flow goes from a line: the decoder reads a block's M code
// alone when it has one, else its first G code; a comment after "/" is no
// part of the block.
Step StepOf(std::string_view line) {
    std::string block(line.substr(0, line.find('/')));
    block = vb::Trim(vb::UCase(block));
    if (block.empty() || block[0] == '#') return {};
    const BlockLetters letters(block);
    if (const int16_t m = letters.Find('M')) {
        const int code = CodeAt(block, m);
        return {code == 17 || code == 2 || code == 99 ? Flow::Leave : Flow::Next, {}};
    }
    const int16_t g = letters.Find('G');
    if (g == 0) return {};
    switch (CodeAt(block, g)) {
        case 26: return {Flow::Branch, LabelIn(block, letters)};
        case 27: return {Flow::Jump, LabelIn(block, letters)};
        case 95: return {Flow::Leave, {}};
        default: return {};
    }
}

}  // namespace

std::optional<bool> CalledSubroutineHolds(int32_t callLine, int32_t line) {
    const InterpState& s = gInterp;
    if (callLine < 1 || callLine > s.ProgLineCount) return std::nullopt;
    const std::string call = vb::UCase(std::string(s.ProgLines[callLine]));
    const vb::Checked<int16_t> g = LetterNumber("G", call);
    const size_t hash = call.find('#');
    if (!g.ok() || g.value != 25 || hash == std::string::npos) return std::nullopt;
    const size_t blank = call.find(' ', hash);
    const std::string name = call.substr(hash, blank == std::string::npos ? std::string::npos : blank - hash);
    const Labels labels;
    const int32_t label = labels.LineOf(name);
    if (label == 0) return std::nullopt;

    // Each line once: a loop inside the subroutine comes back to lines seen.
    std::vector<bool> seen(static_cast<size_t>(s.ProgLineCount) + 1, false);
    std::vector<int32_t> starts{label};
    while (!starts.empty()) {
        int32_t i = starts.back();
        starts.pop_back();
        while (i >= 1 && i <= s.ProgLineCount && !seen[static_cast<size_t>(i)]) {
            seen[static_cast<size_t>(i)] = true;
            if (i == line) return true;
            const Step step = StepOf(s.ProgLines[i]);
            if (step.flow == Flow::Leave) break;
            if (step.flow == Flow::Branch || step.flow == Flow::Jump) {
                // A label that is not there stops the run at the branch.
                if (const int32_t to = labels.LineOf(step.label)) starts.push_back(to);
                if (step.flow == Flow::Jump) break;
            }
            ++i;
        }
    }
    return false;
}

}  // namespace qv
