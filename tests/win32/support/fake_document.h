#pragma once

#include <string>
#include <vector>

#include "html_stubs.h"
#include "support/fake_dispatch.h"

namespace win32_test {

// The document model's objects, recording what is done to them. Each answers its typed
// properties from its named ones, so that a read through IHTMLDocument2 and a read by name
// find the same object; methods the client does not call answer E_NOTIMPL.

class FakeStyle : public FakeAutomation<IHTMLStyleStubs> {
 public:
  FakeStyle() : FakeAutomation(IID_IHTMLStyle) {}
};

// style: its "style".
class FakeElement : public FakeAutomation<IHTMLElementStubs> {
 public:
  FakeElement() : FakeAutomation(IID_IHTMLElement) {}
  HRESULT STDMETHODCALLTYPE get_style(IHTMLStyle** style) override;
};

class FakeWindow : public FakeAutomation<IHTMLWindow2Stubs> {
 public:
  FakeWindow() : FakeAutomation(IID_IHTMLWindow2) {}
  HRESULT STDMETHODCALLTYPE execScript(BSTR code, BSTR language, VARIANT* result) override;
  // "<language>: <code>" for each script run, in order.
  const std::vector<std::string>& Scripts() const { return scripts_; }

 private:
  std::vector<std::string> scripts_;
};

// body, title and parentWindow: its "body", "title" and "parentWindow".
class FakeDocument : public FakeAutomation<IHTMLDocument2Stubs> {
 public:
  FakeDocument() : FakeAutomation(IID_IHTMLDocument2) {}
  HRESULT STDMETHODCALLTYPE get_body(IHTMLElement** body) override;
  HRESULT STDMETHODCALLTYPE get_title(BSTR* title) override;
  HRESULT STDMETHODCALLTYPE get_parentWindow(IHTMLWindow2** window) override;
};

}  // namespace win32_test
