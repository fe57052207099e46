#pragma once

#include <windows.h>

#include <ocidl.h>

#include <string>

#include "ui/win32/com_object.h"
#include "ui/win32/com_ptr.h"

namespace win32_test {

// The control's end of its DWebBrowserEvents2 connection: keeps the one sink advised to it
// and raises events at it as the control does. Refuses the connection while refuse is set.
class FakeConnectionPoint : public ui::win32::ComObject<IConnectionPoint> {
 public:
  FakeConnectionPoint() = default;

  bool refuse = false;
  bool Connected() const { return static_cast<bool>(sink_); }

  void NavigateComplete2(IDispatch* pDisp, const std::wstring& url);
  void DocumentComplete(IDispatch* pDisp, const std::wstring& url);
  // Returns Cancel as the sink left it.
  VARIANT_BOOL NewWindow3(DWORD flags, const std::wstring& url);

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
  HRESULT STDMETHODCALLTYPE GetConnectionInterface(IID*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetConnectionPointContainer(IConnectionPointContainer**) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE Advise(IUnknown* sink, DWORD* cookie) override;
  HRESULT STDMETHODCALLTYPE Unadvise(DWORD cookie) override;
  HRESULT STDMETHODCALLTYPE EnumConnections(IEnumConnections**) override { return E_NOTIMPL; }

 private:
  // pDisp by value, URL by reference to a variant holding a BSTR; rgvarg holds them last first.
  void RaiseCompletion(DISPID id, IDispatch* pDisp, const std::wstring& url);

  ui::win32::ComPtr<IDispatch> sink_;
};

}  // namespace win32_test
