/*
 * Keeps the dialog's password as one line, an Argon2id hash, in code.dat of the program folder.
 * The presence of that file is what counts as a password being set, so parking it as code.old
 * switches the lock off and renaming it back switches it on. Writing and comparing both upper-case
 * the password first, and must go on doing so alike. Both also leave the path in the shared
 * gConfig.FilePathBuf.
 */
#include "app/params/password_store.h"

#include <sodium.h>
#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "app/config/state.h"
#include "app/vb/vb.h"
#include "platform/atomic_write.h"
#include "platform/paths.h"
#include "platform/program_folder.h"
#include "platform/vb_errors.h"

namespace qv {

namespace {

// The costs of every hash we write; a file with other costs is not ours.
constexpr unsigned long long kOpsLimit = crypto_pwhash_OPSLIMIT_INTERACTIVE;
constexpr size_t kMemLimit = crypto_pwhash_MEMLIMIT_INTERACTIVE;
constexpr const char* kPrefix = "$argon2id$";

// sodium_init returns a negative number only on failure. It runs once, and a failure is remembered
// for the rest of the run.
bool SodiumReady() {
    static const bool ready = sodium_init() >= 0;
    return ready;
}

std::string InProgramFolder(const char* name) { return ResolvePath(JoinPath(ProgramFolder(), name)); }

}  // namespace

std::string CodeDatPath() { return InProgramFolder("code.dat"); }
std::string CodeOldPath() { return InProgramFolder("code.old"); }
// Looks at existence only: a code.dat without a usable hash still counts as set, though no
// password matches it.
bool PasswordSet() { return FileExists(CodeDatPath()); }

void WipeText(std::string& text) {
    // Comes before clear, which only sets the length to zero and may leave the characters in
    // memory. Unlike a plain memset, sodium_memzero is not optimised away.
    if (!text.empty()) sodium_memzero(text.data(), text.size());
    text.clear();
}

std::optional<std::string> StoredPasswordHash(const std::string& fileBytes) {
    std::string line = fileBytes;
    if (line.size() >= 2 && line.compare(line.size() - 2, 2, "\r\n") == 0) line.resize(line.size() - 2);
    else if (!line.empty() && line.back() == '\n') line.pop_back();
    // crypto_pwhash_STRBYTES counts the closing zero byte, so a valid line is always shorter.
    if (line.empty() || line.size() >= crypto_pwhash_STRBYTES || line.rfind(kPrefix, 0) != 0) return std::nullopt;
    for (const char c : line)
        if (c <= ' ' || c > '~') return std::nullopt;
    // Non-zero means other costs or a string that cannot be parsed; both are refused.
    if (!SodiumReady() || crypto_pwhash_str_needs_rehash(line.c_str(), kOpsLimit, kMemLimit) != 0)
        return std::nullopt;
    return line;
}

bool WritePassword(const std::string& password, FileError* error) {
    std::string upper = vb::UCase(password);
    char hash[crypto_pwhash_STRBYTES] = {};
    const bool hashed = SodiumReady() && crypto_pwhash_str(hash, upper.data(), upper.size(), kOpsLimit, kMemLimit) == 0;
    // Wiped before the result is looked at, so the failing path leaves no copy either.
    WipeText(upper);
    if (!hashed) {
        if (error) *error = FileError{vb::kErrDeviceIO, vb::ErrorDescription(vb::kErrDeviceIO)};
        return false;
    }
    gConfig.FilePathBuf = CodeDatPath();
    // StoredPasswordHash takes the line end off again. Mode 0600 lets only the file's owner read
    // and write it.
    return AtomicWriteFileWithMode(gConfig.FilePathBuf, std::string(hash) + "\r\n", 0600, error);
}

bool PasswordMatches(const std::string& typed) {
    gConfig.FilePathBuf = CodeDatPath();
    std::string bytes;
    if (!ReadTextFile(gConfig.FilePathBuf, bytes)) return false;
    const std::optional<std::string> hash = StoredPasswordHash(bytes);
    if (!hash) return false;
    std::string upper = vb::UCase(typed);
    // The salt and costs are read from the stored string, so only the typed text is needed.
    const bool match = crypto_pwhash_str_verify(hash->c_str(), upper.data(), upper.size()) == 0;
    WipeText(upper);
    return match;
}

void ParkPassword() {
    const std::string dat = CodeDatPath(), old = CodeOldPath();
    // Without a code.dat nothing is touched, so parking twice does not delete the code.old of the
    // first time.
    if (!FileExists(dat)) return;
    ::unlink(old.c_str());
    ::rename(dat.c_str(), old.c_str());
}

void RestoreParkedPassword() {
    const std::string dat = CodeDatPath(), old = CodeOldPath();
    if (!FileExists(old)) return;
    // A rename that never replaces: an existing code.dat stays in force.
    ::renameat2(AT_FDCWD, old.c_str(), AT_FDCWD, dat.c_str(), RENAME_NOREPLACE);
}

}  // namespace qv
