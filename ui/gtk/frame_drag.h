#pragma once

#include <gdk/gdk.h>

#include <cstdint>
#include <optional>

namespace ui::gtk {

class GtkFormPeer;

// Sizing forms with the pointer by their edges, as the window manager does for a system
// frame. Process-wide, as the pointer is: one cursor shows over whichever edge the pointer is
// on.

// A form's edges lie above its controls, as a system frame's border would: a press, or the
// motion of a pointer no button holds, on a point where the form's hit test answers an edge
// belongs to the form, whichever of its windows (the web view's too) GDK reports it for.
struct EdgeHit {
  GtkFormPeer* form;
  std::intptr_t code;
};
// The edge under a pointer event, if it is one of those.
std::optional<EdgeHit> EdgeUnder(const GdkEvent& event);
// Uses up an event on an edge: a left press sizes the form, motion shows the edge's cursor.
void TakeEdgeEvent(const GdkEvent& event, const EdgeHit& edge);
// The pointer moved off the edges: the window under it shows its own cursor again.
void LeaveEdges();

}  // namespace ui::gtk
