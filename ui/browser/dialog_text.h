#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace browser {

// The most characters of a page's text that an alert, confirm or prompt shows: a system dialog
// lays out whatever it is given while the client waits, which a page can make take minutes.
inline constexpr std::size_t kDialogTextLimit = 10000;

// text (UTF-8) cut after kDialogTextLimit characters, with an ellipsis; unchanged if shorter.
std::string CappedDialogText(std::string_view text);

}  // namespace browser
