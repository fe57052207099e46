/*
 * Finds the room for a window by acting as a small Wayland client on GTK's own connection.
 * AskBounds binds the compositor and shell, commits a bare toplevel and lets the listeners fill a
 * Probe; WaylandWindowBounds turns that into a rectangle, or none. The surface never gets a
 * buffer, so nothing appears on screen. Built without GDK's Wayland support, the function answers
 * none.
 */
#include "ui/gtk/wayland_work_area.h"

#ifdef GDK_WINDOWING_WAYLAND
#include <gdk/gdkwayland.h>
#include <wayland-client.h>

#include <cstdint>
#include <cstring>

#include "xdg-shell-client-protocol.h"
#endif

namespace ui::gtk {

#ifdef GDK_WINDOWING_WAYLAND

namespace {

// xdg_toplevel.configure_bounds came with version 4 of the shell.
constexpr std::uint32_t kBoundsVersion = 4;
// The compositor answers the window's first commit with its bounds and first configure; one
// that defers them gets a few round trips.
constexpr int kRoundTrips = 3;

// Filled in by the listeners. Width and height stay 0 when the compositor sends no bounds.
struct Probe {
  wl_compositor* compositor = nullptr;
  xdg_wm_base* shell = nullptr;
  int width = 0;
  int height = 0;
  bool configured = false;
};

// Runs once for each global announced. A shell older than kBoundsVersion is not bound, so
// AskBounds then makes no window.
void OnGlobal(void* data, wl_registry* registry, std::uint32_t name, const char* interface,
              std::uint32_t version) {
  auto* probe = static_cast<Probe*>(data);
  if (std::strcmp(interface, wl_compositor_interface.name) == 0) {
    probe->compositor =
        static_cast<wl_compositor*>(wl_registry_bind(registry, name, &wl_compositor_interface, 1));
  } else if (std::strcmp(interface, xdg_wm_base_interface.name) == 0 && version >= kBoundsVersion) {
    probe->shell = static_cast<xdg_wm_base*>(
        wl_registry_bind(registry, name, &xdg_wm_base_interface, kBoundsVersion));
  }
}

void OnGlobalRemoved(void*, wl_registry*, std::uint32_t) {}

const wl_registry_listener kRegistryListener{OnGlobal, OnGlobalRemoved};

const xdg_wm_base_listener kShellListener{
    [](void*, xdg_wm_base* shell, std::uint32_t serial) { xdg_wm_base_pong(shell, serial); }};

// The shell sends this event after the toplevel events that belong to it, so bounds sent with them
// are already in the Probe. No acknowledgement is needed, as no further commit follows.
const xdg_surface_listener kSurfaceListener{
    [](void* data, xdg_surface*, std::uint32_t) { static_cast<Probe*>(data)->configured = true; }};

// In protocol order: configure, close, configure_bounds, wm_capabilities. Only the bounds matter
// here.
const xdg_toplevel_listener kToplevelListener{
    [](void*, xdg_toplevel*, std::int32_t, std::int32_t, wl_array*) {}, [](void*, xdg_toplevel*) {},
    [](void* data, xdg_toplevel*, std::int32_t width, std::int32_t height) {
      static_cast<Probe*>(data)->width = width;
      static_cast<Probe*>(data)->height = height;
    },
    [](void*, xdg_toplevel*, wl_array*) {}};

// On a queue of its own, so that GTK's events wait on theirs meanwhile.
void AskBounds(wl_display* display, Probe& probe) {
  wl_event_queue* queue = wl_display_create_queue(display);
  // The queue is set on a wrapper because the display itself is GTK's. Objects made through the
  // wrapper inherit the queue, down to the toplevel.
  auto* wrapper = static_cast<wl_display*>(wl_proxy_create_wrapper(display));
  wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(wrapper), queue);
  wl_registry* registry = wl_display_get_registry(wrapper);
  wl_registry_add_listener(registry, &kRegistryListener, &probe);
  wl_display_roundtrip_queue(display, queue);
  if (probe.compositor != nullptr && probe.shell != nullptr) {
    xdg_wm_base_add_listener(probe.shell, &kShellListener, &probe);
    wl_surface* surface = wl_compositor_create_surface(probe.compositor);
    xdg_surface* shellSurface = xdg_wm_base_get_xdg_surface(probe.shell, surface);
    xdg_surface_add_listener(shellSurface, &kSurfaceListener, &probe);
    xdg_toplevel* toplevel = xdg_surface_get_toplevel(shellSurface);
    xdg_toplevel_add_listener(toplevel, &kToplevelListener, &probe);
    // A commit without a buffer is what asks the compositor for the first configure.
    wl_surface_commit(surface);
    for (int i = 0; i < kRoundTrips && !probe.configured; ++i) {
      if (wl_display_roundtrip_queue(display, queue) < 0) break;
    }
    // The shell protocol wants the role object gone before its xdg_surface, that before the
    // wl_surface, and the shell after its surfaces. The queue goes last, once no proxy uses it.
    xdg_toplevel_destroy(toplevel);
    xdg_surface_destroy(shellSurface);
    wl_surface_destroy(surface);
  }
  if (probe.shell != nullptr) xdg_wm_base_destroy(probe.shell);
  if (probe.compositor != nullptr) wl_compositor_destroy(probe.compositor);
  wl_registry_destroy(registry);
  wl_proxy_wrapper_destroy(wrapper);
  wl_display_flush(display);
  wl_event_queue_destroy(queue);
}

}  // namespace

std::optional<GdkRectangle> WaylandWindowBounds(GdkDisplay* display) {
  if (!GDK_IS_WAYLAND_DISPLAY(display)) return std::nullopt;
  Probe probe;
  AskBounds(gdk_wayland_display_get_wl_display(display), probe);
  // Zero means that no bounds came or that the compositor does not know them. Bounds of 1920 x
  // 1048 become {0, 0, 1920, 1048}: a size, with no position told.
  if (probe.width <= 0 || probe.height <= 0) return std::nullopt;
  return GdkRectangle{0, 0, probe.width, probe.height};
}

#else

std::optional<GdkRectangle> WaylandWindowBounds(GdkDisplay*) { return std::nullopt; }

#endif

}  // namespace ui::gtk
