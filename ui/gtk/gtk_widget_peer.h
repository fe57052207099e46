#pragma once

#include <gtk/gtk.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "ui/peer.h"

namespace ui::gtk {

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
  virtual void PointerMoved(const GdkEventMotion& /*event*/) {}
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
  // Draw handlers running now: a repaint asked for meanwhile waits for the next frame.
  static int painting_;
};

// A top-level window: a GtkWindow whose only child is the client-area layout.
class GtkFormPeer : public GtkWidgetPeer, public FormPeer {
 public:
  explicit GtkFormPeer(PeerEvents& events);
  ~GtkFormPeer() override;
  // Sees every input event: starts a move asked for by BeginMoveDrag once the pointer moves.
  static void FollowPointer(const GdkEvent& event);

  void SetBounds(const Rect& bounds) override;
  void SetText(std::string_view text) override;
  std::string Text() const override;
  void SetColor(Color color) override;
  void SetMinimumSize(int width, int height) override;
  void Minimize() override { gtk_window_iconify(Window()); }
  void Repaint() override;
  void SetBorderless(bool borderless) override { gtk_window_set_decorated(Window(), !borderless); }
  void BeginMoveDrag() override;
  void SetColorKey(std::optional<Color> key) override;
  void DefaultWindowProc(WindowMessage& message) override;
  void SetDialogFrame(FormPeer& owner) override;
  void SetBusyCursor(bool busy) override;
  void Prepare() override;

 protected:
  bool Pressed(const GdkEventButton& event) override;
  void PointerMoved(const GdkEventMotion& event) override;

 private:
  GtkWindow* Window() const { return GTK_WINDOW(Widget()); }
  // The form's answer to WM_NCHITTEST at a screen point.
  std::intptr_t HitTest(double screenX, double screenY);
  static gboolean OnDrawForm(GtkWidget* widget, cairo_t* cr, gpointer self);
  void UpdateShape(cairo_surface_t* surface);
  static gboolean OnDelete(GtkWidget*, GdkEvent*, gpointer self);
  static gboolean OnConfigure(GtkWidget*, GdkEventConfigure* event, gpointer self);
  static gboolean OnPrepareDue(gpointer self);

  PeerEvents& events_;
  std::optional<Color> colorKey_;
  static GtkFormPeer* movePending_;
  const char* cursorName_ = nullptr;
  int pressX_ = 0;
  int pressY_ = 0;
  // A dialog frame: the client area keeps the size it was given.
  bool fixedSize_ = false;
  guint prepareSource_ = 0;
  std::size_t shapeOf_ = 0;  // digest of the surface the current shape was taken from
};

}  // namespace ui::gtk
