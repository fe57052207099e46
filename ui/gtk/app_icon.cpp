/*
 * Gives the application's PNG icons to GTK as the default window icon and writes them into the
 * user's icon theme.
 */
#include "ui/gtk/app_icon.h"

#include <gtk/gtk.h>

#include "ui/gtk/image_decoding.h"

namespace ui::gtk {

void SetDefaultWindowIcon(const AppIcon& icon) {
  GList* pictures = nullptr;
  for (const auto& picture : icon) {
    if (GdkPixbuf* pixbuf = LoadPixbuf(picture.png)) pictures = g_list_append(pictures, pixbuf);
  }
  gtk_window_set_default_icon_list(pictures);
  // GTK holds its own references, so the list and ours are released here.
  g_list_free_full(pictures, g_object_unref);
}

void InstallThemeIcon(const AppIcon& icon, const std::string& dataHome, const std::string& name) {
  for (const auto& [size, png] : icon) {
    const std::string edge = std::to_string(size);
    const std::string folder = dataHome + "/icons/hicolor/" + edge + "x" + edge + "/apps";
    // A folder that already exists counts as success; a failure skips only this size.
    if (g_mkdir_with_parents(folder.c_str(), 0755) != 0) continue;
    const std::string path = folder + "/" + name + ".png";
    g_file_set_contents(path.c_str(), reinterpret_cast<const char*>(png.data()),
                        static_cast<gssize>(png.size()), nullptr);
  }
}

}  // namespace ui::gtk
