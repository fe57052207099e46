#pragma once

#include <gtk/gtk.h>

#include <cstdint>
#include <optional>
#include <string>

#include "ui/gtk/gtk_widget_peer.h"
#include "ui/gtk/keyed_shape.h"
#include "ui/gtk/offscreen_pre_paint.h"
#include "ui/gtk/staged_move.h"

namespace ui::gtk {

// A top-level window: a GtkWindow whose only child is the client-area layout.
class GtkFormPeer : public GtkWidgetPeer, public FormPeer {
 public:
  explicit GtkFormPeer(PeerEvents& events);
  ~GtkFormPeer() override;
  // The form of a window, if it is one.
  static GtkFormPeer* OfWindow(GtkWindow* window);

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
  void Prepare() override { prePaint_.Schedule(); }

  GtkWindow* Window() const { return GTK_WINDOW(Widget()); }
  // The form's answer to WM_NCHITTEST at a screen point.
  std::intptr_t HitTest(double screenX, double screenY);

 protected:
  bool Pressed(const GdkEventButton& event) override;

 private:
  void Apply(bool visible);
  static gboolean OnShowDue(gpointer self);
  static gboolean OnDrawForm(GtkWidget* widget, cairo_t* cr, gpointer self);
  static gboolean OnDelete(GtkWidget*, GdkEvent*, gpointer self);
  static void OnRealize(GtkWidget* widget, gpointer self);
  static gboolean OnConfigure(GtkWidget*, GdkEventConfigure* event, gpointer self);
  std::optional<Rect> ShownRect() const;

  PeerEvents& events_;
  KeyedShape keyedShape_;
  // A dialog frame: the client area keeps the size it was given.
  bool fixedSize_ = false;
  OffscreenPrePaint prePaint_;
  StagedMove stagedMove_;
  // Hidden after it had shown.
  bool hidden_ = false;
  // A show that waits for the loop (see SetVisible).
  guint showSource_ = 0;
};

}  // namespace ui::gtk
