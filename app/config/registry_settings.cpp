/*
 * Reads and writes registry values as a RegSetting, either text or a 32-bit number. FullKey first
 * joins the root handle and subkey into one path, and an empty path ends the operation.
 * SaveRegSetting and GetRegSetting work on the program's own key under HKEY_LOCAL_MACHINE. Both
 * ways of writing a value meet in SetValueIn, which picks the stored type.
 */
#include "app/config/registry_settings.h"

#include "app/vb/vb.h"
#include "platform/registry.h"

namespace qv {

namespace {

std::string RootName(uint32_t root) {
    switch (root) {
        case HKEY_CLASSES_ROOT_HANDLE: return "HKEY_CLASSES_ROOT";
        case HKEY_CURRENT_USER_HANDLE: return "HKEY_CURRENT_USER";
        case HKEY_LOCAL_MACHINE_HANDLE: return "HKEY_LOCAL_MACHINE";
        case HKEY_USERS_HANDLE: return "HKEY_USERS";
        default: return "";
    }
}

// "" when the root handle is not one we know: such a key can never be opened.
std::string FullKey(uint32_t root, const std::string& subKey) {
    const std::string rootName = RootName(root);
    if (rootName.empty()) return "";
    return subKey.empty() ? rootName : rootName + "\\" + subKey;
}

// The value as a number, when it is one or reads as one.
bool AsNumber(const RegSetting& value, double& number) {
    if (value.isNumber) {
        number = value.number;
        return true;
    }
    // Checked first because Val reads a leading number and ignores the rest: 12 mm would pass as
    // 12 instead of staying text.
    if (!vb::IsNumeric(value.text)) return false;
    number = vb::Val(value.text);
    return true;
}

}  // namespace

bool RegKeyExists(uint32_t root, const std::string& subKey) {
    const std::string key = FullKey(root, subKey);
    return !key.empty() && Registry().KeyExists(key);
}

RegSetting RegGetValue(uint32_t root, const std::string& subKey, const std::string& name) {
    const std::string key = FullKey(root, subKey);
    if (key.empty()) return RegSetting();
    Registry registry;
    if (!registry.KeyExists(key)) return RegSetting();
    const auto value = registry.Query(key, name);
    if (!value) return RegSetting();
    if (value->type == RegType::Dword) return RegSetting(static_cast<int32_t>(value->dword));
    // Text ends at its first NUL, so a terminator stored with the value does not reach callers or
    // make empty text look filled.
    const auto nul = value->sz.find('\0');
    return RegSetting(nul == std::string::npos ? value->sz : value->sz.substr(0, nul));
}

namespace {

void SetValueIn(Registry& registry, const std::string& key, const std::string& name, const RegSetting& value) {
    if (!registry.CreateKey(key)) return;
    RegValue stored;
    double number = 0;
    if (AsNumber(value, number)) {
        const auto dword = vb::CLng(number);
        if (!dword.ok()) return;  // does not fit a DWORD: nothing is stored
        stored.type = RegType::Dword;
        // Keeps the bits of a negative number: -1 is stored as 4294967295, and RegGetValue casts
        // it back to -1.
        stored.dword = static_cast<uint32_t>(dword.value);
    } else {
        stored.type = RegType::Sz;
        stored.sz = vb::Trim(value.text);
    }
    registry.Set(key, name, stored);
}

}  // namespace

void RegSetValue(uint32_t root, const std::string& subKey, const std::string& name,
                 const RegSetting& value) {
    const std::string key = FullKey(root, subKey);
    if (key.empty()) return;
    Registry registry;
    SetValueIn(registry, key, name, value);
}

void RegCreateKeyPath(uint32_t root, const std::string& subKey) {
    const std::string key = FullKey(root, subKey);
    if (!key.empty()) Registry().CreateKey(key);
}

void SaveRegSetting(const std::string& name, const RegSetting& value, int32_t minValue,
                    int32_t maxValue) {
    RegSetting toStore = value;
    double number = 0;
    // Text that reads as a number is clamped too: with limits 0 to 100, -5 becomes 0 and 250
    // becomes 100. Other text passes unchanged, as does any value when maxValue is below 1.
    if (maxValue >= 1 && AsNumber(value, number)) {
        if (number < minValue)
            toStore = RegSetting(minValue);
        else if (number > maxValue)
            toStore = RegSetting(maxValue);
    }
    // One registry for the whole store: its file is read once and written
    // once, also when the keys are made first.
    Registry registry;
    // Must be paired with EndWrites. SetValueIn may give up early, but it returns here, so the
    // writes are still ended.
    registry.BeginWrites();
    const std::string parent = FullKey(HKEY_LOCAL_MACHINE_HANDLE, kProgramParentKey);
    const std::string key = FullKey(HKEY_LOCAL_MACHINE_HANDLE, kProgramKey);
    if (!registry.KeyExists(parent)) {
        registry.CreateKey(parent);
        registry.CreateKey(key);
    }
    if (!registry.KeyExists(key)) registry.CreateKey(key);
    SetValueIn(registry, key, name, toStore);
    registry.EndWrites();
}

RegSetting GetRegSetting(const std::string& name, const RegSetting& defaultValue) {
    const RegSetting value = RegGetValue(HKEY_LOCAL_MACHINE_HANDLE, kProgramKey, name);
    // A missing key, a missing value and stored empty text look alike here and give the default; a
    // stored number 0 is kept.
    return value.IsEmptyText() ? defaultValue : value;
}

}  // namespace qv
