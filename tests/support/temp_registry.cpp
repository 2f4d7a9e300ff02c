#include "tests/support/temp_registry.h"

#include <stdlib.h>

namespace qv::test {

namespace {
constexpr const char* kKey = "HKEY_LOCAL_MACHINE\\Software\\Tessavon\\Quarvik";
}

TempRegistry::TempRegistry() {
    if (const char* old = std::getenv("XDG_CONFIG_HOME")) previous_ = old;
    ::setenv("XDG_CONFIG_HOME", folder_.Path().c_str(), 1);
}

TempRegistry::~TempRegistry() {
    if (previous_) ::setenv("XDG_CONFIG_HOME", previous_->c_str(), 1);
    else ::unsetenv("XDG_CONFIG_HOME");
}

std::optional<RegValue> TempRegistry::Stored(const std::string& name) const { return Registry().Query(kKey, name); }

void TempRegistry::Store(const std::string& name, uint32_t number) const {
    Registry registry;
    registry.CreateKey(kKey);
    RegValue value;
    value.type = RegType::Dword;
    value.dword = number;
    registry.Set(kKey, name, value);
}

void TempRegistry::StoreText(const std::string& name, const std::string& text) const {
    Registry registry;
    registry.CreateKey(kKey);
    RegValue value;
    value.sz = text;
    registry.Set(kKey, name, value);
}

}  // namespace qv::test
