#pragma once
// A German locale ("," as decimal separator) for the C library of this thread
// and for the C++ global locale while the object lives. It is built into a
// temporary folder with localedef, as no German locale need be installed;
// when that cannot be done, Loaded() is false and Why() says why.
#include <locale.h>

#include <locale>
#include <string>

#include "tests/support/temp_folder.h"

namespace qv::test {

class CommaLocale {
public:
    CommaLocale();
    ~CommaLocale();
    CommaLocale(const CommaLocale&) = delete;
    CommaLocale& operator=(const CommaLocale&) = delete;

    bool Loaded() const { return german_ != nullptr; }
    const std::string& Why() const { return why_; }

private:
    TempFolder folder_{false};
    locale_t german_ = nullptr;
    locale_t oldThread_ = nullptr;
    std::locale oldCpp_;
    bool hadLocPath_ = false;
    std::string locPath_;
    std::string why_;
};

}  // namespace qv::test
