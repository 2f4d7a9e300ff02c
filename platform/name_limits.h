#pragma once
// The system's limits on names: a name in a folder of at most its file
// system's NAME_MAX bytes (255 as a rule), a path of fewer than PATH_MAX
// bytes (4096). A name the program makes from another (a side copy, a run
// log, a temporary, a drawing's pair, a default extension) is made to fit
// here, so that it fits wherever the name it is made from fits: bytes are
// counted, not characters, and a name is shortened only between whole
// characters (utf8_names.h), never into another or an invalid one.
#include <cstddef>
#include <string>
#include <string_view>

#include "platform/text_file.h"

namespace qv {

// The longest name a file of `folder` ("" the current folder) may have.
size_t NameMaxIn(const std::string& folder);
// The longest name a file of `folder` may have for its path to fit as well.
size_t NameRoomIn(const std::string& folder);

// Whether `path` can name a file: its last name fits its folder, every other
// name fits NAME_MAX and the path fits PATH_MAX. False and the error 75 ("...:
// the name is too long") when not.
bool NameFits(const std::string& path, FileError* error = nullptr);

// `stem` followed by `tail`, in at most `room` bytes: the stem shortened at
// its end, by whole characters, as little as needed. "" when not even its
// first character fits.
std::string FittedName(std::string_view stem, std::string_view tail, size_t room);

// `path` with `extension` (".cnc") added to its name, the name shortened
// for it where `path` fits and the name with it would not.
std::string WithExtension(const std::string& path, std::string_view extension);

}  // namespace qv
