#pragma once
// What the board may still be sent once a stop has come: nothing that moves
// (an "M" of any size) and nothing that switches an output on ("Cn,0" on the
// QB710, whose outputs take the inverted level).
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qv::test {

inline void ExpectNoMoveAndNothingSwitchedOn(const std::vector<std::string>& commands, size_t from) {
    for (size_t i = from; i < commands.size(); ++i) {
        const std::string& c = commands[i];
        EXPECT_FALSE(!c.empty() && c[0] == 'M') << "moved: " << c;
        EXPECT_FALSE(c.size() > 2 && c[0] == 'C' && c.substr(c.size() - 2) == ",0") << "switched on: " << c;
    }
}

}  // namespace qv::test
