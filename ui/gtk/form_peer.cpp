#include "ui/gtk/form_peer.h"

#ifdef GDK_WINDOWING_WAYLAND
#include <gdk/gdkwayland.h>
#endif

#include "ui/gtk/event_translation.h"
#include "ui/gtk/pending_move.h"
#include "ui/gtk/work_area.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>

namespace ui::gtk {

namespace {

// The form peer of a GtkWindow.
constexpr const char* kFormKey = "vesharaweb-form";

}  // namespace

GtkFormPeer::GtkFormPeer(PeerEvents& events)
    : GtkWidgetPeer(gtk_window_new(GTK_WINDOW_TOPLEVEL), nullptr,
                    GTK_LAYOUT(gtk_layout_new(nullptr, nullptr)), &events),
      events_(events),
      keyedShape_(Widget(), Container()),
      prePaint_(Widget()) {
  g_signal_connect(Container(), "draw", G_CALLBACK(OnDrawForm), this);
  g_signal_connect(Widget(), "delete-event", G_CALLBACK(OnDelete), this);
  g_signal_connect(Widget(), "configure-event", G_CALLBACK(OnConfigure), this);
  g_signal_connect(Widget(), "realize", G_CALLBACK(OnRealize), this);
  g_object_set_data(G_OBJECT(Widget()), kFormKey, this);
  // No minimum yet, but the hints that come with one (see SetMinimumSize).
  SetMinimumSize(0, 0);
}

namespace {

// On Wayland a window cannot place itself: a window sized to the work area is asking to fill
// what the compositor's panels leave free, which only the compositor's maximised state gives.
bool FillsWaylandWorkArea(const Rect& bounds) {
#ifdef GDK_WINDOWING_WAYLAND
  if (!GDK_IS_WAYLAND_DISPLAY(gdk_display_get_default())) return false;
  const GdkRectangle area = DesktopWorkArea();
  return bounds.width == area.width && bounds.height == area.height;
#else
  return false;
#endif
}

}  // namespace

void GtkFormPeer::SetBounds(const Rect& bounds) {
  SetStoredBounds(bounds);
  if (fixedSize_) {
    gtk_widget_set_size_request(GTK_WIDGET(Container()), std::max(bounds.width, 1),
                                std::max(bounds.height, 1));
  }
  if (FillsWaylandWorkArea(bounds)) {
    gtk_window_maximize(Window());
    return;
  }
  if (gtk_window_is_maximized(Window())) gtk_window_unmaximize(Window());
  if (stagedMove_.MoveNow(bounds, ShownRect())) gtk_window_move(Window(), bounds.left, bounds.top);
  gtk_window_resize(Window(), std::max(bounds.width, 1), std::max(bounds.height, 1));
  gtk_layout_set_size(Container(), static_cast<guint>(std::max(bounds.width, 0)),
                      static_cast<guint>(std::max(bounds.height, 0)));
}

namespace {

// Whether another of the program's windows with this window's title shows.
bool TitleShowsElsewhere(GtkWindow* window) {
  const char* title = gtk_window_get_title(window);
  if (title == nullptr) return false;
  GList* windows = gtk_window_list_toplevels();
  bool shows = false;
  for (GList* other = windows; other != nullptr && !shows; other = other->next) {
    auto* candidate = static_cast<GtkWindow*>(other->data);
    const char* its = gtk_window_get_title(candidate);
    shows = candidate != window && GtkFormPeer::OfWindow(candidate) != nullptr &&
            gtk_widget_get_visible(GTK_WIDGET(candidate)) && its != nullptr &&
            std::string_view(its) == title;
  }
  g_list_free(windows);
  return shows;
}

// On Wayland a hidden window's toplevel is gone, and the compositor leaves the size of the next
// one to GDK, which takes the size the window had before it was last maximised. GDK notes the
// size to come back to when it is asked to maximise: a hidden window, which has no toplevel to
// change, is asked to maximise and at once not to, and so notes the size it was left at.
void KeepSizeForNextShow(GtkWindow* window) {
#ifdef GDK_WINDOWING_WAYLAND
  GdkWindow* surface = gtk_widget_get_window(GTK_WIDGET(window));
  if (surface == nullptr || !GDK_IS_WAYLAND_WINDOW(surface)) return;
  if ((gdk_window_get_state(surface) & GDK_WINDOW_STATE_MAXIMIZED) != 0) return;
  gdk_window_maximize(surface);
  gdk_window_unmaximize(surface);
#else
  (void)window;
#endif
}

}  // namespace

// A window manager numbers a window that maps while another window of its caption shows
// ("VesharaWEB <2>"), and keeps the number. A form shown while another form of its caption
// still shows, as at the hand-over, maps once the loop is idle: after the hides of this turn.
void GtkFormPeer::SetVisible(bool visible) {
  if (showSource_ != 0) g_source_remove(std::exchange(showSource_, 0));
  if (visible && !gtk_widget_get_visible(Widget()) && TitleShowsElsewhere(Window())) {
    showSource_ = g_idle_add_full(G_PRIORITY_HIGH_IDLE, OnShowDue, this, nullptr);
    return;
  }
  Apply(visible);
}

gboolean GtkFormPeer::OnShowDue(gpointer self) {
  auto* peer = static_cast<GtkFormPeer*>(self);
  peer->showSource_ = 0;
  peer->Apply(true);
  return G_SOURCE_REMOVE;
}

// A keyed form gets its outline before it is mapped; otherwise the window shows whole, key
// colour and all, until its first frame has been drawn. GTK maps a window that was hidden at
// the size it last asked for, and the window manager places it anew: it is given the place and
// size it was left at, which a window manager that lets a program place its windows keeps.
void GtkFormPeer::Apply(bool visible) {
  const bool shown = gtk_widget_get_visible(Widget());
  if (visible && !shown && keyedShape_.Unpainted()) {
    keyedShape_.PaintAhead([this](cairo_t* cr) { PaintSurface(cr); });
  }
  if (visible && !shown && hidden_ && !gtk_window_is_maximized(Window())) {
    const Rect left = Bounds();
    gtk_window_move(Window(), left.left, left.top);
    gtk_window_resize(Window(), std::max(left.width, 1), std::max(left.height, 1));
  }
  if (!visible) keyedShape_.ForgetFirstFrame();
  hidden_ = !visible && (shown || hidden_);
  GtkWidgetPeer::SetVisible(visible);
  if (!visible && shown) KeepSizeForNextShow(Window());
}

void GtkFormPeer::SetText(std::string_view text) {
  gtk_window_set_title(Window(), std::string(text).c_str());
}

std::string GtkFormPeer::Text() const {
  const char* title = gtk_window_get_title(Window());
  return title != nullptr ? title : "";
}

void GtkFormPeer::SetColor(Color color) { GtkWidgetPeer::SetColor(color); }

void GtkFormPeer::SetColorKey(std::optional<Color> key) {
  keyedShape_.SetKey(key);
  gtk_widget_queue_draw(Widget());
}

void GtkFormPeer::DefaultWindowProc(WindowMessage& message) {
  message.result = message.msg == kWmNcHitTest ? kHtClient : 0;
}

std::intptr_t GtkFormPeer::HitTest(double screenX, double screenY) {
  WindowMessage message{.msg = kWmNcHitTest, .lParam = PointLParam(screenX, screenY)};
  events_.PeerWindowProc(message);
  return message.result;
}

// The form's own surface answers the hit test: a caption moves the window, and neither it nor
// another part of the frame reaches the controls. Edges never get here (see EdgeUnder).
bool GtkFormPeer::Pressed(const GdkEventButton& event) {
  const std::intptr_t hit = HitTest(event.x_root, event.y_root);
  if (hit == kHtClient || hit == 0) return false;
  if (event.button == 1 && hit == kHtCaption) {
    gtk_window_begin_move_drag(Window(), 1, SaturatedInt(event.x_root), SaturatedInt(event.y_root),
                               event.time);
  }
  return true;
}

// The move waits for the pointer to move (see AwaitMoveDrag).
void GtkFormPeer::BeginMoveDrag() { AwaitMoveDrag(Window()); }

GtkFormPeer::~GtkFormPeer() {
  if (showSource_ != 0) g_source_remove(showSource_);
  ForgetMoveDrag(Window());
  g_object_set_data(G_OBJECT(Widget()), kFormKey, nullptr);
}

GtkFormPeer* GtkFormPeer::OfWindow(GtkWindow* window) {
  return static_cast<GtkFormPeer*>(g_object_get_data(G_OBJECT(window), kFormKey));
}

// A keyed form is painted off screen first, so that the key colour's pixels can be cut out of
// the window. Only the part being drawn: the browser's part is drawn on every page change, and
// the whole window each time would hold up the page.
gboolean GtkFormPeer::OnDrawForm(GtkWidget* widget, cairo_t* cr, gpointer self) {
  auto* peer = static_cast<GtkFormPeer*>(self);
  if (!gtk_cairo_should_draw_window(cr, gtk_layout_get_bin_window(GTK_LAYOUT(widget)))) {
    return FALSE;
  }
  GdkRectangle area{0, 0, gtk_widget_get_allocated_width(widget),
                    gtk_widget_get_allocated_height(widget)};
  // The first paint of a keyed form takes all of it, for its outline.
  const bool whole = peer->keyedShape_.Unpainted();
  if (!whole && (!gdk_cairo_get_clip_rectangle(cr, &area) || UnderOpaqueWidget(widget, area))) {
    return FALSE;
  }
  if (!peer->keyedShape_.Keyed()) {
    peer->PaintSurface(cr);
    return FALSE;
  }
  peer->keyedShape_.Draw(cr, area, [peer](cairo_t* offscreen) { peer->PaintSurface(offscreen); });
  return FALSE;
}

// The program places and sizes its windows itself, and says so: a window manager that takes a
// program's place and size only as a suggestion (openbox) moves a window that reaches past the
// work area into it, and shrinks one larger than it.
void GtkFormPeer::SetMinimumSize(int width, int height) {
  GdkGeometry hints{};
  hints.min_width = width;
  hints.min_height = height;
  gtk_window_set_geometry_hints(
      Window(), nullptr, &hints,
      static_cast<GdkWindowHints>(GDK_HINT_MIN_SIZE | GDK_HINT_USER_POS | GDK_HINT_USER_SIZE));
}

// A window that cannot be resized takes its size from its contents, hence the request on the
// client area. Window managers place the frame's top-left corner where a window is moved.
void GtkFormPeer::SetDialogFrame(FormPeer& owner) {
  fixedSize_ = true;
  gtk_window_set_decorated(Window(), TRUE);
  gtk_window_set_resizable(Window(), FALSE);
  gtk_window_set_type_hint(Window(), GDK_WINDOW_TYPE_HINT_DIALOG);
  gtk_window_set_skip_taskbar_hint(Window(), TRUE);
  gtk_window_set_transient_for(Window(), dynamic_cast<GtkFormPeer&>(owner).Window());
  SetBounds(Bounds());
}

void GtkFormPeer::SetBusyCursor(bool busy) {
  GdkWindow* window = gtk_widget_get_window(Widget());
  if (window == nullptr) return;
  GdkDisplay* display = gdk_window_get_display(window);
  GdkCursor* cursor = busy ? gdk_cursor_new_from_name(display, "wait") : nullptr;
  gdk_window_set_cursor(window, cursor);
  if (cursor != nullptr) g_object_unref(cursor);
  // The work that follows may keep the loop from running for a while.
  gdk_display_flush(display);
}

// A Wayland compositor draws its own frame around a window unless the window says it draws
// its own; a borderless form draws all there is of it.
void GtkFormPeer::OnRealize(GtkWidget* widget, gpointer /*self*/) {
#ifdef GDK_WINDOWING_WAYLAND
  GdkWindow* window = gtk_widget_get_window(widget);
  if (GDK_IS_WAYLAND_WINDOW(window) && !gtk_window_get_decorated(GTK_WINDOW(widget))) {
    gdk_wayland_window_announce_csd(window);
  }
#endif
}

// GTK paints a window as a whole on its next frame.
void GtkFormPeer::Repaint() { gtk_widget_queue_draw(Widget()); }

gboolean GtkFormPeer::OnDelete(GtkWidget* /*widget*/, GdkEvent* /*event*/, gpointer self) {
  static_cast<GtkFormPeer*>(self)->events_.PeerCloseRequested();
  return TRUE;
}

// The window manager has the last word on a window's place and size.
gboolean GtkFormPeer::OnConfigure(GtkWidget* /*widget*/, GdkEventConfigure* event, gpointer self) {
  auto* peer = static_cast<GtkFormPeer*>(self);
  const Rect old = peer->Bounds();
  int x = event->x;
  int y = event->y;
  gtk_window_get_position(peer->Window(), &x, &y);
  peer->SetStoredBounds({x, y, event->width, event->height});
  gtk_layout_set_size(peer->Container(), static_cast<guint>(event->width),
                      static_cast<guint>(event->height));
  if (old.width != event->width || old.height != event->height) {
    peer->events_.PeerResized(event->width, event->height);
  }
  if (auto place = peer->stagedMove_.Resized(event->width, event->height)) {
    gtk_window_move(peer->Window(), place->x, place->y);
  }
  return FALSE;
}

// What the window manager has given the window, while it is on screen.
std::optional<Rect> GtkFormPeer::ShownRect() const {
  if (!gtk_widget_get_mapped(Widget())) return std::nullopt;
  int width = 0;
  int height = 0;
  gtk_window_get_size(Window(), &width, &height);
  return Rect{0, 0, width, height};
}

}  // namespace ui::gtk
