#pragma once
// An empty registry of its own for one test: $XDG_CONFIG_HOME points at a
// fresh temporary folder while the object lives.
#include <optional>
#include <string>

#include "platform/registry.h"
#include "tests/support/temp_folder.h"

namespace qv::test {

class TempRegistry {
public:
    TempRegistry();
    ~TempRegistry();
    TempRegistry(const TempRegistry&) = delete;
    TempRegistry& operator=(const TempRegistry&) = delete;
    // A value under the program's key, as stored.
    std::optional<RegValue> Stored(const std::string& name) const;
    // Stores a number or a text under the program's key.
    void Store(const std::string& name, uint32_t number) const;
    void StoreText(const std::string& name, const std::string& text) const;

private:
    TempFolder folder_{false};
    std::optional<std::string> previous_;
};

}  // namespace qv::test
