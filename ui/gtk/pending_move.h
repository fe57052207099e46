#pragma once

#include <gtk/gtk.h>

namespace ui::gtk {

// A window's move by the pointer waits for the pointer to move: process-wide, as the pointer
// is, at most one press waits to become a move.

// A press whose move starts once the pointer moves with the button held.
void AwaitMoveDrag(GtkWindow* window);
// The window goes: a move it waited for never starts.
void ForgetMoveDrag(const GtkWindow* window);
// Sees every input event: starts the move waited for once the pointer moves.
void FollowPointer(const GdkEvent& event);

}  // namespace ui::gtk
