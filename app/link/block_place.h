#pragma once
// The decoder's place once it had read a block (DecoderPlace), with what else
// a later block reads: the coordinate offsets, the units its lengths are in
// and the feed as the feed label shows it; the spindle the program had asked
// for; and the store its line numbers point into. A run keeps it with the moves it sends of that block, ahead of
// the tool; a stopped run puts back the place of the block whose move the
// tool stands on (app/interp/stopped_block.h).
#include <cstdint>
#include <memory>
#include <string>

#include "app/interp/state.h"

namespace qv {

struct BlockPlace {
    DecoderPlace decoder;
    float Offset[4] = {};     // XOffset .. AOffset
    std::string Units;        // gParams.Units
    std::string FeedLabel;    // gDisplay.lblFeedRateStat
    // The spindle the program had asked for by then (SavedSpindleState: 0
    // off, 1 forward, 2 reverse): what Continue brings back from here, not
    // what a stop or a pause left running.
    int16_t Spindle = 0;
    // The decoder stands before the block it was read for, which the run
    // reads again: a tool change stopped before it was made.
    bool ReadAgain = false;
    // The store the block was read from: a subroutine file or not, and its
    // bare name when it was not the run's own program ("" when it was).
    int16_t InSubroutineFile = 0;
    std::string StoreFile;
};

// The place as the decoder stands now.
std::shared_ptr<const BlockPlace> PlaceNow();

// The bare name of the file the store holds when that is not the run's own
// program (a subroutine file or a chained program), "" when it is.
std::string StoreFileNow();

}  // namespace qv
