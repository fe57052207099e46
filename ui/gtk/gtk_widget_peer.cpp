#include "ui/gtk/gtk_widget_peer.h"

#include "ui/gtk/cairo_canvas.h"
#include "ui/gtk/dispatched_event.h"
#include "ui/gtk/event_translation.h"

#include <algorithm>
#include <optional>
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
    // Further buttons have no counterpart; OnButton then returns FALSE and GTK passes the event
    // on.
    default:
      return std::nullopt;
  }
}

}  // namespace

GtkWidgetPeer::GtkWidgetPeer(GtkWidget* widget, GtkWidgetPeer* parent, GtkLayout* container,
                             PeerEvents* events)
    : widget_(widget), container_(container), parent_(parent), events_(events) {
  // A new widget's reference is floating; sinking it makes the peer an owner, so the pointer stays
  // valid even after GTK has destroyed the widget along with its parent.
  g_object_ref_sink(widget_);
  // The mouse handlers use events_ without a check, so they are connected only when it is set.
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
  // Here the widget is an outer shell, such as a form's window, and the layout inside it holds the
  // children.
  if (container_ != nullptr && GTK_WIDGET(container_) != widget_) {
    gtk_container_add(GTK_CONTAINER(widget_), GTK_WIDGET(container_));
    gtk_widget_show(GTK_WIDGET(container_));
  }
  // The parent must have a container. The place is provisional until SetBounds moves the widget.
  if (parent_ != nullptr) gtk_layout_put(parent_->Container(), widget_, 0, 0);
}

GtkWidgetPeer::~GtkWidgetPeer() {
  if (font_ != nullptr) g_object_unref(font_);
  // Destroying takes the widget out of its parent and breaks its signal connections, which carry
  // this peer as data; only then is the peer's own reference given up.
  gtk_widget_destroy(widget_);
  g_object_unref(widget_);
}

void GtkWidgetPeer::SetBounds(const Rect& bounds) {
  bounds_ = bounds;
  // Negative sizes become 0: GTK reads -1 as "natural size", and the cast to guint below would
  // turn -5 into over four billion. bounds_ keeps the values as given.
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
  // A check button is also a GtkButton, so it takes this branch. Widgets of other types ignore the
  // text, and Text gives an empty string for them.
  if (GTK_IS_BUTTON(widget_)) gtk_button_set_label(GTK_BUTTON(widget_), value.c_str());
}

std::string GtkWidgetPeer::Text() const {
  const char* text = nullptr;
  if (GTK_IS_LABEL(widget_)) text = gtk_label_get_text(GTK_LABEL(widget_));
  if (GTK_IS_ENTRY(widget_)) text = gtk_entry_get_text(GTK_ENTRY(widget_));
  if (GTK_IS_BUTTON(widget_)) text = gtk_button_get_label(GTK_BUTTON(widget_));
  // The text belongs to the widget, so it is copied out; a button without a label gives null,
  // which becomes an empty string.
  return text != nullptr ? text : "";
}

namespace {

constexpr const char* kOpaqueKey = "vesharaweb-opaque";

bool Covers(GtkWidget* widget, GtkWidget* ancestor, const GdkRectangle& area);

// Recurses together with Covers and stops at the first child that hides the area. GTK allocates
// the list but not its widgets, so only the list is freed.
bool ChildCovers(GtkWidget* container, GtkWidget* ancestor, const GdkRectangle& area) {
  GList* children = gtk_container_get_children(GTK_CONTAINER(container));
  bool covered = false;
  for (GList* child = children; child != nullptr && !covered; child = child->next) {
    covered = Covers(static_cast<GtkWidget*>(child->data), ancestor, area);
  }
  g_list_free(children);
  return covered;
}

bool Covers(GtkWidget* widget, GtkWidget* ancestor, const GdkRectangle& area) {
  // A hidden or unmapped widget hides nothing, and neither does anything inside it.
  if (!gtk_widget_is_drawable(widget)) return false;
  if (g_object_get_data(G_OBJECT(widget), kOpaqueKey) == nullptr) {
    // An unmarked container may still hold a marked widget, so the search goes on below it.
    return GTK_IS_CONTAINER(widget) && ChildCovers(widget, ancestor, area);
  }
  // What shows of it: its own rectangle cut by each container it lies in.
  GdkRectangle shown{};
  // A marked widget 300 wide in a container 200 wide, both at 0, shows only 0 to 200. An area from
  // 150 to 250 is then not covered, although the widget's own width would reach it.
  for (GtkWidget* part = widget; part != ancestor; part = gtk_widget_get_parent(part)) {
    GdkRectangle box{0, 0, gtk_widget_get_allocated_width(part),
                     gtk_widget_get_allocated_height(part)};
    if (!gtk_widget_translate_coordinates(part, ancestor, 0, 0, &box.x, &box.y)) return false;
    if (part == widget) {
      shown = box;
    } else if (!gdk_rectangle_intersect(&shown, &box, &shown)) {
      return false;
    }
  }
  // One widget has to cover the area alone: two that each hide half give false, and the surface is
  // painted though nothing of it shows.
  return area.x >= shown.x && area.y >= shown.y && area.x + area.width <= shown.x + shown.width &&
         area.y + area.height <= shown.y + shown.height;
}

}  // namespace

