#include "cache/clean_cache.h"

TForm3::TForm3(ui::ApplicationObject& application) : ui::Form(application) {
  SetCaption("清理缓存");
  SetColor({240, 240, 240});
  SetBounds(0, 0, 337, 272);
}
