/*
 * Plays the event source of a browser control for one sink. Advise stores the sink's IDispatch,
 * the event methods pack their arguments into variants and call its Invoke directly, and Unadvise
 * lets it go. The sink has therefore handled an event by the time the raising method returns, and
 * an event raised with no sink connected does nothing.
 */
#include "support/fake_connection_point.h"

#include <exdispid.h>
#include <olectl.h>

namespace win32_test {

namespace {
constexpr DWORD kCookie = 1;
}

void FakeConnectionPoint::NavigateComplete2(IDispatch* pDisp, const std::wstring& url) {
  RaiseCompletion(DISPID_NAVIGATECOMPLETE2, pDisp, url);
}

void FakeConnectionPoint::DocumentComplete(IDispatch* pDisp, const std::wstring& url) {
  RaiseCompletion(DISPID_DOCUMENTCOMPLETE, pDisp, url);
}

// (ppDisp, Cancel, dwFlags, bstrUrlContext, bstrUrl), with no window offered in ppDisp.
VARIANT_BOOL FakeConnectionPoint::NewWindow3(DWORD flags, const std::wstring& url) {
  VARIANT_BOOL cancel = VARIANT_FALSE;
  if (!sink_) return cancel;
  IDispatch* window = nullptr;
  // Filled last first, as Invoke expects: args[0] is bstrUrl and args[4] is ppDisp.
  VARIANT args[5];
  for (VARIANT& arg : args) VariantInit(&arg);
  args[0].vt = VT_BSTR;
  args[0].bstrVal = SysAllocString(url.c_str());
  args[1].vt = VT_BSTR;
  args[1].bstrVal = SysAllocString(L"http://login.test/Vsa");
  args[2].vt = VT_I4;
  args[2].lVal = static_cast<LONG>(flags);
  args[3].vt = VT_BOOL | VT_BYREF;
  // Passed by reference, so the sink's answer lands in the local that is returned.
  args[3].pboolVal = &cancel;
  args[4].vt = VT_DISPATCH | VT_BYREF;
  args[4].ppdispVal = &window;
  DISPPARAMS params{args, nullptr, 5, 0};
  sink_->Invoke(DISPID_NEWWINDOW3, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &params, nullptr,
                nullptr, nullptr);
  // Only the two strings are owned here; the other arguments are a number and pointers to locals.
  VariantClear(&args[0]);
  VariantClear(&args[1]);
  return cancel;
}

void FakeConnectionPoint::RaiseCompletion(DISPID id, IDispatch* pDisp, const std::wstring& url) {
  if (!sink_) return;
  VARIANT address;
  VariantInit(&address);
  address.vt = VT_BSTR;
  address.bstrVal = SysAllocString(url.c_str());
  VARIANT args[2];
  VariantInit(&args[0]);
  args[0].vt = VT_VARIANT | VT_BYREF;
  args[0].pvarVal = &address;
  VariantInit(&args[1]);
  // Borrowed without AddRef, so this variant must not be cleared: VariantClear would release a
  // reference that was never taken.
  args[1].vt = VT_DISPATCH;
  args[1].pdispVal = pDisp;
  DISPPARAMS params{args, nullptr, 2, 0};
  sink_->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &params, nullptr, nullptr,
                nullptr);
  // Frees the URL string; args[0] merely points at this variant, which has to live until Invoke
  // returns.
  VariantClear(&address);
}

HRESULT FakeConnectionPoint::QueryInterface(REFIID iid, void** object) {
  if (iid == IID_IUnknown || iid == IID_IConnectionPoint) {
    *object = static_cast<IConnectionPoint*>(this);
    AddRef();
    return S_OK;
  }
  *object = nullptr;
  return E_NOINTERFACE;
}

HRESULT FakeConnectionPoint::Advise(IUnknown* sink, DWORD* cookie) {
  // A second sink is turned away and the first stays connected.
  if (refuse || sink_) return CONNECT_E_CANNOTCONNECT;
  if (FAILED(sink->QueryInterface(IID_IDispatch, sink_.PutVoid()))) return CONNECT_E_CANNOTCONNECT;
  *cookie = kCookie;
  return S_OK;
}

HRESULT FakeConnectionPoint::Unadvise(DWORD cookie) {
  // The cookie is the same for each connection, so the check on sink_ is what makes a repeated
  // Unadvise fail.
  if (cookie != kCookie || !sink_) return CONNECT_E_NOCONNECTION;
  sink_.Reset();
  return S_OK;
}

}  // namespace win32_test
