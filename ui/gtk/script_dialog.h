#pragma once

#include <webkit2/webkit2.h>

namespace ui::gtk {

// Shows an alert, confirm or prompt whose text is over the limit in a dialog of our own, with
// the text capped, and answers the page when the player closes it. False when the engine's own
// dialog can show it.
bool ShowCappedScriptDialog(WebKitWebView* view, WebKitScriptDialog* dialog);

}  // namespace ui::gtk
