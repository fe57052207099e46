#pragma once

#include <gtk/gtk.h>

#include <string>

#include "ui/peer.h"

namespace ui::gtk {

// Marks a widget that paints every pixel of its area: what lies under it is never seen.
void MarkOpaque(GtkWidget* widget);
// Whether area, in ancestor's coordinates, lies wholly under one drawn descendant marked opaque.
bool UnderOpaqueWidget(GtkWidget* ancestor, const GdkRectangle& area);

// One control as a GTK widget placed at pixel positions in its parent's GtkLayout. Layouts
// are used as containers because they clip their children and never grow to fit them, as a
// window's client area does.
class GtkWidgetPeer : public virtual WidgetPeer {
 public:
  // widget is placed into parent's container; container (if any) receives this control's
  // children, and then paints and takes the pointer for the portable control's events.
  GtkWidgetPeer(GtkWidget* widget, GtkWidgetPeer* parent, GtkLayout* container,
                PeerEvents* events = nullptr);
  ~GtkWidgetPeer() override;
  GtkWidgetPeer(const GtkWidgetPeer&) = delete;
  GtkWidgetPeer& operator=(const GtkWidgetPeer&) = delete;

  void SetBounds(const Rect& bounds) override;
  Rect Bounds() const override { return bounds_; }
  void SetVisible(bool visible) override;
  void SetText(std::string_view text) override;
  std::string Text() const override;
  void SetColor(Color color) override;
  void SetFocus() override { gtk_widget_grab_focus(FocusWidget()); }
  WindowHandle Handle() const override;
  void Invalidate(const Rect& area) override;
  void Update() override;
  void SetFont(const Font& font) override;
  // GTK grabs the pointer for the pressed widget until the release by itself.
  void SetMouseCapture(bool /*captured*/) override {}
  void SetTabOrder(std::span<WidgetPeer* const> children) override;

  GtkWidget* Widget() const { return widget_; }
  GtkLayout* Container() const { return container_; }

 protected:
  virtual GtkWidget* FocusWidget() const { return widget_; }
  void SetStoredBounds(const Rect& bounds) { bounds_ = bounds; }
  // Paints the colour and the portable control's own surface.
  void PaintSurface(cairo_t* cr);
  // A press on the container's own surface; true when it was used up.
  virtual bool Pressed(const GdkEventButton& /*event*/) { return false; }
  PeerEvents* Events() const { return events_; }

 private:
  static gboolean OnDraw(GtkWidget* widget, cairo_t* cr, gpointer self);
  static gboolean OnButton(GtkWidget* widget, GdkEventButton* event, gpointer self);
  static gboolean OnMotion(GtkWidget* widget, GdkEventMotion* event, gpointer self);
  static gboolean OnLeave(GtkWidget* widget, GdkEventCrossing* event, gpointer self);

  GtkWidget* widget_;
  GtkLayout* container_;
  GtkWidgetPeer* parent_;
  PeerEvents* events_;
  Rect bounds_;
  bool hasColor_ = false;
  Color color_;
  GtkCssProvider* font_ = nullptr;
  // Draw handlers running now, in any widget (GTK draws one frame at a time): a repaint asked
  // for meanwhile waits for the next frame.
  static int painting_;
};

}  // namespace ui::gtk
