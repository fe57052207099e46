#include "ui/gtk/form_peer.h"

#ifdef GDK_WINDOWING_WAYLAND
#include <gdk/gdkwayland.h>
#endif

#include "ui/gtk/event_translation.h"
#include "ui/gtk/monitor.h"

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
      events_(events) {
  g_signal_connect(Container(), "draw", G_CALLBACK(OnDrawForm), this);
  g_signal_connect(Widget(), "delete-event", G_CALLBACK(OnDelete), this);
  g_signal_connect(Widget(), "configure-event", G_CALLBACK(OnConfigure), this);
  g_signal_connect(Widget(), "realize", G_CALLBACK(OnRealize), this);
  g_object_set_data(G_OBJECT(Widget()), kFormKey, this);
}

namespace {

// On Wayland a window cannot place itself and GTK knows no work area (it reports the whole
// monitor): a window sized to that is asking to fill what the compositor's panels leave free,
// which only the compositor's maximised state gives.
bool FillsWaylandWorkArea(const Rect& bounds) {
#ifdef GDK_WINDOWING_WAYLAND
  if (!GDK_IS_WAYLAND_DISPLAY(gdk_display_get_default())) return false;
  GdkRectangle area{};
  gdk_monitor_get_workarea(PrimaryMonitor(), &area);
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
  gtk_window_move(Window(), bounds.left, bounds.top);
  gtk_window_resize(Window(), std::max(bounds.width, 1), std::max(bounds.height, 1));
  gtk_layout_set_size(Container(), static_cast<guint>(std::max(bounds.width, 0)),
                      static_cast<guint>(std::max(bounds.height, 0)));
}

// A keyed form gets its outline before it is mapped; otherwise the window shows whole, key
// colour and all, until its first frame has been drawn.
void GtkFormPeer::SetVisible(bool visible) {
  if (visible && colorKey_ && !painted_ && !gtk_widget_get_visible(Widget())) PaintKeyedAhead();
  if (!visible) firstFrame_.reset();
  GtkWidgetPeer::SetVisible(visible);
}

void GtkFormPeer::SetText(std::string_view text) {
  gtk_window_set_title(Window(), std::string(text).c_str());
}

std::string GtkFormPeer::Text() const {
  const char* title = gtk_window_get_title(Window());
  return title != nullptr ? title : "";
}

void GtkFormPeer::SetColor(Color color) { GtkWidgetPeer::SetColor(color); }

// Where a compositor draws the windows, the window's shape may be ignored (Xwayland): the
// key colour's pixels are then see-through by their alpha too.
void GtkFormPeer::SetColorKey(std::optional<Color> key) {
  colorKey_ = key;
  GdkScreen* screen = gtk_widget_get_screen(Widget());
  GdkVisual* rgba = gdk_screen_get_rgba_visual(screen);
  seeThroughKey_ = key && rgba != nullptr && gdk_screen_is_composited(screen) &&
                   !gtk_widget_get_realized(Widget());
  if (seeThroughKey_) gtk_widget_set_visual(Widget(), rgba);
  painted_.reset();
  shape_.reset();
  firstFrame_.reset();
  if (!key) {
    gtk_widget_shape_combine_region(Widget(), nullptr);
    gtk_widget_input_shape_combine_region(Widget(), nullptr);
  }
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

namespace {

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

}  // namespace

// The form's own surface answers the hit test: a caption moves the window, and neither it nor
// another part of the frame reaches the controls. Edges never get here (EdgeUnder).
bool GtkFormPeer::Pressed(const GdkEventButton& event) {
  const std::intptr_t hit = HitTest(event.x_root, event.y_root);
  if (hit == kHtClient || hit == 0) return false;
  if (event.button == 1 && hit == kHtCaption) {
    gtk_window_begin_move_drag(Window(), 1, SaturatedInt(event.x_root), SaturatedInt(event.y_root),
                               event.time);
  }
  return true;
}

namespace {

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

EdgeCursor GtkFormPeer::edgeCursor_;

// A held button keeps the pointer with the window it went down on, as the system's capture
// does; and while a modal window holds the input, other forms take none.
std::optional<GtkFormPeer::EdgeHit> GtkFormPeer::EdgeUnder(const GdkEvent& event) {
  const auto pointer = PointerOf(event);
  if (!pointer || event.any.window == nullptr) return std::nullopt;
  constexpr guint kButtons =
      GDK_BUTTON1_MASK | GDK_BUTTON2_MASK | GDK_BUTTON3_MASK | GDK_BUTTON4_MASK | GDK_BUTTON5_MASK;
  if ((pointer->state & kButtons) != 0) return std::nullopt;
  gpointer toplevel = nullptr;
  gdk_window_get_user_data(gdk_window_get_toplevel(event.any.window), &toplevel);
  if (!GTK_IS_WINDOW(toplevel)) return std::nullopt;
  auto* form = static_cast<GtkFormPeer*>(g_object_get_data(G_OBJECT(toplevel), kFormKey));
  GtkWidget* grab = gtk_grab_get_current();
  if (form == nullptr || (grab != nullptr && gtk_widget_get_toplevel(grab) != toplevel)) {
    return std::nullopt;
  }
  const std::intptr_t code = form->HitTest(pointer->x, pointer->y);
  if (!EdgeOf(code)) return std::nullopt;
  return EdgeHit{form, code};
}

void GtkFormPeer::TakeEdgeEvent(const GdkEvent& event, const EdgeHit& edge) {
  if (event.type == GDK_MOTION_NOTIFY) {
    edgeCursor_.Show(event.any.window, CursorOf(edge.code));
  } else if (event.type == GDK_BUTTON_PRESS && event.button.button == 1) {
    gtk_window_begin_resize_drag(edge.form->Window(), *EdgeOf(edge.code), 1,
                                 SaturatedInt(event.button.x_root),
                                 SaturatedInt(event.button.y_root), event.button.time);
  }
}

GtkFormPeer* GtkFormPeer::movePending_ = nullptr;

// The window manager's move loop starts once the pointer moves with the button held: a
// press that turns out to be half of a double click must not leave a move running, as the
// system's modal move loop would have ended by then.
void GtkFormPeer::BeginMoveDrag() {
  GdkDisplay* display = gtk_widget_get_display(Widget());
  GdkDevice* pointer = gdk_seat_get_pointer(gdk_display_get_default_seat(display));
  gdk_device_get_position(pointer, nullptr, &pressX_, &pressY_);
  movePending_ = this;
}

GtkFormPeer::~GtkFormPeer() {
  if (movePending_ == this) movePending_ = nullptr;
  if (prepareSource_ != 0) g_source_remove(prepareSource_);
  g_object_set_data(G_OBJECT(Widget()), kFormKey, nullptr);
}

void GtkFormPeer::FollowPointer(const GdkEvent& event) {
  if (movePending_ == nullptr) return;
  if (event.type == GDK_MOTION_NOTIFY && (event.motion.state & GDK_BUTTON1_MASK) != 0) {
    // From where the button went down, so the window catches up with the pointer.
    GtkFormPeer* form = std::exchange(movePending_, nullptr);
    gtk_window_begin_move_drag(form->Window(), 1, form->pressX_, form->pressY_, event.motion.time);
  } else if (event.type == GDK_BUTTON_RELEASE || event.type == GDK_2BUTTON_PRESS) {
    movePending_ = nullptr;
  }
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
  const bool whole = peer->colorKey_ && !peer->painted_;
  if (!whole && (!gdk_cairo_get_clip_rectangle(cr, &area) || UnderOpaqueWidget(widget, area))) {
    return FALSE;
  }
  if (!peer->colorKey_) {
    peer->PaintSurface(cr);
    return FALSE;
  }
  // Unless the window has changed size since.
  if (auto frame = std::move(peer->firstFrame_);
      frame &&
      cairo_image_surface_get_width(frame.get()) == gtk_widget_get_allocated_width(widget) &&
      cairo_image_surface_get_height(frame.get()) == gtk_widget_get_allocated_height(widget)) {
    peer->PaintKeyed(cr, frame.get(), 0, 0);
    return FALSE;
  }
  cairo_surface_t* surface = peer->OffscreenSurface(area.width, area.height);
  cairo_t* offscreen = cairo_create(surface);
  cairo_translate(offscreen, -area.x, -area.y);
  peer->PaintSurface(offscreen);
  cairo_destroy(offscreen);
  peer->UpdateShape(surface, area);
  peer->PaintKeyed(cr, surface, area.x, area.y);
  cairo_surface_destroy(surface);
  return FALSE;
}

// A see-through key colour's pixels replace what the window held there.
void GtkFormPeer::PaintKeyed(cairo_t* cr, cairo_surface_t* surface, int x, int y) const {
  if (seeThroughKey_) cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_set_source_surface(cr, surface, x, y);
  cairo_paint(cr);
}

// Pixels we can read, in memory the X server copies from directly when they are drawn to the
// window (shared memory where it has it): no second copy of each paint on its way.
cairo_surface_t* GtkFormPeer::OffscreenSurface(int width, int height) const {
  return gdk_window_create_similar_image_surface(gtk_widget_get_window(Widget()),
                                                 CAIRO_FORMAT_ARGB32, width, height, 1);
}

// Realising the window lays it out at its size; the paint is kept for the first frame.
void GtkFormPeer::PaintKeyedAhead() {
  gtk_widget_realize(Widget());
  const GdkRectangle area{0, 0, gtk_widget_get_allocated_width(GTK_WIDGET(Container())),
                          gtk_widget_get_allocated_height(GTK_WIDGET(Container()))};
  cairo_surface_t* surface = OffscreenSurface(area.width, area.height);
  cairo_t* cr = cairo_create(surface);
  PaintSurface(cr);
  cairo_destroy(cr);
  UpdateShape(surface, area);
  firstFrame_.reset(surface);
}

// The window keeps every pixel that is not the key colour, and every child window. A paint of
// part of the window changes the shape of that part only. A see-through key colour's pixels
// are cleared.
void GtkFormPeer::UpdateShape(cairo_surface_t* surface, const GdkRectangle& area) {
  cairo_surface_flush(surface);
  unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  const std::uint32_t key = 0xFF000000U | (std::uint32_t{colorKey_->r} << 16) |
                            (std::uint32_t{colorKey_->g} << 8) | colorKey_->b;
  if (!painted_) painted_.reset(cairo_region_create());
  cairo_region_subtract_rectangle(painted_.get(), &area);
  for (int y = 0; y < area.height; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(data + y * stride);
    for (int x = 0; x < area.width;) {
      if (row[x] == key) {
        if (seeThroughKey_) row[x] = 0;
        ++x;
        continue;
      }
      const int start = x;
      while (x < area.width && row[x] != key) ++x;
      const cairo_rectangle_int_t run{area.x + start, area.y + y, x - start, 1};
      cairo_region_union_rectangle(painted_.get(), &run);
    }
  }
  if (seeThroughKey_) cairo_surface_mark_dirty(surface);
  Region shape(cairo_region_copy(painted_.get()));
  GList* children = gtk_container_get_children(GTK_CONTAINER(Container()));
  for (GList* child = children; child != nullptr; child = child->next) {
    auto* widget = static_cast<GtkWidget*>(child->data);
    if (!gtk_widget_get_visible(widget)) continue;
    GtkAllocation allocation;
    gtk_widget_get_allocation(widget, &allocation);
    cairo_region_union_rectangle(shape.get(), &allocation);
  }
  g_list_free(children);
  if (shape_ && cairo_region_equal(shape.get(), shape_.get())) return;
  shape_ = std::move(shape);
  gtk_widget_shape_combine_region(Widget(), shape_.get());
  gtk_widget_input_shape_combine_region(Widget(), shape_.get());
}

void GtkFormPeer::SetMinimumSize(int width, int height) {
  GdkGeometry hints{};
  hints.min_width = width;
  hints.min_height = height;
  gtk_window_set_geometry_hints(Window(), nullptr, &hints, GDK_HINT_MIN_SIZE);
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

void GtkFormPeer::Prepare() {
  if (prepareSource_ != 0 || gtk_widget_get_realized(Widget())) return;
  prepareSource_ = g_idle_add(OnPrepareDue, this);
}

namespace {

// Hidden children too: a browser that shows later then only maps its window.
void RealizeTree(GtkWidget* widget, gpointer /*data*/) {
  gtk_widget_realize(widget);
  if (GTK_IS_CONTAINER(widget)) gtk_container_forall(GTK_CONTAINER(widget), RealizeTree, nullptr);
}

// Our containers paint through their draw handlers, hidden ones too: they may show later.
void PaintTree(GtkWidget* widget, gpointer cr) {
  if (GTK_IS_LAYOUT(widget)) {
    gboolean handled = FALSE;
    g_signal_emit_by_name(widget, "draw", cr, &handled);
  }
  if (GTK_IS_CONTAINER(widget)) gtk_container_forall(GTK_CONTAINER(widget), PaintTree, cr);
}

}  // namespace

// Realising the window lays it out at its size first. One paint off screen, on a surface
// like the window's own, loads the fonts and glyphs of its first frame now: the first use of
// a fallback font for the caption costs more than the rest of that frame.
gboolean GtkFormPeer::OnPrepareDue(gpointer self) {
  auto* peer = static_cast<GtkFormPeer*>(self);
  peer->prepareSource_ = 0;
  GtkWidget* window = peer->Widget();
  if (gtk_widget_get_visible(window)) return G_SOURCE_REMOVE;
  RealizeTree(window, nullptr);
  cairo_surface_t* surface = gdk_window_create_similar_surface(
      gtk_widget_get_window(window), CAIRO_CONTENT_COLOR_ALPHA,
      gtk_widget_get_allocated_width(window), gtk_widget_get_allocated_height(window));
  cairo_t* cr = cairo_create(surface);
  PaintTree(window, cr);
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
  return G_SOURCE_REMOVE;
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
  return FALSE;
}

}  // namespace ui::gtk
