#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <functional>
#include <string>

#include "browser_form.h"
#include "key_press.h"
#include "ui/application.h"
#include "ui/browser/web_browser.h"
#include "ui/form.h"
#include "ui/gtk/gtk_toolkit.h"
#include "ui/gtk/gtk_widget_peer.h"
#include "ui/gtk/webkit_browser.h"
#include "ui/message.h"

namespace {

void RunFor(int milliseconds) {
  const gint64 end = g_get_monotonic_time() + milliseconds * 1000;
  RunUntil([end] { return g_get_monotonic_time() >= end; });
}

// A key press as GDK's queue gives it to the application, with the modifiers in state.
void QueueKey(GtkWidget* window, guint keyval, guint state = 0) {
  GdkEvent* event = NewKeyPress(window, keyval, state);
  gdk_event_put(event);
  gdk_event_free(event);
}

std::string Title(WebKitWebView* view) {
  const char* title = webkit_web_view_get_title(view);
  return title != nullptr ? title : "";
}

bool Viewable(GtkWidget* window) {
  return gtk_widget_get_window(window) != nullptr &&
         gdk_window_is_viewable(gtk_widget_get_window(window));
}

// The scenario runs inside the application's loop, where input takes the toolkit's path.
class InputPipelineTest : public ::testing::Test {
 protected:
  void RunInLoop(const std::function<void()>& scenario) {
    toolkit.Post([&] {
      scenario();
      app.Terminate();
    });
    app.Run();
  }

  ui::gtk::GtkToolkit toolkit{{}};
  ui::ApplicationObject app{toolkit};
};

// IBus and Fcitx take a key and, when their engine does not want it, put it back into GDK's
// queue marked by bit 25 of its state: the filter saw it when it was pressed, and only its
// widget gets the copy.
TEST_F(InputPipelineTest, AKeyAnInputMethodGivesBackReachesItsWidgetButNotTheFilterAgain) {
  app.Initialize();
  ui::Form* form = nullptr;
  app.CreateForm(form);
  form->Show();
  GtkWidget* window = dynamic_cast<ui::gtk::GtkWidgetPeer&>(form->Peer()).Widget();
  int filtered = 0;
  app.OnMessage = [&](ui::Message& msg, bool&) {
    if (msg.message == ui::kWmKeyDown) ++filtered;
  };
  int delivered = 0;
  g_signal_connect(window, "key-press-event",
                   G_CALLBACK(+[](GtkWidget*, GdkEventKey*, gpointer count) -> gboolean {
                     ++*static_cast<int*>(count);
                     return TRUE;
                   }),
                   &delivered);
  RunInLoop([&] {
    ASSERT_TRUE(RunUntil([&] { return Viewable(window); }));
    QueueKey(window, GDK_KEY_F5);
    ASSERT_TRUE(RunUntil([&] { return delivered == 1; }));
    EXPECT_EQ(filtered, 1);
    QueueKey(window, GDK_KEY_F5, GDK_MODIFIER_RESERVED_25_MASK);
    ASSERT_TRUE(RunUntil([&] { return delivered == 2; }));
    EXPECT_EQ(filtered, 1);
  });
}

// The boss key's way: the browser takes the key, then the filter hides its window. The page
// never answers a key whose window has gone, and the first key after the window is back
// reaches the page.
TEST_F(InputPipelineTest, AKeyWhoseWindowTheFilterHidesLeavesTheNextKeyToThePage) {
  app.Initialize();
  BrowserForm* form = nullptr;
  app.CreateForm(form);
  form->Show();
  GtkWidget* window = dynamic_cast<ui::gtk::GtkWidgetPeer&>(form->Peer()).Widget();
  auto& peer = dynamic_cast<ui::gtk::WebKitBrowserPeer&>(form->browser.Peer());
  WebKitWebView* view = peer.View();
  app.OnMessage = [&](ui::Message& msg, bool& handled) {
    if (msg.message != ui::kWmKeyDown || !form->browser.TakeDialogKey(msg)) return;
    handled = true;
    if (msg.wParam == ui::kVkF9) form->Hide();
  };
  RunInLoop([&] {
    webkit_web_view_load_html(
        view, "<script>addEventListener('keydown', e => document.title += e.key)</script>",
        "http://page.test/");
    ASSERT_TRUE(RunUntil([&] { return Viewable(window) && !webkit_web_view_is_loading(view); }));
    gtk_widget_grab_focus(GTK_WIDGET(view));
    QueueKey(window, GDK_KEY_x);
    ASSERT_TRUE(RunUntil([&] { return Title(view) == "x"; }));

    QueueKey(window, GDK_KEY_F9);
    ASSERT_TRUE(RunUntil([&] { return !Viewable(window); }));
    // Time for the engine to answer a key it was given.
    RunFor(500);
    form->Show();
    ASSERT_TRUE(RunUntil([&] { return Viewable(window); }));
    QueueKey(window, GDK_KEY_a);
    QueueKey(window, GDK_KEY_b);
    RunUntil([&] { return Title(view).ends_with("b"); });
    EXPECT_EQ(Title(view), "xab");
  });
}

}  // namespace
