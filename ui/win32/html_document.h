#pragma once

#include <windows.h>

#include <mshtml.h>

#include <memory>

#include "ui/browser/document.h"
#include "ui/win32/com_ptr.h"

namespace ui::win32 {

// The current document of a WebBrowser control through the MSHTML document model; each object
// holds its interface only as long as the caller keeps the object.
class HtmlDocument2 : public browser::HtmlDocument {
 public:
  explicit HtmlDocument2(ComPtr<IHTMLDocument2> document) : document_(std::move(document)) {}
  std::string Title() override;
  std::unique_ptr<browser::HtmlElement> Body() override;
  std::unique_ptr<browser::HtmlWindow> ParentWindow() override;

 private:
  ComPtr<IHTMLDocument2> document_;
};

}  // namespace ui::win32
