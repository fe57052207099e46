#pragma once

#include <gdk/gdk.h>

#include <optional>
#include <set>

#include "ui/message.h"

namespace ui::gtk {

// The Windows virtual-key code of a GDK key value; 0 when it has none.
int VirtualKeyFromKeyval(guint keyval);

// The queued message a GDK input event stands for, if any. keysDown tracks held keys so that
// auto-repeat sets the previous-state bit.
std::optional<Message> TranslateEvent(const GdkEvent& event, std::set<guint16>& keysDown);

// IsChild: window lies inside ancestor (and is not ancestor itself).
bool IsDescendantWindow(GdkWindow* ancestor, GdkWindow* window);

}  // namespace ui::gtk
