#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "ui/browser/document.h"

namespace ui::gtk {

class WebKitBrowserPeer;

// The top document of a WebKit view. Reads come from what the page last reported to the peer;
// writes are scripts the peer runs in the page, so an object never outlives its use there.
class WebKitDocument : public browser::HtmlDocument {
 public:
  explicit WebKitDocument(WebKitBrowserPeer& peer) : peer_(peer) {}
  std::string Title() override;
  std::unique_ptr<browser::HtmlElement> Body() override;
  std::unique_ptr<browser::HtmlWindow> ParentWindow() override;

 private:
  WebKitBrowserPeer& peer_;
};

// The style of the element a script expression (element) names.
class WebKitStyle : public browser::HtmlStyle {
 public:
  WebKitStyle(WebKitBrowserPeer& peer, std::string element)
      : peer_(peer), element_(std::move(element)) {}
  void Put(std::string_view property, std::string_view value) override;

 private:
  WebKitBrowserPeer& peer_;
  std::string element_;
};

}  // namespace ui::gtk
