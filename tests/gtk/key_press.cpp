#include "key_press.h"

#include <gtest/gtest.h>

GdkDevice* Keyboard(GtkWidget* window) {
  return gdk_seat_get_keyboard(gdk_display_get_default_seat(gtk_widget_get_display(window)));
}

GdkEvent* NewKeyPress(GtkWidget* window, guint keyval, guint state) {
  GdkDisplay* display = gtk_widget_get_display(window);
  GdkKeymapKey* keys = nullptr;
  gint count = 0;
  gdk_keymap_get_entries_for_keyval(gdk_keymap_get_for_display(display), keyval, &keys, &count);
  EXPECT_GT(count, 0) << "no key gives " << gdk_keyval_name(keyval);
  GdkEvent* event = gdk_event_new(GDK_KEY_PRESS);
  event->key.window = GDK_WINDOW(g_object_ref(gtk_widget_get_window(window)));
  event->key.time = GDK_CURRENT_TIME;
  event->key.state = state;
  event->key.keyval = keyval;
  event->key.hardware_keycode = count > 0 ? static_cast<guint16>(keys[0].keycode) : 0;
  g_free(keys);
  gdk_event_set_device(event, Keyboard(window));
  return event;
}
