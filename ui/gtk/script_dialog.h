#pragma once

#include <webkit2/webkit2.h>

#include <cstddef>
#include <string>
#include <string_view>

namespace ui::gtk {

// The most characters of a page's text that a dialog shows; the engine's own dialog lays out
// whatever it is given on the main thread, which a page can make take minutes.
inline constexpr std::size_t kDialogTextLimit = 10000;

// text (UTF-8) cut after kDialogTextLimit characters, with an ellipsis; unchanged if shorter.
std::string CappedDialogText(std::string_view text);

// Shows an alert, confirm or prompt whose text is over the limit in a dialog of our own, with
// the text capped, and answers the page when the player closes it. False when the engine's own
// dialog can show it.
bool ShowCappedScriptDialog(WebKitWebView* view, WebKitScriptDialog* dialog);

}  // namespace ui::gtk
