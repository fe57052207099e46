/*
 * Builds the settings and website policies for a web view. The settings start from WebKit's
 * defaults, and a small table of feature names then switches single features on or off.
 */
#include "ui/gtk/control_rules.h"

#include <string_view>

namespace ui::gtk {

namespace {

struct FeatureChoice {
  std::string_view identifier;
  bool enabled;
};

constexpr FeatureChoice kFeatureChoices[] = {
    // Aligns a hidden page's timers to one a second.
    {"HiddenPageDOMTimerThrottling", false},
    // navigator.storage (estimate, persist): engines check their quota before they cache
    // their assets.
    {"StorageAPI", true},
    {"StorageAPIEstimate", true},
};

// Walks the features this WebKit reports rather than the table, so a name it does not know matches
// nothing and is skipped without an error.
void ChooseFeatures(WebKitSettings* settings) {
  WebKitFeatureList* features = webkit_settings_get_all_features();
  for (gsize i = 0; i < webkit_feature_list_get_length(features); ++i) {
    WebKitFeature* feature = webkit_feature_list_get(features, i);
    const std::string_view identifier = webkit_feature_get_identifier(feature);
    for (const FeatureChoice& choice : kFeatureChoices) {
      if (choice.identifier == identifier) {
        webkit_settings_set_feature_enabled(settings, feature, choice.enabled);
      }
    }
  }
  // Comes last: the features and their identifiers belong to the list.
  webkit_feature_list_unref(features);
}

}  // namespace

WebKitWebsitePolicies* NewControlWebsitePolicies() {
  return webkit_website_policies_new_with_policies("autoplay", WEBKIT_AUTOPLAY_ALLOW, nullptr);
}

WebKitSettings* NewControlSettings() {
  WebKitSettings* settings = webkit_settings_new();
  ChooseFeatures(settings);
  return settings;
}

}  // namespace ui::gtk
