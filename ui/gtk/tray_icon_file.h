#pragma once

#include <string>

#include "ui/bitmap.h"

namespace ui::gtk {

// The tray icon's picture as a file in this user's runtime folder, where panels read icons by
// name from a theme folder. Panels keep what they read under a name: each picture gets a name
// of its own. The file goes with the object.
class TrayIconFile {
 public:
  TrayIconFile();
  ~TrayIconFile();
  TrayIconFile(const TrayIconFile&) = delete;
  TrayIconFile& operator=(const TrayIconFile&) = delete;

  // Writes the picture under a new name; the last one written stays when this fails.
  bool Save(const Bitmap& icon);
  const std::string& Folder() const { return folder_; }
  // Empty until a picture has been written.
  const std::string& Name() const { return name_; }
  std::string Path() const;

 private:
  void Remove();

  std::string folder_;
  std::string name_;
  int serial_ = 0;
};

}  // namespace ui::gtk
