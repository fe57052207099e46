#pragma once

#include <string>
#include <string_view>

namespace browser {

// text as a single-quoted script string; line breaks of every kind are escaped, so the text
// cannot end the string or the statement.
std::string ScriptString(std::string_view text);

}  // namespace browser
