#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <functional>
#include <string>
#include <vector>

#include "browser_form.h"
#include "ui/application.h"
#include "ui/browser/web_browser.h"
#include "ui/form.h"
#include "ui/gtk/gtk_toolkit.h"
#include "ui/gtk/webkit_browser.h"

namespace {

// A press of the first button, or a point of a touch, at the view, as GTK gives it the view.
void RaiseAt(GtkWidget* view, GdkEventType type, guint touch) {
  GdkEvent* event = gdk_event_new(type);
  GdkWindow* window = GDK_WINDOW(g_object_ref(gtk_widget_get_window(view)));
  if (type == GDK_BUTTON_PRESS) {
    event->button.window = window;
    event->button.button = 1;
    event->button.x = event->button.y = 10;
  } else {
    event->touch.window = window;
    event->touch.sequence = reinterpret_cast<GdkEventSequence*>(GUINT_TO_POINTER(touch));
    event->touch.x = event->touch.y = 10;
  }
  GdkSeat* seat = gdk_display_get_default_seat(gtk_widget_get_display(view));
  gdk_event_set_device(event, gdk_seat_get_pointer(seat));
  gtk_widget_event(view, event);
  gdk_event_free(event);
}

// A touchscreen's tap reaches the view as touches, not as a button press: its beginning is the
// player's gesture, and the first window the page asks for after it goes through.
TEST(NewWindowGestureTest, TheFirstWindowAfterEachTapOrClickIsTheGesturesFirst) {
  ui::gtk::GtkToolkit toolkit{{}};
  ui::ApplicationObject app{toolkit};
  app.Initialize();
  BrowserForm* form = nullptr;
  app.CreateForm(form);
  form->Show();
  std::vector<browser::NewWindowRequest> requests;
  form->browser.OnNewWindow3 = [&](const browser::NewWindowRequest& r) { requests.push_back(r); };
  bool loaded = false;
  form->browser.OnDocumentComplete = [&](const browser::Frame&, const std::string&) {
    loaded = true;
  };
  form->browser.Navigate(browser::kBlankPage);
  ASSERT_TRUE(RunUntil([&] { return loaded; }));
  auto& peer = dynamic_cast<ui::gtk::WebKitBrowserPeer&>(form->browser.Peer());
  GtkWidget* view = GTK_WIDGET(peer.View());

  const struct {
    GdkEventType input;  // GDK_NOTHING: none
    bool first;
    const char* what;
  } steps[] = {
      {GDK_TOUCH_BEGIN, true, "a tap"},
      {GDK_NOTHING, false, "the tap's second window"},
      {GDK_TOUCH_UPDATE, false, "the touch moving"},
      {GDK_TOUCH_END, false, "the touch lifted"},
      {GDK_TOUCH_BEGIN, true, "the next tap"},
      {GDK_BUTTON_PRESS, true, "a click"},
  };
  guint touch = 0;
  for (const auto& step : steps) {
    if (step.input == GDK_TOUCH_BEGIN) ++touch;
    if (step.input != GDK_NOTHING) RaiseAt(view, step.input, touch);
    // A script the test evaluates stands in for a tapped link: the engine takes every script
    // its host evaluates for the player's gesture (the client's own scripts go another way).
    const std::size_t before = requests.size();
    webkit_web_view_evaluate_javascript(peer.View(), "window.open('http://new.test/')", -1, nullptr,
                                        nullptr, nullptr, nullptr, nullptr);
    ASSERT_TRUE(RunUntil([&] { return requests.size() > before; })) << step.what;
    EXPECT_TRUE(requests.back().userGesture) << step.what;
    EXPECT_EQ(requests.back().firstOfGesture, step.first) << step.what;
  }
}

}  // namespace