void MarkOpaque(GtkWidget* widget) {
  // Only null or not null matters to Covers; the 1 has no meaning of its own.
  g_object_set_data(G_OBJECT(widget), kOpaqueKey, GINT_TO_POINTER(1));
}

bool UnderOpaqueWidget(GtkWidget* ancestor, const GdkRectangle& area) {
  // The search starts at the children, so a mark on the ancestor itself does not count.
  return ChildCovers(ancestor, ancestor, area);
}

// Static because Update repaints a whole toplevel: a paint in one peer must also stop an Update
// called on another.
int GtkWidgetPeer::painting_ = 0;

// Containers paint their colour themselves; a layout draws no background of its own.
void GtkWidgetPeer::PaintSurface(cairo_t* cr) {
  ++painting_;
  // The colour goes first, since it fills the entire clip and would wipe out what PeerPaint draws.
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
  GdkRectangle area;
  // A layout's content lies in its bin window, and the draw signal can come for its outer window
  // too; only the former is painted.
  if (gtk_cairo_should_draw_window(cr, gtk_layout_get_bin_window(GTK_LAYOUT(widget))) &&
      gdk_cairo_get_clip_rectangle(cr, &area) && !UnderOpaqueWidget(widget, area)) {
    static_cast<GtkWidgetPeer*>(self)->PaintSurface(cr);
  }
  // FALSE lets GTK's own handler run next, which draws the child widgets over this surface.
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
  // Besides a running paint, a widget without a window or not mapped has nothing to bring up to
  // date.
  if (painting_ > 0 || window == nullptr || !gtk_widget_get_mapped(widget_)) return;
  G_GNUC_BEGIN_IGNORE_DEPRECATIONS
  gdk_window_process_updates(window, TRUE);
  G_GNUC_END_IGNORE_DEPRECATIONS
}

// Font properties are inherited in GTK's CSS, so the widget's own labels take them too.
void GtkWidgetPeer::SetFont(const Font& font) {
  GtkStyleContext* style = gtk_widget_get_style_context(widget_);
  // One provider is added once and reloaded on later calls, so a new font replaces the old one
  // instead of piling up. A pixelHeight of 13 gives "font-size: 13px".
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
    // The chain follows the order of the span. GTK copies the list, so it is freed below; the
    // widgets stay with their peers.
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
  const auto press = DispatchedEvent::CurrentPress();
  if (!button || press == PressKind::kRepeat) return FALSE;
  if (event->type == GDK_BUTTON_PRESS && peer->Pressed(*event)) return TRUE;
  MouseEvent mouse;
  mouse.kind = event->type == GDK_BUTTON_RELEASE  ? MouseEvent::Kind::Up
               : press == PressKind::kDoubleClick ? MouseEvent::Kind::DoubleClick
                                                  : MouseEvent::Kind::Down;
  mouse.button = *button;
  mouse.x = SaturatedInt(event->x);
  mouse.y = SaturatedInt(event->y);
  mouse.shift = (event->state & GDK_SHIFT_MASK) != 0;
  mouse.control = (event->state & GDK_CONTROL_MASK) != 0;
  peer->events_->PeerMouse(mouse);
  // The pointer was over this control's own surface: its parents must not see it again.
  return TRUE;
}

gboolean GtkWidgetPeer::OnMotion(GtkWidget* /*widget*/, GdkEventMotion* event, gpointer self) {
  auto* peer = static_cast<GtkWidgetPeer*>(self);
  // A move fills in just the position; button and modifiers keep their defaults.
  MouseEvent mouse;
  mouse.kind = MouseEvent::Kind::Move;
  mouse.x = SaturatedInt(event->x);
  mouse.y = SaturatedInt(event->y);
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
  // Null until the widget is realized, so a handle taken before then does not identify the window
  // it gets later.
  return reinterpret_cast<WindowHandle>(gtk_widget_get_window(widget_));
}

}  // namespace ui::gtk
