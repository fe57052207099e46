/*
 * Wraps MSHTML interfaces for the browser document model: a document hands out its body and its
 * window, and the body hands out its style. Each call asks the control afresh and caches nothing.
 * A lookup that fails gives a null pointer, or an empty string for the title, so callers test
 * before going further.
 */
#include "ui/win32/html_document.h"

#include "ui/win32/dispatch.h"
#include "ui/win32/variant.h"

namespace ui::win32 {

namespace {

class HtmlElement : public browser::HtmlElement {
 public:
  explicit HtmlElement(ComPtr<IHTMLElement> element) : element_(std::move(element)) {}
  std::unique_ptr<browser::HtmlStyle> Style() override {
    ComPtr<IHTMLStyle> style;
    if (FAILED(element_->get_style(style.Put())) || !style) return nullptr;
    auto object = style.As<IDispatch>(IID_IDispatch);
    if (!object) return nullptr;
    return std::make_unique<DispatchStyle>(std::move(object), false);
  }

 private:
  ComPtr<IHTMLElement> element_;
};

class HtmlWindow2 : public browser::HtmlWindow {
 public:
  explicit HtmlWindow2(ComPtr<IHTMLWindow2> window) : window_(std::move(window)) {}
  void ExecScript(std::string_view code, std::string_view language) override {
    const Bstr script(code);
    const Bstr scriptLanguage(language);
    // The call needs somewhere to put the script's return value; neither that nor the HRESULT
    // reaches the caller.
    Variant result;
    window_->execScript(script.Get(), scriptLanguage.Get(), result.Put());
  }

 private:
  ComPtr<IHTMLWindow2> window_;
};

}  // namespace

std::string HtmlDocument2::Title() {
  BSTR title = nullptr;
  if (FAILED(document_->get_title(&title))) return {};
  std::string text = TextOf(title);
  // The BSTR belongs to the caller of get_title, so it is freed once its text is copied.
  SysFreeString(title);
  return text;
}

std::unique_ptr<browser::HtmlElement> HtmlDocument2::Body() {
  ComPtr<IHTMLElement> body;
  // get_body can succeed with a null body while a page is still loading, so the HRESULT alone is
  // not enough.
  if (FAILED(document_->get_body(body.Put())) || !body) return nullptr;
  return std::make_unique<HtmlElement>(std::move(body));
}

std::unique_ptr<browser::HtmlWindow> HtmlDocument2::ParentWindow() {
  ComPtr<IHTMLWindow2> window;
  if (FAILED(document_->get_parentWindow(window.Put())) || !window) return nullptr;
  return std::make_unique<HtmlWindow2>(std::move(window));
}

}  // namespace ui::win32
