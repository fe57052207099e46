/* Pointer and keys for KWin through its org_kde_kwin_fake_input protocol: each argument is
 * one step, "move:X,Y", "button:CODE,STATE", "key:CODE,STATE" (Linux input codes, state 1
 * pressed, 0 released) or "wait:MS". KWin has no virtual-keyboard protocol for wtype. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

#include <wayland-client.h>

#include "fake-input-client-protocol.h"

/* Set by global_added while main's first roundtrip dispatches the registry events; still NULL
   afterwards when the compositor announced no such global at version 4 or later, and main then
   exits with 1. */
static struct org_kde_kwin_fake_input* fake_input;

static void global_added(void* data, struct wl_registry* registry, uint32_t name,
                         const char* interface, uint32_t version) {
  (void)data;
  if (strcmp(interface, org_kde_kwin_fake_input_interface.name) == 0 && version >= 4) {
    fake_input = wl_registry_bind(registry, name, &org_kde_kwin_fake_input_interface, 4);
  }
}

static void global_removed(void* data, struct wl_registry* registry, uint32_t name) {
  (void)data;
  (void)registry;
  (void)name;
}

/* Both handlers must be present, even the empty one: libwayland aborts on an event whose listener
   entry is NULL. */
static const struct wl_registry_listener registry_listener = {global_added, global_removed};

static void pause_ms(long ms) {
  /* tv_nsec has to stay below one second, so 1500 ms becomes 1 s and 500000000 ns. */
  struct timespec span = {ms / 1000, (ms % 1000) * 1000000L};
  nanosleep(&span, NULL);
}

int main(int argc, char** argv) {
  struct wl_display* display = wl_display_connect(NULL);
  if (display == NULL) {
    fprintf(stderr, "no Wayland display\n");
    return 1;
  }
  struct wl_registry* registry = wl_display_get_registry(display);
  wl_registry_add_listener(registry, &registry_listener, NULL);
  /* Binding happens inside this call; before it fake_input is NULL whatever the compositor offers. */
  wl_display_roundtrip(display);
  if (fake_input == NULL) {
    fprintf(stderr, "the compositor offers no fake input\n");
    return 1;
  }
  org_kde_kwin_fake_input_authenticate(fake_input, "tests", "input for the client under test");
  for (int i = 1; i < argc; ++i) {
    double x = 0, y = 0;
    unsigned code = 0, state = 0;
    long ms = 0;
    /* A step matches only when both numbers convert: "move:10" yields 1, falls through the other
       patterns and ends the program with 2, after the earlier steps have already taken effect. */
    if (sscanf(argv[i], "move:%lf,%lf", &x, &y) == 2) {
      org_kde_kwin_fake_input_pointer_motion_absolute(fake_input, wl_fixed_from_double(x),
                                                      wl_fixed_from_double(y));
    } else if (sscanf(argv[i], "button:%u,%u", &code, &state) == 2) {
      org_kde_kwin_fake_input_button(fake_input, code, state);
    } else if (sscanf(argv[i], "key:%u,%u", &code, &state) == 2) {
      org_kde_kwin_fake_input_keyboard_key(fake_input, code, state);
    } else if (sscanf(argv[i], "wait:%ld", &ms) == 1) {
      wl_display_roundtrip(display);
      pause_ms(ms);
      continue;
    } else {
      fprintf(stderr, "unknown step %s\n", argv[i]);
      return 2;
    }
    /* Requests are merely buffered until flushed; the roundtrip sends this one and waits until the
       compositor has handled it, so steps stay in order and the last is not lost at disconnect. */
    wl_display_roundtrip(display);
  }
  wl_display_disconnect(display);
  return 0;
}
