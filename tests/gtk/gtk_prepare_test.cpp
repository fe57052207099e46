#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include "ui/application.h"
#include "ui/form.h"
#include "ui/gtk/gtk_toolkit.h"
#include "ui/gtk/gtk_widget_peer.h"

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

// A prepared form has its native window and has painted once off screen, still unmapped: the
// first frame then finds fonts and pictures ready.
TEST(GtkPrepareTest, PreparedFormIsRealisedAndPaintedButNotShown) {
  ui::gtk::GtkToolkit toolkit({});
  ui::ApplicationObject app(toolkit);
  app.Initialize();
  PanelForm* form = nullptr;
  app.CreateForm(form);
  form->Hide();
  GtkWidget* window = dynamic_cast<ui::gtk::GtkWidgetPeer&>(form->Peer()).Widget();

  form->Prepare();
  while (gtk_events_pending()) gtk_main_iteration();

  EXPECT_TRUE(gtk_widget_get_realized(window));
  EXPECT_FALSE(gtk_widget_get_mapped(window));
  EXPECT_GE(form->paints, 1);
}

}  // namespace
