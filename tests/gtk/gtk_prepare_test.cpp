#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include "ui/application.h"
#include "ui/form.h"
#include "ui/gtk/gtk_toolkit.h"
#include "ui/gtk/gtk_widget_peer.h"

// Last: Xlib's macros (None, Bool) would rename what the headers above declare.
#include <X11/extensions/shape.h>
#include <gdk/gdkx.h>

namespace {

class PanelForm : public ui::Form {
 public:
  explicit PanelForm(ui::ApplicationObject& application) : ui::Form(application), panel(*this) {
    SetBounds(0, 0, 640, 480);
    panel.SetBounds(0, 0, 640, 30);
    panel.OnPainted = [this] { ++paints; };
  }
  ui::Panel panel;
  int paints = 0;
};

// A hidden form with a panel along its top.
class GtkPrepareTest : public testing::Test {
 protected:
  GtkPrepareTest() {
    app.Initialize();
    app.CreateForm(form);
    form->Hide();
    window = dynamic_cast<ui::gtk::GtkWidgetPeer&>(form->Peer()).Widget();
  }

  ui::gtk::GtkToolkit toolkit{{}};
  ui::ApplicationObject app{toolkit};
  PanelForm* form = nullptr;
  GtkWidget* window = nullptr;
};

// A prepared form has its native window and has painted once off screen, still unmapped: the
// first frame then finds fonts and pictures ready.
TEST_F(GtkPrepareTest, PreparedFormIsRealisedAndPaintedButNotShown) {
  form->Prepare();
  while (gtk_events_pending()) gtk_main_iteration();

  EXPECT_TRUE(gtk_widget_get_realized(window));
  EXPECT_FALSE(gtk_widget_get_mapped(window));
  EXPECT_GE(form->paints, 1);
}

// The window never shows the key colour: its outline is in force before its first frame.
TEST_F(GtkPrepareTest, KeyedFormHasItsOutlineBeforeItsFirstFrame) {
  constexpr ui::Color kKey{0x2A, 0x66, 0x87};
  form->SetColor(kKey);
  form->SetColorKey(kKey);
  struct Shape {
    bool seen = false;
    int bounding = 0;
    unsigned int height = 0;
  } atFirstFrame;
  g_signal_connect(window, "draw", G_CALLBACK(+[](GtkWidget* w, cairo_t*, Shape* shape) {
                     if (shape->seen) return FALSE;
                     GdkWindow* gdk = gtk_widget_get_window(w);
                     int clip = 0;
                     int x = 0;
                     int y = 0;
                     unsigned int width = 0;
                     unsigned int unused = 0;
                     XShapeQueryExtents(GDK_WINDOW_XDISPLAY(gdk), GDK_WINDOW_XID(gdk),
                                        &shape->bounding, &x, &y, &width, &shape->height, &clip, &x,
                                        &y, &width, &unused);
                     shape->seen = true;
                     return FALSE;
                   }),
                   &atFirstFrame);

  form->Show();
  while (!atFirstFrame.seen) gtk_main_iteration();

  EXPECT_TRUE(atFirstFrame.bounding);
  EXPECT_EQ(atFirstFrame.height, 30U) << "only the panel is not the key colour";
}

}  // namespace
