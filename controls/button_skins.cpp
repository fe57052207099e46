/*
 * Loads a button's three pictures by prefix. The button copies each one, so the local bitmaps can
 * go when the function returns.
 */
#include "controls/button_skins.h"

#include "assets/pictures.h"

void LoadSkins(ui::Toolkit& toolkit, TGraphicControl1& button, const std::string& prefix) {
  const ui::Bitmap normal = LoadPicture(toolkit, prefix + "_normal.bmp");
  const ui::Bitmap over = LoadPicture(toolkit, prefix + "_over.bmp");
  const ui::Bitmap down = LoadPicture(toolkit, prefix + "_down.bmp");
  button.SetSkinNormal(&normal);
  button.SetSkinOver(&over);
  button.SetSkinDown(&down);
}
