#pragma once

#include "ui/browser/browser_peer.h"
#include "ui/toolkit.h"

// The client has no windows for pages of their own: a window a page asks for opens in the
// player's web browser, and the page stays where it is.

// Opens the request's address in the player's web browser when it is an http or https address
// that a command line keeps whole, asked for by the player's click or key, and the first of that
// click or key; drops it otherwise, as a browser's pop-up blocker would. The browser starts from
// the message loop, once the engine's event has returned.
void OpenNewWindow(ui::Toolkit& toolkit, const browser::NewWindowRequest& request);
