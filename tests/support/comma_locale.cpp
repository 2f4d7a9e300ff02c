#include "tests/support/comma_locale.h"

#include <cstdlib>

// The C library keeps the LOCPATH it parsed for a locale loaded from a
// folder of our own and never frees it (its function is named with or
// without the leading underscores, as the symbolizer finds it).
extern "C" const char* __lsan_default_suppressions() { return "leak:argz_add_sep\n"; }

namespace qv::test {

CommaLocale::CommaLocale() {
    const std::string locales = folder_.File("locales");
    const std::string build =
        "mkdir -p '" + locales + "' && localedef -i de_DE -f UTF-8 '" + locales + "/de_DE.UTF-8' >/dev/null 2>&1";
    if (std::system(build.c_str()) != 0) {
        why_ = "localedef could not build de_DE.UTF-8 here";
        return;
    }
    const char* oldLocPath = std::getenv("LOCPATH");
    hadLocPath_ = oldLocPath != nullptr;
    if (oldLocPath) locPath_ = oldLocPath;
    setenv("LOCPATH", locales.c_str(), 1);
    german_ = newlocale(LC_ALL_MASK, "de_DE.UTF-8", static_cast<locale_t>(nullptr));
    if (!german_) {
        hadLocPath_ ? setenv("LOCPATH", locPath_.c_str(), 1) : unsetenv("LOCPATH");
        why_ = "de_DE.UTF-8 did not load";
        return;
    }
    oldThread_ = uselocale(german_);
    oldCpp_ = std::locale::global(std::locale("de_DE.UTF-8"));
}

CommaLocale::~CommaLocale() {
    if (!german_) return;
    std::locale::global(oldCpp_);
    uselocale(oldThread_);
    freelocale(german_);
    hadLocPath_ ? setenv("LOCPATH", locPath_.c_str(), 1) : unsetenv("LOCPATH");
}

}  // namespace qv::test
