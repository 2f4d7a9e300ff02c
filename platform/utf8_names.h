#pragma once
// File names outside ASCII come from the file system in UTF-8, not in
// Windows-1252 as the program's text does: a name is read, shown and cut by
// whole characters of the one encoding its bytes hold.
#include <cstddef>
#include <string_view>

namespace qv {

// The bytes hold non-ASCII characters and read whole as UTF-8.
bool IsUtf8Text(std::string_view s);

// How many of the first `bytes` bytes of `s` hold whole characters: UTF-8
// characters where `s` reads as UTF-8, else one byte each (Windows-1252).
size_t WholeCharactersWithin(std::string_view s, size_t bytes);

}  // namespace qv
