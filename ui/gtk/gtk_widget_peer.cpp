#include "ui/gtk/gtk_widget_peer.h"

#include <gdk/gdkx.h>

#include <algorithm>
#include <sstream>

namespace ui::gtk {

GtkWidgetPeer::GtkWidgetPeer(GtkWidget* widget, GtkWidgetPeer* parent, GtkLayout* container)
    : widget_(widget), container_(container), parent_(parent) {
  g_object_ref_sink(widget_);
  if (container_ != nullptr && GTK_WIDGET(container_) != widget_) {
    gtk_container_add(GTK_CONTAINER(widget_), GTK_WIDGET(container_));
    gtk_widget_show(GTK_WIDGET(container_));
  }
  if (parent_ != nullptr) gtk_layout_put(parent_->Container(), widget_, 0, 0);
}

GtkWidgetPeer::~GtkWidgetPeer() {
  if (css_ != nullptr) g_object_unref(css_);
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

void GtkWidgetPeer::SetVisible(bool visible) {
  visible_ = visible;
  gtk_widget_set_visible(widget_, visible);
}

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

// Containers paint their colour themselves; a layout draws no background of its own.
gboolean GtkWidgetPeer::PaintBackground(GtkWidget* /*widget*/, cairo_t* cr, gpointer self) {
  const Color c = static_cast<GtkWidgetPeer*>(self)->color_;
  cairo_set_source_rgb(cr, c.r / 255.0, c.g / 255.0, c.b / 255.0);
  cairo_paint(cr);
  return FALSE;
}

void GtkWidgetPeer::SetColor(Color color) {
  color_ = color;
  if (container_ == nullptr || hasColor_) {
    gtk_widget_queue_draw(widget_);
    return;
  }
  hasColor_ = true;
  g_signal_connect(container_, "draw", G_CALLBACK(PaintBackground), this);
  gtk_widget_queue_draw(widget_);
}

void GtkWidgetPeer::SetFont(const Font& font, Color color) {
  std::ostringstream css;
  css << "* { font-family: \"" << font.family << "\"; font-size: " << font.pixelHeight
      << "px; color: rgb(" << int{color.r} << "," << int{color.g} << "," << int{color.b} << "); }";
  fontCss_ = css.str();
  UpdateCss();
}

void GtkWidgetPeer::UpdateCss() {
  if (css_ == nullptr) {
    css_ = gtk_css_provider_new();
    gtk_style_context_add_provider(gtk_widget_get_style_context(widget_), GTK_STYLE_PROVIDER(css_),
                                   GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
  }
  gtk_css_provider_load_from_data(css_, fontCss_.c_str(), -1, nullptr);
}

WindowHandle GtkWidgetPeer::Handle() const {
  return reinterpret_cast<WindowHandle>(gtk_widget_get_window(widget_));
}

GtkFormPeer::GtkFormPeer(PeerEvents& events)
    : GtkWidgetPeer(gtk_window_new(GTK_WINDOW_TOPLEVEL), nullptr,
                    GTK_LAYOUT(gtk_layout_new(nullptr, nullptr))),
      events_(events) {
  g_signal_connect(Widget(), "delete-event", G_CALLBACK(OnDelete), this);
  g_signal_connect(Widget(), "configure-event", G_CALLBACK(OnConfigure), this);
}

void GtkFormPeer::SetBounds(const Rect& bounds) {
  SetStoredBounds(bounds);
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

void GtkFormPeer::SetMinimumSize(int width, int height) {
  GdkGeometry hints{};
  hints.min_width = width;
  hints.min_height = height;
  gtk_window_set_geometry_hints(Window(), nullptr, &hints, GDK_HINT_MIN_SIZE);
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
