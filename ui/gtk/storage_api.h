#pragma once

#include <webkit2/webkit2.h>

namespace ui::gtk {

// Offers pages navigator.storage (estimate, persist): engines check their quota before they
// cache their assets. WebKit has it, off by default.
void OfferStorageApi(WebKitSettings* settings);

}  // namespace ui::gtk
