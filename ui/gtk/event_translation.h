#pragma once

#include <gdk/gdk.h>

#include <optional>
#include <set>

#include "ui/gtk/click_pairing.h"
#include "ui/message.h"

namespace ui::gtk {

// The Windows virtual-key code of a GDK key value; 0 when it has none.
int VirtualKeyFromKeyval(guint keyval);

// GDK's pointer coordinates as the system's: held to the type's range, and 0 for no number.
int SaturatedInt(double value);
// lParam of a mouse message: x and y as signed 16-bit values in its low and high words.
std::intptr_t PointLParam(double x, double y);
Point ScreenPoint(double x, double y);

// The queued message a GDK input event stands for, if any. keysDown tracks held keys so that
// auto-repeat sets the previous-state bit; press is a button press's pairing.
std::optional<Message> TranslateEvent(const GdkEvent& event, std::set<guint16>& keysDown,
                                      std::optional<PressKind> press);

// What a pointer message over a form's edge is: the non-client message the form itself gets,
// with the edge's hit-test code in wParam's low word and the screen point in lParam.
Message NonClientMessage(const Message& message, WindowHandle form, std::intptr_t hit);

// IsChild: window lies inside ancestor (and is not ancestor itself).
bool IsDescendantWindow(GdkWindow* ancestor, GdkWindow* window);

}  // namespace ui::gtk
