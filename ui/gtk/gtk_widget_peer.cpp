#include "ui/gtk/gtk_widget_peer.h"

#include "ui/gtk/cairo_canvas.h"

#include <utility>

#include <gdk/gdkx.h>

#include <algorithm>
#include <functional>
#include <string>
#include <string_view>

namespace ui::gtk {

namespace {

std::optional<MouseButton> ButtonOf(guint button) {
  switch (button) {
    case 1:
      return MouseButton::Left;
    case 2:
      return MouseButton::Middle;
    case 3:
      return MouseButton::Right;
    default:
      return std::nullopt;
  }
}

}  // namespace

GtkWidgetPeer::GtkWidgetPeer(GtkWidget* widget, GtkWidgetPeer* parent, GtkLayout* container,
                             PeerEvents* events)
    : widget_(widget), container_(container), parent_(parent), events_(events) {
  g_object_ref_sink(widget_);
  if (container_ != nullptr && events_ != nullptr) {
    gtk_widget_add_events(GTK_WIDGET(container_), GDK_BUTTON_PRESS_MASK | GDK_BUTTON_RELEASE_MASK |
                                                      GDK_POINTER_MOTION_MASK |
                                                      GDK_LEAVE_NOTIFY_MASK);
    g_signal_connect(container_, "button-press-event", G_CALLBACK(OnButton), this);
    g_signal_connect(container_, "button-release-event", G_CALLBACK(OnButton), this);
    g_signal_connect(container_, "motion-notify-event", G_CALLBACK(OnMotion), this);
    g_signal_connect(container_, "leave-notify-event", G_CALLBACK(OnLeave), this);
  }
  // A panel paints itself; a form paints through its own handler.
  if (container_ != nullptr && GTK_WIDGET(container_) == widget_) {
    g_signal_connect(container_, "draw", G_CALLBACK(OnDraw), this);
  }
  if (container_ != nullptr && GTK_WIDGET(container_) != widget_) {
    gtk_container_add(GTK_CONTAINER(widget_), GTK_WIDGET(container_));
    gtk_widget_show(GTK_WIDGET(container_));
  }
  if (parent_ != nullptr) gtk_layout_put(parent_->Container(), widget_, 0, 0);
}

GtkWidgetPeer::~GtkWidgetPeer() {
  if (font_ != nullptr) g_object_unref(font_);
  gtk_widget_destroy(widget_);
  g_object_unref(widget_);
}

void GtkWidgetPeer::SetBounds(const Rect& bounds) {
  bounds_ = bounds;
  gtk_widget_set_size_request(widget_, std::max(bounds.width, 0), std::max(bounds.height, 0));
  if (container_ != nullptr) {
    gtk_layout_set_size(container_, static_cast<guint>(std::max(bounds.width, 0)),
                        static_cast<guint>(std::max(bounds.height, 0)));
  }
  if (parent_ != nullptr) gtk_layout_move(parent_->Container(), widget_, bounds.left, bounds.top);
}

void GtkWidgetPeer::SetVisible(bool visible) { gtk_widget_set_visible(widget_, visible); }

void GtkWidgetPeer::SetText(std::string_view text) {
  const std::string value(text);
  if (GTK_IS_LABEL(widget_)) gtk_label_set_text(GTK_LABEL(widget_), value.c_str());
  if (GTK_IS_ENTRY(widget_)) gtk_entry_set_text(GTK_ENTRY(widget_), value.c_str());
  if (GTK_IS_BUTTON(widget_)) gtk_button_set_label(GTK_BUTTON(widget_), value.c_str());
}

std::string GtkWidgetPeer::Text() const {
  const char* text = nullptr;
  if (GTK_IS_LABEL(widget_)) text = gtk_label_get_text(GTK_LABEL(widget_));
  if (GTK_IS_ENTRY(widget_)) text = gtk_entry_get_text(GTK_ENTRY(widget_));
  if (GTK_IS_BUTTON(widget_)) text = gtk_button_get_label(GTK_BUTTON(widget_));
  return text != nullptr ? text : "";
}

int GtkWidgetPeer::painting_ = 0;

// Containers paint their colour themselves; a layout draws no background of its own.
void GtkWidgetPeer::PaintSurface(cairo_t* cr) {
  ++painting_;
  if (hasColor_) {
    cairo_set_source_rgb(cr, color_.r / 255.0, color_.g / 255.0, color_.b / 255.0);
    cairo_paint(cr);
  }
  if (events_ != nullptr) {
    CairoCanvas canvas(cr);
    events_->PeerPaint(canvas);
  }
  --painting_;
}

gboolean GtkWidgetPeer::OnDraw(GtkWidget* widget, cairo_t* cr, gpointer self) {
  if (gtk_cairo_should_draw_window(cr, gtk_layout_get_bin_window(GTK_LAYOUT(widget)))) {
    static_cast<GtkWidgetPeer*>(self)->PaintSurface(cr);
  }
  return FALSE;
}

void GtkWidgetPeer::SetColor(Color color) {
  color_ = color;
  hasColor_ = true;
  gtk_widget_queue_draw(widget_);
}

void GtkWidgetPeer::Invalidate(const Rect& area) {
  GtkWidget* surface = container_ != nullptr ? GTK_WIDGET(container_) : widget_;
  gtk_widget_queue_draw_area(surface, area.left, area.top, area.width, area.height);
}

// GDK paints the invalid part of the whole toplevel at once, sending the expose events through
// the event handler as a frame would.
void GtkWidgetPeer::Update() {
  GdkWindow* window = gtk_widget_get_window(widget_);
  if (painting_ > 0 || window == nullptr || !gtk_widget_get_mapped(widget_)) return;
  G_GNUC_BEGIN_IGNORE_DEPRECATIONS
  gdk_window_process_updates(window, TRUE);
  G_GNUC_END_IGNORE_DEPRECATIONS
}

// Font properties are inherited in GTK's CSS, so the widget's own labels take them too.
void GtkWidgetPeer::SetFont(const Font& font) {
  GtkStyleContext* style = gtk_widget_get_style_context(widget_);
  if (font_ == nullptr) {
    font_ = gtk_css_provider_new();
    gtk_style_context_add_provider(style, GTK_STYLE_PROVIDER(font_),
                                   GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
  }
  const std::string css = std::string("* { font-family: \"") + font.family +
                          "\", sans-serif; font-size: " + std::to_string(font.pixelHeight) +
                          "px; }";
  gtk_css_provider_load_from_data(font_, css.c_str(), -1, nullptr);
}

// The container's focus chain: GTK would otherwise go by the children's places on the screen.
void GtkWidgetPeer::SetTabOrder(std::span<WidgetPeer* const> children) {
  if (container_ == nullptr) return;
  GList* chain = nullptr;
  for (WidgetPeer* child : children) {
    chain = g_list_append(chain, dynamic_cast<GtkWidgetPeer&>(*child).Widget());
  }
  G_GNUC_BEGIN_IGNORE_DEPRECATIONS
  gtk_container_set_focus_chain(GTK_CONTAINER(container_), chain);
  G_GNUC_END_IGNORE_DEPRECATIONS
  g_list_free(chain);
}

gboolean GtkWidgetPeer::OnButton(GtkWidget* /*widget*/, GdkEventButton* event, gpointer self) {
  auto* peer = static_cast<GtkWidgetPeer*>(self);
  const auto button = ButtonOf(event->button);
  if (!button || event->type == GDK_3BUTTON_PRESS) return FALSE;
  if (event->type == GDK_BUTTON_PRESS && peer->Pressed(*event)) return TRUE;
  MouseEvent mouse;
  mouse.kind = event->type == GDK_BUTTON_RELEASE  ? MouseEvent::Kind::Up
               : event->type == GDK_2BUTTON_PRESS ? MouseEvent::Kind::DoubleClick
                                                  : MouseEvent::Kind::Down;
  mouse.button = *button;
  mouse.x = static_cast<int>(event->x);
  mouse.y = static_cast<int>(event->y);
  mouse.shift = (event->state & GDK_SHIFT_MASK) != 0;
  mouse.control = (event->state & GDK_CONTROL_MASK) != 0;
  peer->events_->PeerMouse(mouse);
  // The pointer was over this control's own surface: its parents must not see it again.
  return TRUE;
}

gboolean GtkWidgetPeer::OnMotion(GtkWidget* /*widget*/, GdkEventMotion* event, gpointer self) {
  auto* peer = static_cast<GtkWidgetPeer*>(self);
  peer->PointerMoved(*event);
  MouseEvent mouse;
  mouse.kind = MouseEvent::Kind::Move;
  mouse.x = static_cast<int>(event->x);
  mouse.y = static_cast<int>(event->y);
  peer->events_->PeerMouse(mouse);
  return TRUE;
}

gboolean GtkWidgetPeer::OnLeave(GtkWidget* /*widget*/, GdkEventCrossing* event, gpointer self) {
  // Crossing into a child window of our own is not leaving.
  if (event->detail == GDK_NOTIFY_INFERIOR) return FALSE;
  MouseEvent mouse;
  mouse.kind = MouseEvent::Kind::Leave;
  static_cast<GtkWidgetPeer*>(self)->events_->PeerMouse(mouse);
  return TRUE;
}

WindowHandle GtkWidgetPeer::Handle() const {
  return reinterpret_cast<WindowHandle>(gtk_widget_get_window(widget_));
}

GtkFormPeer::GtkFormPeer(PeerEvents& events)
    : GtkWidgetPeer(gtk_window_new(GTK_WINDOW_TOPLEVEL), nullptr,
                    GTK_LAYOUT(gtk_layout_new(nullptr, nullptr)), &events),
      events_(events) {
  g_signal_connect(Container(), "draw", G_CALLBACK(OnDrawForm), this);
  g_signal_connect(Widget(), "delete-event", G_CALLBACK(OnDelete), this);
  g_signal_connect(Widget(), "configure-event", G_CALLBACK(OnConfigure), this);
}

void GtkFormPeer::SetBounds(const Rect& bounds) {
  SetStoredBounds(bounds);
  if (fixedSize_) {
    gtk_widget_set_size_request(GTK_WIDGET(Container()), std::max(bounds.width, 1),
                                std::max(bounds.height, 1));
  }
  gtk_window_move(Window(), bounds.left, bounds.top);
  gtk_window_resize(Window(), std::max(bounds.width, 1), std::max(bounds.height, 1));
  gtk_layout_set_size(Container(), static_cast<guint>(std::max(bounds.width, 0)),
                      static_cast<guint>(std::max(bounds.height, 0)));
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
  colorKey_ = key;
  shapeOf_ = 0;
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
  const auto x = static_cast<std::uint16_t>(static_cast<std::int16_t>(screenX));
  const auto y = static_cast<std::uint16_t>(static_cast<std::int16_t>(screenY));
  WindowMessage message{.msg = kWmNcHitTest,
                        .lParam = static_cast<std::intptr_t>(x | (std::uint32_t{y} << 16))};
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

const char* CursorOf(std::intptr_t hit) {
  static constexpr const char* kNames[] = {"w-resize",  "e-resize", "n-resize",  "nw-resize",
                                           "ne-resize", "s-resize", "sw-resize", "se-resize"};
  return hit >= kHtLeft && hit <= kHtBottomRight ? kNames[hit - kHtLeft] : nullptr;
}

}  // namespace

// The form's own surface answers the hit test: a caption moves the window, an edge sizes it,
// and neither reaches the controls.
bool GtkFormPeer::Pressed(const GdkEventButton& event) {
  const std::intptr_t hit = HitTest(event.x_root, event.y_root);
  if (hit == kHtClient || hit == 0) return false;
  if (event.button != 1) return true;
  const int x = static_cast<int>(event.x_root);
  const int y = static_cast<int>(event.y_root);
  if (const auto edge = EdgeOf(hit)) {
    gtk_window_begin_resize_drag(Window(), *edge, 1, x, y, event.time);
  } else if (hit == kHtCaption) {
    gtk_window_begin_move_drag(Window(), 1, x, y, event.time);
  }
  return true;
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

void GtkFormPeer::PointerMoved(const GdkEventMotion& event) {
  const char* name = CursorOf(HitTest(event.x_root, event.y_root));
  // Motion comes often; the cursor changes only at an edge.
  if (name == cursorName_) return;
  cursorName_ = name;
  GdkWindow* surface = gtk_layout_get_bin_window(Container());
  GdkCursor* cursor =
      name != nullptr ? gdk_cursor_new_from_name(gdk_window_get_display(surface), name) : nullptr;
  gdk_window_set_cursor(surface, cursor);
  if (cursor != nullptr) g_object_unref(cursor);
}

// A keyed form is painted off screen first, so that the key colour's pixels can be cut out of
// the window.
gboolean GtkFormPeer::OnDrawForm(GtkWidget* widget, cairo_t* cr, gpointer self) {
  auto* peer = static_cast<GtkFormPeer*>(self);
  if (!gtk_cairo_should_draw_window(cr, gtk_layout_get_bin_window(GTK_LAYOUT(widget)))) {
    return FALSE;
  }
  if (!peer->colorKey_) {
    peer->PaintSurface(cr);
    return FALSE;
  }
  const int width = gtk_widget_get_allocated_width(widget);
  const int height = gtk_widget_get_allocated_height(widget);
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  cairo_t* offscreen = cairo_create(surface);
  peer->PaintSurface(offscreen);
  cairo_destroy(offscreen);
  cairo_set_source_surface(cr, surface, 0, 0);
  cairo_paint(cr);
  peer->UpdateShape(surface);
  cairo_surface_destroy(surface);
  return FALSE;
}

// The window keeps every pixel that is not the key colour, and every child window.
void GtkFormPeer::UpdateShape(cairo_surface_t* surface) {
  if (!colorKey_) return;
  cairo_surface_flush(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  const int width = cairo_image_surface_get_width(surface);
  const int height = cairo_image_surface_get_height(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  // A digest rather than a copy: the copy would hold a second window-sized picture.
  const std::size_t digest = std::hash<std::string_view>{}(
      {reinterpret_cast<const char*>(data), static_cast<std::size_t>(stride) * height});
  if (digest == shapeOf_) return;
  shapeOf_ = digest;

  const std::uint32_t key = 0xFF000000U | (std::uint32_t{colorKey_->r} << 16) |
                            (std::uint32_t{colorKey_->g} << 8) | colorKey_->b;
  cairo_region_t* region = cairo_region_create();
  for (int y = 0; y < height; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(data + y * stride);
    for (int x = 0; x < width;) {
      if (row[x] == key) {
        ++x;
        continue;
      }
      const int start = x;
      while (x < width && row[x] != key) ++x;
      const cairo_rectangle_int_t run{start, y, x - start, 1};
      cairo_region_union_rectangle(region, &run);
    }
  }
  GList* children = gtk_container_get_children(GTK_CONTAINER(Container()));
  for (GList* child = children; child != nullptr; child = child->next) {
    auto* widget = static_cast<GtkWidget*>(child->data);
    if (!gtk_widget_get_visible(widget)) continue;
    GtkAllocation allocation;
    gtk_widget_get_allocation(widget, &allocation);
    cairo_region_union_rectangle(region, &allocation);
  }
  g_list_free(children);
  gtk_widget_shape_combine_region(Widget(), region);
  gtk_widget_input_shape_combine_region(Widget(), region);
  cairo_region_destroy(region);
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

}  // namespace

// Realising the window lays it out at its size first.
gboolean GtkFormPeer::OnPrepareDue(gpointer self) {
  auto* peer = static_cast<GtkFormPeer*>(self);
  peer->prepareSource_ = 0;
  if (!gtk_widget_get_visible(peer->Widget())) RealizeTree(peer->Widget(), nullptr);
  return G_SOURCE_REMOVE;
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
