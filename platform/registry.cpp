/*
 * Holds registry keys and their typed values in memory, backed by one text file. Loaded reads the
 * file into store_ at first use, and queries and changes then work on that copy. A change ends in
 * Save, which writes the whole store out again or, between BeginWrites and EndWrites, only sets
 * changed_.
 */
#include "platform/registry.h"

#include <strings.h>
#include <sys/stat.h>

#include <cstdio>

#include <cstdlib>
#include <map>
#include <string_view>

#include "platform/atomic_write.h"
#include "platform/paths.h"
#include "platform/text_file.h"

namespace qv {
namespace {

// Keeps a name or value on one line, because the reader splits the file at line ends: a line feed
// becomes a backslash and an "n", and a backslash is doubled.
std::string Escape(const std::string& s) {
    std::string out;
    for (char c : s) {
        if (c == '\\') out += "\\\\";
        else if (c == '\n') out += "\\n";
        else if (c == '\r') out += "\\r";
        else out += c;
    }
    return out;
}

std::string Unescape(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        // A lone backslash at the very end has no partner and is kept. An unknown pair loses its
        // backslash.
        if (s[i] == '\\' && i + 1 < s.size()) {
            char n = s[++i];
            out += n == 'n' ? '\n' : n == 'r' ? '\r' : n;
        } else {
            out += s[i];
        }
    }
    return out;
}

// Every registry value read goes through here: the lines are looked at in
// place, and only names and values are copied.
template <class Store>
Store ReadStore(const std::string& file) {
    Store store;
    std::string bytes;
    // A file that can't be read gives an empty store, the same as a registry without keys.
    if (!ReadTextFile(file, bytes)) return store;
    const std::string_view text = bytes;
    typename Store::mapped_type* current = nullptr;
    for (size_t start = 0, end = 0; start < text.size(); start = NextLineStart(text, end)) {
        end = LineEndAt(text, start);
        const std::string_view line = text.substr(start, end - start);
        if (line.size() >= 2 && line.front() == '[' && line.back() == ']') {
            // The map does not move its elements, so this pointer stays good as sections are
            // added. A section that appears twice is merged, and the later value of a name wins.
            current = &store[std::string(line.substr(1, line.size() - 2))];
            continue;
        }
        auto eq = line.find('=');
        // Passes over blank lines and anything before the first section.
        if (!current || eq == std::string_view::npos) continue;
        const std::string_view rest = line.substr(eq + 1);
        RegValue v;
        if (rest.starts_with("dword:")) {
            v.type = RegType::Dword;
            // Read as hexadecimal: "0000001f" gives 31, and text without hex digits gives 0.
            v.dword = static_cast<uint32_t>(std::strtoul(std::string(rest.substr(6)).c_str(), nullptr, 16));
        } else if (rest.starts_with("sz:")) {
            v.sz = Unescape(rest.substr(3));
        } else {
            continue;  // unknown type tag: skip rather than guess
        }
        (*current).insert_or_assign(Unescape(line.substr(0, eq)), std::move(v));
    }
    return store;
}

// Sections and names come out in the map's order, not in the order they had in the file.
template <class Store>
bool WriteStore(const std::string& file, const Store& store) {
    std::string bytes;
    for (const auto& [key, section] : store) {
        bytes.append("[").append(key).append("]\r\n");
        for (const auto& [name, v] : section) {
            bytes.append(Escape(name));
            if (v.type == RegType::Dword) {
                char buf[16];
                std::snprintf(buf, sizeof buf, "%08x", v.dword);
                bytes.append("=dword:").append(buf);
            } else {
                bytes.append("=sz:").append(Escape(v.sz));
            }
            bytes.append("\r\n");
        }
    }
    return AtomicWriteFile(file, bytes);
}

// Takes the folder as an absolute path and tries each level in turn, /a and then /a/b. A level
// that already exists only makes its mkdir fail, and the loop goes on.
void MakeFolders(const std::string& folder) {
    struct stat st{};
    if (::stat(folder.c_str(), &st) == 0) return;
    std::string built;
    for (const std::string& part : SplitPath(folder)) {
        built += "/" + part;
        ::mkdir(built.c_str(), 0700);
    }
}

}  // namespace

std::string DefaultRegistryFile() {
    // A variable that is set but empty counts as unset.
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    std::string base;
    if (xdg && *xdg) base = xdg;
    else if (const char* home = std::getenv("HOME"); home && *home) base = JoinPath(home, ".config");
    else base = "/tmp";
    return JoinPath(base, "qvkwn/registry.ini");
}

Registry::Registry(std::string file) : file_(file.empty() ? DefaultRegistryFile() : std::move(file)) {}

// Names differing only in letter case are one entry, which keeps the spelling it was first stored
// under.
bool Registry::NoCase::operator()(const std::string& a, const std::string& b) const {
    return ::strcasecmp(a.c_str(), b.c_str()) < 0;
}

Registry::Store& Registry::Loaded() const {
    if (!store_) store_ = ReadStore<Store>(file_);
    return *store_;
}

// A write that failed leaves the file as it was: what is kept is read again.
bool Registry::Save() {
    // In a batch, true means only that the change is held in memory; EndWrites tells whether it
    // reached the file.
    if (batching_) {
        changed_ = true;
        return true;
    }
    MakeFolders(DirName(file_));
    const bool saved = WriteStore(file_, Loaded());
    if (!saved) store_.reset();
    return saved;
}

bool Registry::EndWrites() {
    // Must be cleared before Save, which would otherwise just mark the change again and write
    // nothing.
    batching_ = false;
    if (!changed_) return true;
    changed_ = false;
    return Save();
}

bool Registry::KeyExists(const std::string& key) const { return Loaded().count(key) != 0; }

bool Registry::CreateKey(const std::string& key) {
    Store& s = Loaded();
    // An existing key keeps its values and causes no write.
    if (s.count(key)) return true;
    s[key];
    return Save();
}

std::optional<RegValue> Registry::Query(const std::string& key, const std::string& name) const {
    const Store& s = Loaded();
    auto k = s.find(key);
    if (k == s.end()) return std::nullopt;
    auto v = k->second.find(name);
    if (v == k->second.end()) return std::nullopt;
    return v->second;
}

bool Registry::Set(const std::string& key, const std::string& name, const RegValue& value) {
    Store& s = Loaded();
    auto k = s.find(key);
    if (k == s.end()) return false;  // as RegSetValueEx on a key that was never opened/created
    k->second[name] = value;
    return Save();
}

}  // namespace qv
