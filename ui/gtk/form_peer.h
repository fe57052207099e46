#pragma once

#include <gtk/gtk.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "ui/gtk/edge_cursor.h"
#include "ui/gtk/gtk_widget_peer.h"

namespace ui::gtk {

// A top-level window: a GtkWindow whose only child is the client-area layout.
class GtkFormPeer : public GtkWidgetPeer, public FormPeer {
 public:
  explicit GtkFormPeer(PeerEvents& events);
  ~GtkFormPeer() override;
  // Sees every input event: starts a move asked for by BeginMoveDrag once the pointer moves.
  static void FollowPointer(const GdkEvent& event);

  // A form's edges lie above its controls, as a system frame's border would: a press, or the
  // motion of a pointer no button holds, on a point where the form's hit test answers an edge
  // belongs to the form, whichever of its windows (the web view's too) GDK reports it for.
  struct EdgeHit {
    GtkFormPeer* form;
    std::intptr_t code;
  };
  // The edge under a pointer event, if it is one of those.
  static std::optional<EdgeHit> EdgeUnder(const GdkEvent& event);
  // Uses up an event on an edge: a left press sizes the form, motion shows the edge's cursor.
  static void TakeEdgeEvent(const GdkEvent& event, const EdgeHit& edge);
  // The pointer moved off the edges: the window under it shows its own cursor again.
  static void LeaveEdges() { edgeCursor_.Hide(); }

  void SetBounds(const Rect& bounds) override;
  void SetVisible(bool visible) override;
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

 private:
  GtkWindow* Window() const { return GTK_WINDOW(Widget()); }
  // The form's answer to WM_NCHITTEST at a screen point.
  std::intptr_t HitTest(double screenX, double screenY);
  static gboolean OnDrawForm(GtkWidget* widget, cairo_t* cr, gpointer self);
  void PaintKeyed(cairo_t* cr, cairo_surface_t* surface, int x, int y) const;
  void UpdateShape(cairo_surface_t* surface, const GdkRectangle& area);
  void PaintKeyedAhead();
  cairo_surface_t* OffscreenSurface(int width, int height) const;
  static gboolean OnDelete(GtkWidget*, GdkEvent*, gpointer self);
  static void OnRealize(GtkWidget* widget, gpointer self);
  static gboolean OnConfigure(GtkWidget*, GdkEventConfigure* event, gpointer self);
  static gboolean OnPrepareDue(gpointer self);

  PeerEvents& events_;
  std::optional<Color> colorKey_;
  bool seeThroughKey_ = false;
  // Process-wide, as the pointer is: at most one press waits to become a move, and one
  // cursor shows over whichever edge the pointer is on.
  static GtkFormPeer* movePending_;
  static EdgeCursor edgeCursor_;
  int pressX_ = 0;
  int pressY_ = 0;
  // A dialog frame: the client area keeps the size it was given.
  bool fixedSize_ = false;
  guint prepareSource_ = 0;
  struct RegionDeleter {
    void operator()(cairo_region_t* region) const { cairo_region_destroy(region); }
  };
  using Region = std::unique_ptr<cairo_region_t, RegionDeleter>;
  Region painted_;  // what the paints of a keyed form left opaque; none before the first
  Region shape_;    // the window's shape: the painted part and every child window
  struct SurfaceDeleter {
    void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
  };
  // A keyed form's first frame, painted before the window was mapped.
  std::unique_ptr<cairo_surface_t, SurfaceDeleter> firstFrame_;
};

}  // namespace ui::gtk
