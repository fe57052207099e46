#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "ui/win32/com_object.h"
#include "ui/win32/com_ptr.h"

namespace win32_test {

// Named properties as the document model offers them to reads and writes by name: names are
// looked up without regard to case, and reads and writes follow the IDispatch protocol
// strictly.
class NamedProperties {
 public:
  NamedProperties(const NamedProperties&) = delete;
  NamedProperties& operator=(const NamedProperties&) = delete;

  void SetText(const std::string& name, const std::wstring& value);
  void SetObject(const std::string& name, IDispatch* value);
  void SetNull(const std::string& name);
  // A property that exists but whose reads and writes fail.
  void SetFailing(const std::string& name);

  // "name=value" for each accepted write, in order.
  const std::vector<std::string>& Writes() const { return writes_; }

 protected:
  NamedProperties() = default;
  ~NamedProperties();
  // What a property holds: its text, or its object; empty or null for anything else.
  std::wstring TextIn(const std::string& name) const;
  IDispatch* ObjectIn(const std::string& name) const;
  // IDispatch's GetIDsOfNames and Invoke.
  HRESULT IdsOf(LPOLESTR* names, UINT count, DISPID* ids);
  HRESULT Call(DISPID id, WORD flags, DISPPARAMS* params, VARIANT* result);

 private:
  struct Property {
    std::string name;
    VARIANT value;
    bool failing = false;
  };
  Property& Slot(const std::string& name);
  const Property* Find(const std::string& name) const;

  std::vector<Property> properties_;
  std::vector<std::string> writes_;
};

// An automation object offering Interface (IDispatch or an interface built on it) whose
// IDispatch part serves its named properties; the references held on it can be counted.
template <class Interface>
class FakeAutomation : public ui::win32::ComObject<Interface>, public NamedProperties {
 public:
  // References held on this object besides the creator's.
  ULONG ExtraReferences() {
    this->AddRef();
    return this->Release() - 1;
  }

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
    if (iid == IID_IUnknown || iid == IID_IDispatch || iid == iid_) {
      *object = static_cast<Interface*>(this);
      this->AddRef();
      return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
    *count = 0;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID,
                                          DISPID* ids) override {
    return IdsOf(names, count, ids);
  }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* params,
                                   VARIANT* result, EXCEPINFO*, UINT*) override {
    return Call(id, flags, params, result);
  }

 protected:
  explicit FakeAutomation(REFIID iid) : iid_(iid) {}

 private:
  IID iid_;
};

class FakeDispatch : public FakeAutomation<IDispatch> {
 public:
  static ui::win32::ComPtr<FakeDispatch> Create() {
    return ui::win32::ComPtr<FakeDispatch>(new FakeDispatch);
  }

 private:
  FakeDispatch() : FakeAutomation(IID_IDispatch) {}
};

}  // namespace win32_test
