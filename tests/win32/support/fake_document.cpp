/*
 * Answers the typed getters by looking up the property of the matching name and asking its object
 * for the typed interface, so the caller receives a reference it must release. Scripts are
 * recorded and not run.
 */
#include "support/fake_document.h"

#include "ui/win32/variant.h"

namespace win32_test {

namespace {

// The interface iid of a property's object; null when the property holds none.
template <class T>
HRESULT Typed(IDispatch* object, REFIID iid, T** out) {
  if (out == nullptr) return E_POINTER;
  *out = nullptr;
  // The outcome is ignored on purpose of the contract: an object without the interface reads like
  // a missing one, as null with S_OK.
  if (object != nullptr) object->QueryInterface(iid, reinterpret_cast<void**>(out));
  return S_OK;
}

}  // namespace

HRESULT FakeElement::get_style(IHTMLStyle** style) {
  return Typed(ObjectIn("style"), IID_IHTMLStyle, style);
}

HRESULT FakeWindow::execScript(BSTR code, BSTR language, VARIANT* result) {
  scripts_.push_back(ui::win32::TextOf(language) + ": " + ui::win32::TextOf(code));
  if (result != nullptr) VariantInit(result);
  return S_OK;
}

HRESULT FakeDocument::get_body(IHTMLElement** body) {
  return Typed(ObjectIn("body"), IID_IHTMLElement, body);
}

HRESULT FakeDocument::get_title(BSTR* title) {
  // A missing title is no error: TextIn gives empty text, so the caller gets an empty string to
  // free.
  if (title == nullptr) return E_POINTER;
  *title = SysAllocString(TextIn("title").c_str());
  return S_OK;
}

HRESULT FakeDocument::get_parentWindow(IHTMLWindow2** window) {
  return Typed(ObjectIn("parentWindow"), IID_IHTMLWindow2, window);
}

}  // namespace win32_test
