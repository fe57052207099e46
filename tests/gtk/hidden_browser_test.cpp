#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <cstdlib>
#include <string>

#include "ui/application.h"
#include "ui/browser/web_browser.h"
#include "ui/form.h"
#include "ui/gtk/gtk_toolkit.h"
#include "ui/gtk/webkit_browser.h"

namespace {

class BrowserForm : public ui::Form {
 public:
  explicit BrowserForm(ui::ApplicationObject& application)
      : ui::Form(application), panel(*this), browser(panel) {
    SetBounds(0, 0, 800, 600);
    panel.SetBounds(0, 30, 800, 570);
    browser.SetBounds(-3, -3, 806, 576);
    browser.Hide();
  }
  ui::Panel panel;
  browser::WebBrowser browser;
};

// The window size a page's script sees, as "WxH".
std::string PageSize(WebKitWebView* view) {
  struct Answer {
    bool done = false;
    std::string size;
  } answer;
  webkit_web_view_evaluate_javascript(
      view, "innerWidth + 'x' + innerHeight", -1, nullptr, nullptr, nullptr,
      +[](GObject* source, GAsyncResult* result, gpointer data) {
        auto* out = static_cast<Answer*>(data);
        JSCValue* value =
            webkit_web_view_evaluate_javascript_finish(WEBKIT_WEB_VIEW(source), result, nullptr);
        if (value != nullptr) {
          char* text = jsc_value_to_string(value);
          out->size = text;
          g_free(text);
          g_object_unref(value);
        }
        out->done = true;
      },
      &answer);
  while (!answer.done) g_main_context_iteration(nullptr, TRUE);
  return answer.size;
}

// Runs the loop until done() holds, for at most two seconds.
template <typename Done>
bool Settle(Done done) {
  const gint64 deadline = g_get_monotonic_time() + 2 * G_USEC_PER_SEC;
  while (!done() && g_get_monotonic_time() < deadline) g_main_context_iteration(nullptr, FALSE);
  return done();
}

// A hidden browser in a form that has never been shown but is made ready (as the game window
// is before the hand-over): the page is laid out at the browser's size all the same, and
// follows it, as the WebBrowser control's page does.
class HiddenBrowserTest : public testing::Test {
 protected:
  HiddenBrowserTest() {
    app.Initialize();
    app.CreateForm(form);
    form->Hide();
    form->Prepare();
    view = dynamic_cast<ui::gtk::WebKitBrowserPeer&>(form->browser.Peer()).View();
    webkit_web_view_load_html(view, "<p>page</p>", "about:blank");
    while (webkit_web_view_is_loading(view)) g_main_context_iteration(nullptr, TRUE);
  }

  ui::gtk::GtkToolkit toolkit{{}};
  ui::ApplicationObject app{toolkit};
  BrowserForm* form = nullptr;
  WebKitWebView* view = nullptr;
};

TEST_F(HiddenBrowserTest, PageHasTheBrowsersSizeBeforeTheFormShows) {
  EXPECT_EQ(PageSize(view), "806x576");
  form->browser.SetBounds(-3, -3, 1006, 676);
  EXPECT_EQ(PageSize(view), "1006x676") << "a resize while hidden";
}

TEST_F(HiddenBrowserTest, ShownFormKeepsTheBrowserOutOfSightUntilItShows) {
  form->Show();
  GtkWidget* window = dynamic_cast<ui::gtk::GtkWidgetPeer&>(form->Peer()).Widget();
  ASSERT_TRUE(Settle([&] { return gtk_widget_get_mapped(window); }));
  EXPECT_FALSE(gtk_widget_get_mapped(GTK_WIDGET(view)));
  EXPECT_FALSE(gtk_widget_has_focus(GTK_WIDGET(view)));
  EXPECT_EQ(PageSize(view), "806x576");

  form->browser.Show();
  EXPECT_TRUE(Settle([&] { return gtk_widget_get_mapped(GTK_WIDGET(view)); }));
  EXPECT_EQ(PageSize(view), "806x576");
}

}  // namespace
