#pragma once

#include "ui/control.h"
#include "ui/form.h"
#include "ui/graphic_control.h"

// The cache cleaner dialog; created hidden at start-up and shown beside the game window. Its
// boxes and its report lines stay as they are from one showing to the next.
class TForm3 : public ui::Form {
 public:
  explicit TForm3(ui::ApplicationObject& application);

  // Sweep the browser's cache.
  ui::CheckBox CheckBox1;
  // The Flash cache: nothing to sweep, reported as cleaned.
  ui::CheckBox CheckBox2;
  // The warning above the button.
  ui::Label Label1;
  // Cleans what the boxes ask for.
  ui::Button Button1;
  // One report line per cleaning.
  ui::ListBox ListBox1;

  void Button1Click();

 private:
  // True when the sweep went through the whole cache.
  bool SweepUrlCache();
};
