#include "ui/gtk/pending_move.h"

#include <utility>

namespace ui::gtk {

namespace {

struct PendingMove {
  GtkWindow* window = nullptr;
  int pressX = 0;
  int pressY = 0;
};

PendingMove pendingMove;

}  // namespace

// The window manager's move loop starts once the pointer moves with the button held: a
// press that turns out to be half of a double click must not leave a move running, as the
// system's modal move loop would have ended by then.
void AwaitMoveDrag(GtkWindow* window) {
  GdkDisplay* display = gtk_widget_get_display(GTK_WIDGET(window));
  GdkDevice* pointer = gdk_seat_get_pointer(gdk_display_get_default_seat(display));
  pendingMove.window = window;
  gdk_device_get_position(pointer, nullptr, &pendingMove.pressX, &pendingMove.pressY);
}

void ForgetMoveDrag(const GtkWindow* window) {
  if (pendingMove.window == window) pendingMove.window = nullptr;
}

void FollowPointer(const GdkEvent& event) {
  if (pendingMove.window == nullptr) return;
  if (event.type == GDK_MOTION_NOTIFY && (event.motion.state & GDK_BUTTON1_MASK) != 0) {
    // From where the button went down, so the window catches up with the pointer.
    GtkWindow* window = std::exchange(pendingMove.window, nullptr);
    gtk_window_begin_move_drag(window, 1, pendingMove.pressX, pendingMove.pressY,
                               event.motion.time);
  } else if (event.type == GDK_BUTTON_RELEASE || event.type == GDK_2BUTTON_PRESS) {
    pendingMove.window = nullptr;
  }
}

}  // namespace ui::gtk
