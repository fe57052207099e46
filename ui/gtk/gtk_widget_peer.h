#pragma once

#include <gtk/gtk.h>

#include <string>

#include "ui/peer.h"

namespace ui::gtk {

// One control as a GTK widget placed at pixel positions in its parent's GtkLayout. Layouts
// are used as containers because they clip their children and never grow to fit them, as a
// window's client area does.
class GtkWidgetPeer : public virtual WidgetPeer {
 public:
  // widget is placed into parent's container; container (if any) receives this control's
  // children.
  GtkWidgetPeer(GtkWidget* widget, GtkWidgetPeer* parent, GtkLayout* container);
  ~GtkWidgetPeer() override;
  GtkWidgetPeer(const GtkWidgetPeer&) = delete;
  GtkWidgetPeer& operator=(const GtkWidgetPeer&) = delete;

  void SetBounds(const Rect& bounds) override;
  Rect Bounds() const override { return bounds_; }
  void SetVisible(bool visible) override;
  void SetText(std::string_view text) override;
  std::string Text() const override;
  void SetColor(Color color) override;
  void SetFont(const Font& font, Color color) override;
  void SetFocus() override { gtk_widget_grab_focus(FocusWidget()); }
  WindowHandle Handle() const override;

  GtkWidget* Widget() const { return widget_; }
  GtkLayout* Container() const { return container_; }

 protected:
  virtual GtkWidget* FocusWidget() const { return widget_; }
  void SetStoredBounds(const Rect& bounds) { bounds_ = bounds; }

 private:
  static gboolean PaintBackground(GtkWidget* widget, cairo_t* cr, gpointer self);
  void UpdateCss();

  GtkWidget* widget_;
  GtkLayout* container_;
  GtkWidgetPeer* parent_;
  bool visible_ = false;
  GtkCssProvider* css_ = nullptr;
  Rect bounds_;
  bool hasColor_ = false;
  Color color_;
  std::string fontCss_;
};

// A top-level window: a GtkWindow whose only child is the client-area layout.
class GtkFormPeer : public GtkWidgetPeer, public FormPeer {
 public:
  explicit GtkFormPeer(PeerEvents& events);

  void SetBounds(const Rect& bounds) override;
  void SetText(std::string_view text) override;
  std::string Text() const override;
  void SetColor(Color color) override;
  void SetMinimumSize(int width, int height) override;
  void Minimize() override { gtk_window_iconify(Window()); }
  void Repaint() override;

 private:
  GtkWindow* Window() const { return GTK_WINDOW(Widget()); }
  static gboolean OnDelete(GtkWidget*, GdkEvent*, gpointer self);
  static gboolean OnConfigure(GtkWidget*, GdkEventConfigure* event, gpointer self);

  PeerEvents& events_;
};

std::unique_ptr<WidgetPeer> CreateGtkWidget(WidgetKind kind, GtkWidgetPeer& parent,
                                            PeerEvents& events);

}  // namespace ui::gtk
