#pragma once
// The torch picture in the Z ruler of a plasma table.
#include <string>

namespace qv {

// The picture file of a torch state: "torchon.gif" or "torchoff.gif".
const char* TorchPictureFile(bool torchOn);

// Shows the picture of the torch state in the ruler, loading it from the
// program folder only when the state shown changes (FilePathBuf names it
// then). Returns 0, or the VB error of a picture that could not be loaded;
// the ruler then shows none.
int ShowTorchPicture(bool torchOn);

}  // namespace qv
