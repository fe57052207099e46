#include "ui/gtk/html_document.h"

#include <glib.h>

#include "ui/browser/script_string.h"
#include "ui/gtk/webkit_browser.h"

namespace ui::gtk {

namespace {

bool IsJavaScript(std::string_view language) {
  return g_ascii_strcasecmp(std::string(language).c_str(), "JavaScript") == 0;
}

class WebKitElement : public browser::HtmlElement {
 public:
  WebKitElement(WebKitBrowserPeer& peer, std::string element)
      : peer_(peer), element_(std::move(element)) {}
  std::unique_ptr<browser::HtmlStyle> Style() override {
    return std::make_unique<WebKitStyle>(peer_, element_);
  }

 private:
  WebKitBrowserPeer& peer_;
  std::string element_;
};

class WebKitWindow : public browser::HtmlWindow {
 public:
  explicit WebKitWindow(WebKitBrowserPeer& peer) : peer_(peer) {}
  void ExecScript(std::string_view code, std::string_view language) override {
    if (IsJavaScript(language)) peer_.Evaluate(std::string(code));
  }

 private:
  WebKitBrowserPeer& peer_;
};

}  // namespace

void WebKitStyle::Put(std::string_view property, std::string_view value) {
  peer_.Evaluate("(function (e) { if (e && e.style) e.style[" + browser::ScriptString(property) +
                 "] = " + browser::ScriptString(value) + "; })(" + element_ + ");");
}

std::string WebKitDocument::Title() { return peer_.State().title; }

std::unique_ptr<browser::HtmlElement> WebKitDocument::Body() {
  if (!peer_.State().hasBody) return nullptr;
  return std::make_unique<WebKitElement>(peer_, "document.body");
}

std::unique_ptr<browser::HtmlWindow> WebKitDocument::ParentWindow() {
  return std::make_unique<WebKitWindow>(peer_);
}

}  // namespace ui::gtk
