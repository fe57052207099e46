#pragma once

#include <windows.h>

namespace ui::win32 {

// The COM interfaces have no virtual destructor; our objects are deleted only by Release,
// through the virtual destructor below.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnon-virtual-dtor"

// Reference counting for our own COM objects; each one answers QueryInterface itself. Objects
// start with one reference, which the creator adopts into a ComPtr.
template <class... Interfaces>
class ComObject : public Interfaces... {
 public:
  ComObject() = default;
  ComObject(const ComObject&) = delete;
  ComObject& operator=(const ComObject&) = delete;

  ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
  ULONG STDMETHODCALLTYPE Release() override {
    const ULONG left = --references_;
    if (left == 0) delete this;
    return left;
  }

 protected:
  virtual ~ComObject() = default;

 private:
  ULONG references_ = 1;
};

#pragma GCC diagnostic pop

}  // namespace ui::win32
