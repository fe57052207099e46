#include <gtest/gtest.h>
#include <webkit2/webkit2.h>

#include <cstring>

#include "browser_form.h"
#include "ui/application.h"
#include "ui/gtk/gtk_toolkit.h"
#include "ui/gtk/webkit_browser.h"

namespace {

WebKitWebView* ViewOf(BrowserForm& form) {
  return dynamic_cast<ui::gtk::WebKitBrowserPeer&>(form.browser.Peer()).View();
}

// Whether WebKit's feature of that identifier is on in the view's settings.
bool FeatureEnabled(WebKitWebView* view, const char* identifier) {
  WebKitFeatureList* features = webkit_settings_get_all_features();
  bool enabled = true;
  bool found = false;
  for (gsize i = 0; i < webkit_feature_list_get_length(features); ++i) {
    WebKitFeature* feature = webkit_feature_list_get(features, i);
    if (std::strcmp(webkit_feature_get_identifier(feature), identifier) == 0) {
      found = true;
      enabled = webkit_settings_get_feature_enabled(webkit_web_view_get_settings(view), feature);
    }
  }
  webkit_feature_list_unref(features);
  EXPECT_TRUE(found) << identifier;
  return enabled;
}

// Both windows' views, the first and the one made related to it (as the game window's is),
// take the WebBrowser control's rules: a page plays its sound without a click, and a hidden
// page's timers are not throttled.
TEST(ControlRulesTest, EveryViewAllowsAutoplayAndLeavesHiddenPagesTimersAlone) {
  ui::gtk::GtkToolkit toolkit{{}};
  ui::ApplicationObject app{toolkit};
  app.Initialize();
  BrowserForm* first = nullptr;
  BrowserForm* related = nullptr;
  app.CreateForm(first);
  app.CreateForm(related);
  for (WebKitWebView* view : {ViewOf(*first), ViewOf(*related)}) {
    EXPECT_EQ(
        webkit_website_policies_get_autoplay_policy(webkit_web_view_get_website_policies(view)),
        WEBKIT_AUTOPLAY_ALLOW);
    EXPECT_FALSE(FeatureEnabled(view, "HiddenPageDOMTimerThrottling"));
    // Each view has settings of its own (the page's fullscreen offer is set per view).
    EXPECT_NE(webkit_web_view_get_settings(view), nullptr);
  }
  EXPECT_NE(webkit_web_view_get_settings(ViewOf(*first)),
            webkit_web_view_get_settings(ViewOf(*related)));
  // WebKit's default, which the views differ from.
  WebKitWebsitePolicies* defaults = webkit_website_policies_new();
  EXPECT_EQ(webkit_website_policies_get_autoplay_policy(defaults),
            WEBKIT_AUTOPLAY_ALLOW_WITHOUT_SOUND);
  g_object_unref(defaults);
}

}  // namespace
