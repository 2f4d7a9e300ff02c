#include "app/interp/parameter_words.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "app/config/error_handler.h"
#include "app/config/state.h"
#include "app/display/state.h"
#include "app/interp/state.h"
#include "app/program/block_text.h"
#include "app/vb/vb.h"
#include "platform/clock.h"

namespace qv {

namespace {

struct WordError {
    int error;
};

// The block and where its letters stand, found in one pass.
struct IndexedBlock {
    const std::string& text;
    BlockLetters letters;
};

// The number of a word read by position: from after the letter to the next
// letter. Returns false when the block has no such word.
bool PositionalWord(const IndexedBlock& block, char letter, double& number) {
    int16_t p = block.letters.Find(letter);
    gInterp.ParsePos = p;  // where a letter search leaves the shared position
    int16_t e = NextLetterPos(p, block.text);
    if (p < 1 || e <= p) return false;
    // A number beyond any range is an overflow, never a word of 0.
    const vb::Checked<double> value = vb::ValDouble(std::string_view(block.text).substr(p, e - p));
    if (!value.ok()) throw WordError{value.error};
    number = value.value;
    return true;
}

// Stores into a single-precision word; a value beyond its range is error 6.
void Store(float& target, double value) {
    vb::Checked<float> v = vb::CSng(value);
    if (!v.ok()) throw WordError{v.error};
    target = v.value;
}

void ReadAxis(const IndexedBlock& block, char letter, float& param, int16_t& given, float last, int k,
              bool approach) {
    double number = 0;
    if (!PositionalWord(block, letter, number)) {
        given = 0;
        return;
    }
    double sign = number > 0 ? 1 : (number < 0 ? -1 : 0);
    Store(param, approach ? number + 0.05 * sign + last : number + k * static_cast<double>(last));
    given = -1;
}

void ReadWords() {
    InterpState& s = gInterp;
    const std::string text = s.CurrentBlock;
    const IndexedBlock block{text, LettersOf(text)};
    // D and F are read from the upper-cased block.
    const bool upper = std::none_of(text.begin(), text.end(), [](char c) { return c != vb::UCaseChar(c); });
    const std::string upperText = upper ? std::string() : vb::UCase(text);
    const IndexedBlock upperBlock{upper ? text : upperText, upper ? block.letters : BlockLetters(upperText)};

    s.LastXParam = s.XParam;
    s.LastYParam = s.YParam;
    s.LastZParam = s.ZParam;
    s.LastAParam = s.AParam;
    s.NoLastMove = 0;

    struct {
        char letter;
        float& value;
        int16_t& given;
    } centreWords[] = {{'I', s.IParam, s.IParamGiven}, {'J', s.JParam, s.JParamGiven}, {'K', s.KParam, s.KParamGiven},
                       {'Q', s.QParam, s.QParamGiven}, {'R', s.RParam, s.RParamGiven}};
    for (auto& word : centreWords) {
        double number = 0;
        if (PositionalWord(block, word.letter, number)) {
            Store(word.value, number);
            word.given = -1;
        } else {
            word.given = 0;
        }
    }

    s.ParsePos = upperBlock.letters.Find('D');
    GetParameterAt(upperBlock.text, s.ParsePos, "D", s.DParamGiven, s.DParam);

    float feed = 0;
    s.ParsePos = upperBlock.letters.Find('F');
    GetParameterAt(upperBlock.text, s.ParsePos, "F", s.FParamGiven, feed);
    if (s.FParamGiven) {
        // Shown as the single it is (7 significant digits): F5000.7 reads
        // "5000.7", not the float's binary expansion.
        gDisplay.lblFeedRateStat = vb::PlainNumber(static_cast<float>(vb::Round(feed, 4)));
        Store(s.FeedRate, vb::UCase(gParams.Units) == "M" ? feed / 1524.0f : feed / 600.0f);
    }

    // Under G92 the axis words set the position itself, never a distance.
    const int k = s.GCode == 92 ? 0 : s.IncrementalMode;

    if (gParams.StepsPerDegRPM != 0 && gParams.Axis4Type == 1) {
        double number = 0;
        if (PositionalWord(block, 'V', number))
            Store(s.VRate, std::fabs(number * gParams.StepsPerDegRPM * 6));
        ReadAxis(block, 'A', s.AParam, s.AParamGiven, s.LastAParam, k, false);
    }

    PumpEvents();

    ReadAxis(block, 'X', s.XParam, s.XParamGiven, s.LastXParam, k, s.GCode == 77);
    ReadAxis(block, 'Y', s.YParam, s.YParamGiven, s.LastYParam, k, s.GCode == 78);

    double z = 0;
    if (PositionalWord(block, 'Z', z)) {
        const bool depthOnly = s.GCode == 79 || s.GCode == 83 || s.GCode == 87;
        Store(s.ZParam, depthOnly ? std::fabs(z) : z + k * static_cast<double>(s.LastZParam));
        s.ZParamGiven = -1;
    } else {
        s.ZParamGiven = 0;
    }
}

}  // namespace

bool WrittenWordValue(char letter, float& value) {
    const std::string text = gInterp.CurrentBlock;
    const IndexedBlock block{text, LettersOf(text)};
    try {
        double number = 0;
        if (!PositionalWord(block, letter, number)) return false;
        Store(value, number);
        return true;
    } catch (const WordError&) {
        return false;
    }
}

bool ReadVars() {
    try {
        ReadWords();
        return true;
    } catch (const WordError& e) {
        ErrorHandler(static_cast<int16_t>(e.error), "ReadVars ( )", vb::ErrorDescription(e.error));
        return false;
    }
}

}  // namespace qv
