#pragma once
// The Windows registry as a typed INI store: one section per key path, values
// kept with their type tag ("dword:" or "sz:"). The file lives under
// $XDG_CONFIG_HOME (else ~/.config) as qvkwn/registry.ini.
#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace qv {

enum class RegType { Dword, Sz };

struct RegValue {
    RegType type = RegType::Sz;
    uint32_t dword = 0;
    std::string sz;
};

// One Registry reads its file once, when first asked, and keeps what it read
// and what it wrote since: make one for one operation, not one to keep.
class Registry {
public:
    // `file` empty = the default location.
    explicit Registry(std::string file = "");
    const std::string& File() const { return file_; }
    // Key paths use "\" as in Windows ("Software\Tessavon\Quarvik"); root names
    // ("HKEY_LOCAL_MACHINE") are part of the key.
    bool KeyExists(const std::string& key) const;
    bool CreateKey(const std::string& key);
    std::optional<RegValue> Query(const std::string& key, const std::string& name) const;
    bool Set(const std::string& key, const std::string& name, const RegValue& value);

    // Between these two, CreateKey and Set change what the registry keeps and
    // the file is written once, at the end (EndWrites answers whether that
    // write went through, or true when nothing changed).
    void BeginWrites() { batching_ = true; }
    bool EndWrites();

private:
    // Registry names are case-insensitive, as on Windows.
    struct NoCase {
        bool operator()(const std::string& a, const std::string& b) const;
    };
    using Section = std::map<std::string, RegValue, NoCase>;
    using Store = std::map<std::string, Section, NoCase>;

    Store& Loaded() const;
    bool Save();

    std::string file_;
    mutable std::optional<Store> store_;
    bool batching_ = false;
    bool changed_ = false;
};

std::string DefaultRegistryFile();

}  // namespace qv
