#include "ui/gtk/control_rules.h"

#include <string_view>

namespace ui::gtk {

namespace {

// WebKit's feature that aligns a hidden page's timers to one a second.
constexpr std::string_view kHiddenPageTimerThrottling = "HiddenPageDOMTimerThrottling";

void DisableFeature(WebKitSettings* settings, std::string_view identifier) {
  WebKitFeatureList* features = webkit_settings_get_all_features();
  for (gsize i = 0; i < webkit_feature_list_get_length(features); ++i) {
    WebKitFeature* feature = webkit_feature_list_get(features, i);
    if (identifier == webkit_feature_get_identifier(feature)) {
      webkit_settings_set_feature_enabled(settings, feature, FALSE);
      break;
    }
  }
  webkit_feature_list_unref(features);
}

}  // namespace

WebKitWebsitePolicies* NewControlWebsitePolicies() {
  return webkit_website_policies_new_with_policies("autoplay", WEBKIT_AUTOPLAY_ALLOW, nullptr);
}

WebKitSettings* NewControlSettings() {
  WebKitSettings* settings = webkit_settings_new();
  DisableFeature(settings, kHiddenPageTimerThrottling);
  return settings;
}

}  // namespace ui::gtk
