/*
 * Switches on two WebKit features found by identifier in the engine's full list; where neither is
 * listed, the settings stay as they are.
 */
#include "ui/gtk/storage_api.h"

#include <string_view>

namespace ui::gtk {

void OfferStorageApi(WebKitSettings* settings) {
  WebKitFeatureList* features = webkit_settings_get_all_features();
  for (gsize i = 0; i < webkit_feature_list_get_length(features); ++i) {
    // Borrowed from the list, which is released after the loop.
    WebKitFeature* feature = webkit_feature_list_get(features, i);
    const std::string_view name = webkit_feature_get_identifier(feature);
    if (name == "StorageAPI" || name == "StorageAPIEstimate") {
      webkit_settings_set_feature_enabled(settings, feature, TRUE);
    }
  }
  webkit_feature_list_unref(features);
}

}  // namespace ui::gtk
