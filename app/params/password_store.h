#pragma once
// The settings password that locks the machine-parameter dialog. code.dat in
// the program folder holds only a salted Argon2id hash of the password in
// upper case (one line, mode 0600), never the password; code.old is the same
// file parked while the lock is switched off. Typed text stays in memory and
// is wiped once it has been compared or hashed.
#include <optional>
#include <string>

#include "platform/text_file.h"

namespace qv {

// The two boxes that set the password take this many characters, the box of
// the access window one more.
inline constexpr int kPasswordBoxLength = 10;
inline constexpr int kAccessBoxLength = 11;

std::string CodeDatPath();
std::string CodeOldPath();
// The lock is on: code.dat exists.
bool PasswordSet();

// The hash a code.dat holds: one line of our own Argon2id form with exactly
// the costs we write. Anything else (the old per-character numbers, a foreign
// hash, costs that would tie the program up) is nullopt, and the lock stays
// closed for it.
std::optional<std::string> StoredPasswordHash(const std::string& fileBytes);

// Writes code.dat anew for `password` upper-cased. False with the error when
// the hash or the file could not be made; an existing code.dat is then whole.
bool WritePassword(const std::string& password, FileError* error);

// Whether `typed`, upper-cased and taken whole, is the password of code.dat.
// A missing, unreadable or malformed code.dat matches nothing.
bool PasswordMatches(const std::string& typed);

// The lock switch. Park: code.dat, when there is one, becomes code.old (an
// older code.old goes first). Restore: code.old becomes code.dat, but never
// over an existing code.dat. File errors leave the files as they were.
void ParkPassword();
void RestoreParkedPassword();

// Overwrites the text's bytes before it is emptied.
void WipeText(std::string& text);

}  // namespace qv
