#pragma once
// The Windows registry as a typed INI store: one section per key path, values
// kept with their type tag ("dword:" or "sz:"). The file lives under
// $XDG_CONFIG_HOME (else ~/.config) as qvkwn/registry.ini.
#include <cstdint>
#include <optional>
#include <string>

namespace qv {

enum class RegType { Dword, Sz };

struct RegValue {
    RegType type = RegType::Sz;
    uint32_t dword = 0;
    std::string sz;
};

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

private:
    std::string file_;
};

std::string DefaultRegistryFile();

}  // namespace qv
