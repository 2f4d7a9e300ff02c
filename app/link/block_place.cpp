/*
 * Copies the program's current globals into a new shared record that later changes to those
 * globals do not reach. ReadAgain keeps its default of false.
 */
#include "app/link/block_place.h"

#include "app/config/state.h"
#include "app/display/state.h"
#include "app/interp/state.h"
#include "app/link/state.h"
#include "app/machine/state.h"
#include "platform/paths.h"

namespace qv {

std::shared_ptr<const BlockPlace> PlaceNow() {
    const LinkState& l = gLink;
    auto place = std::make_shared<BlockPlace>();
    // Takes just the DecoderPlace part of gInterp; the subroutine flag and store name are filled
    // in separately below.
    place->decoder = gInterp;
    const float offsets[4] = {l.XOffset, l.YOffset, l.ZOffset, l.AOffset};
    for (int k = 0; k < 4; ++k) place->Offset[k] = offsets[k];
    place->Units = gParams.Units;
    place->FeedLabel = gDisplay.lblFeedRateStat;
    place->Spindle = gMachine.SavedSpindleState;
    place->InSubroutineFile = gInterp.InSubroutineFile;
    place->StoreFile = StoreFileNow();
    return place;
}

std::string StoreFileNow() {
    const InterpState& s = gInterp;
    return s.StoreFilePath.empty() ? std::string() : BaseName(s.StoreFilePath);
}

}  // namespace qv
