#pragma once

#include "ui/form.h"

// The cache cleaner dialog; created hidden at start-up and shown beside the game window.
class TForm3 : public ui::Form {
 public:
  explicit TForm3(ui::ApplicationObject& application);
};
