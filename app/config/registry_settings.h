#pragma once
// The program's few registry values (the main window's placement) and the thin
// wrappers they go through. No wrapper reports a failure: what cannot be read
// reads as empty text, what cannot be written is simply not stored.
#include <cstdint>
#include <string>

namespace qv {

constexpr uint32_t HKEY_CLASSES_ROOT_HANDLE = 0x80000000u;
constexpr uint32_t HKEY_CURRENT_USER_HANDLE = 0x80000001u;
constexpr uint32_t HKEY_LOCAL_MACHINE_HANDLE = 0x80000002u;
constexpr uint32_t HKEY_USERS_HANDLE = 0x80000003u;

constexpr const char* kProgramKey = "Software\\Tessavon\\Quarvik";
constexpr const char* kProgramParentKey = "Software\\Tessavon";

// A registry value as the callers see it: text or a 32-bit number.
struct RegSetting {
    bool isNumber = false;
    int32_t number = 0;
    std::string text;

    RegSetting() = default;
    RegSetting(const std::string& t) : text(t) {}
    RegSetting(const char* t) : text(t) {}
    RegSetting(int32_t n) : isNumber(true), number(n) {}

    bool IsEmptyText() const { return !isNumber && text.empty(); }
    bool operator==(const RegSetting& o) const {
        return isNumber == o.isNumber && (isNumber ? number == o.number : text == o.text);
    }
};

bool RegKeyExists(uint32_t root, const std::string& subKey);
RegSetting RegGetValue(uint32_t root, const std::string& subKey, const std::string& name);
// A number, or a text that reads as a number, is stored as a DWORD; any other
// text is stored trimmed as a string.
void RegSetValue(uint32_t root, const std::string& subKey, const std::string& name,
                 const RegSetting& value);
void RegCreateKeyPath(uint32_t root, const std::string& subKey);

// Writes a value under the program's key, creating the key when needed. With
// maxValue 1 or more the value is first clamped to minValue..maxValue.
void SaveRegSetting(const std::string& name, const RegSetting& value, int32_t minValue,
                    int32_t maxValue);
// The value under the program's key, or `defaultValue` when it reads as empty text.
RegSetting GetRegSetting(const std::string& name, const RegSetting& defaultValue);

}  // namespace qv
