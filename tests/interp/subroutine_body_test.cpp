// Which lines a subroutine of the program may run, read from its flow: the
// answer that decides which open calls a run from a line keeps.
#include "app/interp/subroutine_body.h"

#include <optional>
#include <string>
#include <vector>

#include "app/interp/state.h"
#include "tests/interp/interp_fixture.h"

namespace qv::test {
namespace {

// Each test writes a program straight into the interpreter's store and queries it there. Nothing
// is run, so the answers come from the text of the lines alone.
class SubroutineBody : public InterpTest {
protected:
    void Store(const std::vector<std::string>& lines) {
        // Ten entries more than the program has lines; ProgLinesBound below repeats this size, so
        // the two must change together.
        gInterp.ProgLines = ProgramLines(static_cast<int32_t>(lines.size()) + 10);
        // The store counts lines from 1 and the vector from 0, hence the shift; the line numbers
        // in the cases are store numbers.
        for (size_t i = 0; i < lines.size(); ++i) gInterp.ProgLines.Set(static_cast<int32_t>(i + 1), lines[i]);
        gInterp.ProgLineCount = static_cast<int32_t>(lines.size());
        gInterp.ProgLinesBound = gInterp.ProgLineCount + 10;
    }
};

TEST_F(SubroutineBody, HoldsTheLinesItsFlowReaches) {
    const struct {
        const char* why;
        std::vector<std::string> program;  // line 1 calls #A
        int32_t line;
        std::optional<bool> holds;
    } cases[] = {
        {"a second exit a branch leads to, after the first M17",
         {"G25 #A", "M02", "#A", "G01 X1", "G26 [(N)>0] #AA", "M17", "#AA", "G01 Y1", "M17"}, 8, true},
        {"the label line itself", {"G25 #A", "M02", "#A", "G01 X1", "M17"}, 3, true},
        {"after its only M17, reached by nothing", {"G25 #A", "M02", "#A", "G01 X1", "M17", "G01 X2", "M17"}, 6,
         false},
        {"skipped by a jump", {"G25 #A", "M02", "#A", "G27 #B", "G01 X1", "#B", "G01 X2", "M17"}, 5, false},
        {"the jump's label onwards", {"G25 #A", "M02", "#A", "G27 #B", "G01 X1", "#B", "G01 X2", "M17"}, 7, true},
        {"before its label, reached by a jump back",
         {"G25 #A", "M02", "#L", "G01 X1", "M17", "#A", "G27 #L"}, 4, true},
        {"the caller's own line", {"G25 #A", "M02", "#L", "G01 X1", "M17", "#A", "G27 #L"}, 1, false},
        {"after a call it makes, which comes back",
         {"G25 #A", "M02", "#A", "G25 #C", "G01 X1", "M17", "#C", "G01 Y1", "M17"}, 5, true},
        {"inside the subroutine it calls, which is that call's",
         {"G25 #A", "M02", "#A", "G25 #C", "G01 X1", "M17", "#C", "G01 Y1", "M17"}, 8, false},
        {"a loop back to its label ends", {"G25 #A", "M02", "#A", "G01 X1", "G26 [1] #A", "G01 X2"}, 6, true},
        {"after an M02", {"G25 #A", "#A", "M02", "G01 X1", "M17"}, 4, false},
        {"after a chain", {"G25 #A", "#A", "G95 #NEXT", "G01 X1", "M17"}, 4, false},
        {"an M17 in a comment does not leave",
         {"G25 #A", "M02", "#A", "G01 X1 / M17 here", "G01 X2", "M17"}, 5, true},
        {"no label of that name", {"G25 #B", "M02", "#A", "G01 X1", "M17"}, 4, std::nullopt},
        {"no call on the line", {"G01 X1", "M02", "#A", "G01 X1", "M17"}, 4, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        Store(c.program);
        // The 1 is the line of the call, c.line the line asked about.
        EXPECT_EQ(CalledSubroutineHolds(1, c.line), c.holds);
    }
}

}  // namespace
}  // namespace qv::test
