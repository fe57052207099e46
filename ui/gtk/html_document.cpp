/*
 * Carries reads and writes on a browser page's top document through one DocumentView. Title and
 * body presence are read from the view's stored state, while style changes and scripts leave as
 * text for Evaluate. Elements and styles hold a script expression, not a handle, so the page
 * evaluates it again on each write.
 */
#include "ui/gtk/html_document.h"

#include <glib.h>

#include "ui/browser/script_string.h"

namespace ui::gtk {

namespace {

bool IsJavaScript(std::string_view language) {
  return g_ascii_strcasecmp(std::string(language).c_str(), "JavaScript") == 0;
}

class WebKitElement : public browser::HtmlElement {
 public:
  WebKitElement(DocumentView& view, std::string element)
      : view_(view), element_(std::move(element)) {}
  std::unique_ptr<browser::HtmlStyle> Style() override {
    return std::make_unique<WebKitStyle>(view_, element_);
  }

 private:
  DocumentView& view_;
  std::string element_;
};

class WebKitWindow : public browser::HtmlWindow {
 public:
  explicit WebKitWindow(DocumentView& view) : view_(view) {}
  void ExecScript(std::string_view code, std::string_view language) override {
    if (IsJavaScript(language)) view_.Evaluate(std::string(code));
  }

 private:
  DocumentView& view_;
};

}  // namespace

void WebKitStyle::Put(std::string_view property, std::string_view value) {
  // element_ goes in unquoted because the page must evaluate it; if that yields null or something
  // without a style, the function does nothing.
  view_.Evaluate("(function (e) { if (e && e.style) e.style[" + browser::ScriptString(property) +
                 "] = " + browser::ScriptString(value) + "; })(" + element_ + ");");
}

std::string WebKitDocument::Title() { return view_.State().title; }

std::unique_ptr<browser::HtmlElement> WebKitDocument::Body() {
  if (!view_.State().hasBody) return nullptr;
  return std::make_unique<WebKitElement>(view_, "document.body");
}

std::unique_ptr<browser::HtmlWindow> WebKitDocument::ParentWindow() {
  return std::make_unique<WebKitWindow>(view_);
}

}  // namespace ui::gtk
