/*
 * Writes a bitmap as a PNG and keeps one such file at a time. Save writes the new file before it
 * removes the former one, so a failed write leaves the name and file in use as they were.
 */
#include "ui/gtk/tray_icon_file.h"

#include <gdk-pixbuf/gdk-pixbuf.h>
#include <glib/gstdio.h>
#include <unistd.h>

#include <algorithm>
#include <vector>

#include "ui/gtk/program_identity.h"

namespace ui::gtk {

TrayIconFile::TrayIconFile()
    : folder_(std::string(g_get_user_runtime_dir()) + "/" + kProgramName) {}

TrayIconFile::~TrayIconFile() { Remove(); }

bool TrayIconFile::Save(const Bitmap& icon) {
  if (!icon.Whole() || g_mkdir_with_parents(folder_.c_str(), 0700) != 0) return false;
  // Icon files hold straight alpha.
  std::vector<StraightRgba> rgba(static_cast<std::size_t>(icon.width) * icon.height);
  std::transform(icon.pixels.begin(), icon.pixels.begin() + std::ssize(rgba), rgba.begin(),
                 StraightPixel);
  // The pixbuf borrows the memory of rgba, so it is released while the vector still lives.
  GdkPixbuf* pixbuf =
      gdk_pixbuf_new_from_data(reinterpret_cast<const guchar*>(rgba.data()), GDK_COLORSPACE_RGB,
                               TRUE, 8, icon.width, icon.height, icon.width * 4, nullptr, nullptr);
  // The third attempt of process 812 ends in -tray-812-3; a failed attempt uses up its number too.
  const std::string name = std::string(kProgramName) + "-tray-" + std::to_string(getpid()) + "-" +
                           std::to_string(++serial_);
  const bool saved = gdk_pixbuf_save(pixbuf, (folder_ + "/" + name + ".png").c_str(), "png",
                                     nullptr, nullptr) != FALSE;
  g_object_unref(pixbuf);
  if (!saved) return false;
  // Removes the former file by name_, so it must come before the new name is stored.
  Remove();
  name_ = name;
  return true;
}

std::string TrayIconFile::Path() const { return folder_ + "/" + name_ + ".png"; }

void TrayIconFile::Remove() {
  if (name_.empty()) return;
  g_remove(Path().c_str());
  name_.clear();
  // Only when empty: another running client may keep its icon there.
  g_rmdir(folder_.c_str());
}

}  // namespace ui::gtk
