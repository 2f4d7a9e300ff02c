#pragma once
// Numbers of the wizards' text boxes and generated G-code (the G-code digits
// themselves are app/vb/plain_digits.h, shared with the probing windows).
#include <string>

#include "app/vb/plain_digits.h"

namespace qv {

// What a text box's number is when the number conversion accepts the text
// whole (blanks around it, thousands separators and a trailing sign allowed,
// as IsNumeric says); false, and `value` untouched, when it does not.
bool NumberFromText(const std::string& text, double& value);

}  // namespace qv
