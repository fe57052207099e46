#include "ui/gtk/frame_drag.h"

#include <gtk/gtk.h>

#include "ui/gtk/edge_cursor.h"
#include "ui/gtk/event_translation.h"
#include "ui/gtk/form_peer.h"

namespace ui::gtk {

namespace {

EdgeCursor edgeCursor;

// What the window manager does for a non-client part under a pressed left button.
std::optional<GdkWindowEdge> EdgeOf(std::intptr_t hit) {
  switch (hit) {
    case kHtLeft:
      return GDK_WINDOW_EDGE_WEST;
    case kHtRight:
      return GDK_WINDOW_EDGE_EAST;
    case kHtTop:
      return GDK_WINDOW_EDGE_NORTH;
    case kHtTopLeft:
      return GDK_WINDOW_EDGE_NORTH_WEST;
    case kHtTopRight:
      return GDK_WINDOW_EDGE_NORTH_EAST;
    case kHtBottom:
      return GDK_WINDOW_EDGE_SOUTH;
    case kHtBottomLeft:
      return GDK_WINDOW_EDGE_SOUTH_WEST;
    case kHtBottomRight:
      return GDK_WINDOW_EDGE_SOUTH_EAST;
    default:
      return std::nullopt;
  }
}

// hit: one of the edges.
const char* CursorOf(std::intptr_t hit) {
  static constexpr const char* kNames[] = {"w-resize",  "e-resize", "n-resize",  "nw-resize",
                                           "ne-resize", "s-resize", "sw-resize", "se-resize"};
  return kNames[hit - kHtLeft];
}

struct PointerAt {
  double x;
  double y;
  guint state;
};

// Where a press or a motion happens on the screen.
std::optional<PointerAt> PointerOf(const GdkEvent& event) {
  switch (event.type) {
    case GDK_MOTION_NOTIFY:
      return PointerAt{event.motion.x_root, event.motion.y_root, event.motion.state};
    case GDK_BUTTON_PRESS:
    case GDK_2BUTTON_PRESS:
    case GDK_3BUTTON_PRESS:
      return PointerAt{event.button.x_root, event.button.y_root, event.button.state};
    default:
      return std::nullopt;
  }
}

}  // namespace

// A held button keeps the pointer with the window it went down on, as the system's capture
// does; and while a modal window holds the input, other forms take none.
std::optional<EdgeHit> EdgeUnder(const GdkEvent& event) {
  const auto pointer = PointerOf(event);
  if (!pointer || event.any.window == nullptr) return std::nullopt;
  constexpr guint kButtons =
      GDK_BUTTON1_MASK | GDK_BUTTON2_MASK | GDK_BUTTON3_MASK | GDK_BUTTON4_MASK | GDK_BUTTON5_MASK;
  if ((pointer->state & kButtons) != 0) return std::nullopt;
  gpointer toplevel = nullptr;
  gdk_window_get_user_data(gdk_window_get_toplevel(event.any.window), &toplevel);
  if (!GTK_IS_WINDOW(toplevel)) return std::nullopt;
  GtkFormPeer* form = GtkFormPeer::OfWindow(GTK_WINDOW(toplevel));
  GtkWidget* grab = gtk_grab_get_current();
  if (form == nullptr || (grab != nullptr && gtk_widget_get_toplevel(grab) != toplevel)) {
    return std::nullopt;
  }
  const std::intptr_t code = form->HitTest(pointer->x, pointer->y);
  if (!EdgeOf(code)) return std::nullopt;
  return EdgeHit{form, code};
}

void TakeEdgeEvent(const GdkEvent& event, const EdgeHit& edge) {
  if (event.type == GDK_MOTION_NOTIFY) {
    edgeCursor.Show(event.any.window, CursorOf(edge.code));
  } else if (event.type == GDK_BUTTON_PRESS && event.button.button == 1) {
    gtk_window_begin_resize_drag(edge.form->Window(), *EdgeOf(edge.code), 1,
                                 SaturatedInt(event.button.x_root),
                                 SaturatedInt(event.button.y_root), event.button.time);
  }
}

void LeaveEdges() { edgeCursor.Hide(); }

}  // namespace ui::gtk
