#pragma once

#include <webkit2/webkit2.h>

namespace ui::gtk {

// Where WebKit's defaults for a page differ from the WebBrowser control's, every view of the
// client takes the control's: a page starts its sound by itself, without the player's click
// (WebKit's default lets only muted media start so), and the timers of a page the player
// cannot see (the window hidden to the tray or minimised) run at their own pace instead of
// once a second at most. Drawing (requestAnimationFrame) still stops while the page is hidden.
// Pages also get what WebKit has but keeps off by default: navigator.storage.

// The view's website policies, a new reference: autoplay allowed.
WebKitWebsitePolicies* NewControlWebsitePolicies();

// The view's settings, a new reference: hidden pages' timers not throttled, navigator.storage
// on. A WebKit that knows no such feature keeps its own way.
WebKitSettings* NewControlSettings();

}  // namespace ui::gtk
