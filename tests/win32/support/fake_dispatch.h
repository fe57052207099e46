#pragma once

#include <windows.h>

#include <map>
#include <string>
#include <vector>

#include "ui/win32/com_object.h"
#include "ui/win32/com_ptr.h"

namespace win32_test {

// An automation object with named properties, as the document model offers them: names are
// looked up without regard to case, reads and writes follow the IDispatch protocol strictly,
// and the references held on it can be counted.
class FakeDispatch : public ui::win32::ComObject<IDispatch> {
 public:
  static ui::win32::ComPtr<FakeDispatch> Create() {
    return ui::win32::ComPtr<FakeDispatch>(new FakeDispatch);
  }

  void SetText(const std::string& name, const std::wstring& value);
  void SetObject(const std::string& name, FakeDispatch* value);
  void SetNull(const std::string& name);
  // A property that exists but whose reads and writes fail.
  void SetFailing(const std::string& name);

  // "name=value" for each accepted write, in order.
  const std::vector<std::string>& Writes() const { return writes_; }
  // References held on this object besides the creator's.
  ULONG ExtraReferences();

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override;
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID,
                                          DISPID* ids) override;
  HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* params,
                                   VARIANT* result, EXCEPINFO*, UINT*) override;

 private:
  FakeDispatch() = default;
  ~FakeDispatch() override;
  struct Property {
    std::string name;
    VARIANT value;
    bool failing = false;
  };
  Property& Slot(const std::string& name);

  std::vector<Property> properties_;
  std::vector<std::string> writes_;
};

}  // namespace win32_test
