#include "app/config/proper_case.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

TEST(ProperCase, WordsExceptionsAndSeparators) {
    const std::pair<std::string, std::string> cases[] = {
        {"JOHN SMITH", "John Smith"},
        {"MCDONALD", "McDonald"},
        {"D'ANGELO", "D'Angelo"},
        {"HENRY III", "Henry III"},
        {"HENRY II", "Henry II"},
        {"ACME DBA WIDGETS", "Acme DBA Widgets"},
        {"POB 12", "POB 12"},
        {"RALEIGH NC", "Raleigh NC"},
        {"NCR", "Ncr"},                    // a state code only as a whole word
        {"AR 15", "AR 15"},
        {"SMITH-JONES", "Smith-Jones"},
        {"O'BRIEN", "O'brien"},            // the apostrophe is no separator
        {"1/4 END MILL", "1/4 End Mill"},
        {"(BALL) NOSE", "(Ball) Nose"},
        {"end mill", "end mill"},          // letters are never raised
        {"  DRILL  ", "Drill"},
        {"", ""},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(ProperCase(in), out) << "input «" << in << "»";
}

}  // namespace
}  // namespace qv
