#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <vector>

#include "cache/clean_cache.h"
#include "key_press.h"
#include "ui/application.h"
#include "ui/gtk/gtk_toolkit.h"
#include "ui/gtk/gtk_widget_peer.h"

namespace {

GtkWidget* WidgetOf(const ui::Control& control) {
  return dynamic_cast<ui::gtk::GtkWidgetPeer&>(control.Peer()).Widget();
}

// The keyboard focus, as a window manager gives it: Xvfb has none. GTK moves the focus only
// inside a window that has it.
void GiveKeyboardFocus(GtkWidget* window) {
  GdkEvent* event = gdk_event_new(GDK_FOCUS_CHANGE);
  event->focus_change.window = GDK_WINDOW(g_object_ref(gtk_widget_get_window(window)));
  event->focus_change.in = TRUE;
  gdk_event_set_device(event, Keyboard(window));
  gtk_main_do_event(event);
  gdk_event_free(event);
}

// A key as the keyboard sends it to the window.
void PressKey(GtkWidget* window, guint keyval, guint state = 0) {
  GdkEvent* event = NewKeyPress(window, keyval, state);
  gtk_main_do_event(event);
  gdk_event_free(event);
}

// Tab, or Shift+Tab.
void PressTab(GtkWidget* window, bool shift) {
  if (shift) {
    PressKey(window, GDK_KEY_ISO_Left_Tab, GDK_SHIFT_MASK);
  } else {
    PressKey(window, GDK_KEY_Tab);
  }
}

// The cache cleaner on the GTK backend opens on the Flash box, and GTK's focus chain takes Tab
// and Shift+Tab through the boxes right to left, the button and the list (not by where they
// lie on the screen).
class GtkCacheCleanerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    app.Initialize();
    app.CreateForm(dialog);
    dialog->Show();
    window = WidgetOf(*dialog);
    GiveKeyboardFocus(window);
  }

  ui::gtk::GtkToolkit toolkit{{}};
  ui::ApplicationObject app{toolkit};
  TForm3* dialog = nullptr;
  GtkWidget* window = nullptr;
};

TEST_F(GtkCacheCleanerTest, TabAndShiftTabGoThroughTheCacheCleanerInItsTabOrder) {
  const std::vector<const ui::Control*> controls = {&dialog->CheckBox2, &dialog->CheckBox1,
                                                    &dialog->Button1, &dialog->ListBox1};
  const auto focused = [&]() -> const ui::Control* {
    GtkWidget* focus = gtk_window_get_focus(GTK_WINDOW(window));
    for (const ui::Control* control : controls) {
      if (focus != nullptr &&
          (focus == WidgetOf(*control) || gtk_widget_is_ancestor(focus, WidgetOf(*control)))) {
        return control;
      }
    }
    return nullptr;
  };

  std::vector<const ui::Control*> seen = {focused()};
  for (const bool shift : {false, false, false, true, true, true}) {
    PressTab(window, shift);
    seen.push_back(focused());
  }
  EXPECT_EQ(seen,
            (std::vector<const ui::Control*>{controls[0], controls[1], controls[2], controls[3],
                                             controls[2], controls[1], controls[0]}));
}

// A key typed into the report list opens no search box of its own, as the system's list box
// has none: GTK's would stay painted over the game page behind the dialog.
TEST_F(GtkCacheCleanerTest, TypingInTheReportListOpensNoSearchBox) {
  for (int i = 0; i < 3; ++i) PressTab(window, false);
  PressKey(window, GDK_KEY_a);
  while (g_main_context_iteration(nullptr, FALSE)) {
  }
  int shown = 0;
  GList* windows = gtk_window_list_toplevels();
  for (GList* item = windows; item != nullptr; item = item->next) {
    if (item->data != window && gtk_widget_get_visible(GTK_WIDGET(item->data))) ++shown;
  }
  g_list_free(windows);
  EXPECT_EQ(shown, 0);
}

}  // namespace
