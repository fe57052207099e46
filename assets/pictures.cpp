/*
 * Decodes built-in artwork; an unknown name gives the decoder no bytes.
 */
#include "assets/pictures.h"

#include "assets/assets.h"
#include "ui/toolkit.h"

ui::Bitmap LoadPicture(ui::Toolkit& toolkit, std::string_view name) {
  return toolkit.DecodeImage(Asset(name));
}
