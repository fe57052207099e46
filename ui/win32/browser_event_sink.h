#pragma once

#include <windows.h>

#include "ui/browser/browser_peer.h"
#include "ui/win32/com_object.h"

namespace ui::win32 {

// Receives the WebBrowser control's DWebBrowserEvents2 and hands the events the windows use to
// BrowserEvents; every other event is ignored. The control runs pages in this process, so it
// never reports a process gone; its leave-page question has no event of its own.
class BrowserEventSink : public ComObject<IDispatch> {
 public:
  // control identifies the control's own top-level browser object, so that frame events can be
  // told apart. It is compared, never called, and must outlive Detach.
  BrowserEventSink(browser::BrowserEvents& events, IUnknown* control)
      : events_(&events), control_(control) {}
  // After this no event reaches BrowserEvents, however long the control keeps the sink.
  void Detach() { events_ = nullptr; }

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override;
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo** info) override;
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override;
  HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* params, VARIANT*,
                                   EXCEPINFO*, UINT*) override;

 private:
  browser::Frame FrameOf(const VARIANT& pDisp) const;

  browser::BrowserEvents* events_;
  IUnknown* control_;
};

}  // namespace ui::win32
