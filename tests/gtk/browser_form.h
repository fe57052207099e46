#pragma once

#include <functional>

#include "ui/application.h"
#include "ui/browser/web_browser.h"
#include "ui/form.h"

// A form the size of its browser.
class BrowserForm : public ui::Form {
 public:
  explicit BrowserForm(ui::ApplicationObject& application);
  browser::WebBrowser browser;
};

// Runs the loop until done holds, 20 s at most: a page that takes longer has failed.
bool RunUntil(const std::function<bool()>& done);
