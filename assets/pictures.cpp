#include "assets/pictures.h"

#include "assets/assets.h"
#include "ui/application.h"
#include "ui/toolkit.h"

ui::Bitmap LoadPicture(std::string_view name) {
  return ui::Application->GetToolkit().DecodeImage(Asset(name));
}

void LoadSkins(TGraphicControl1& button, const std::string& prefix) {
  const ui::Bitmap normal = LoadPicture(prefix + "_normal.bmp");
  const ui::Bitmap over = LoadPicture(prefix + "_over.bmp");
  const ui::Bitmap down = LoadPicture(prefix + "_down.bmp");
  button.SetSkinNormal(&normal);
  button.SetSkinOver(&over);
  button.SetSkinDown(&down);
}
