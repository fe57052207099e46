#pragma once

#include <gtk/gtk.h>

// The seat's keyboard, which key events come from.
GdkDevice* Keyboard(GtkWidget* window);

// A press of the key as the keyboard sends it to window, with the modifiers in state held; the
// caller frees it.
GdkEvent* NewKeyPress(GtkWidget* window, guint keyval, guint state = 0);
