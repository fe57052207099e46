#pragma once

#include <windows.h>

#include <string>
#include <string_view>

namespace ui::win32 {

// An automation string that frees itself.
class Bstr {
 public:
  explicit Bstr(std::string_view utf8);
  ~Bstr() { SysFreeString(value_); }
  Bstr(const Bstr&) = delete;
  Bstr& operator=(const Bstr&) = delete;
  BSTR Get() const { return value_; }

 private:
  BSTR value_;
};

// A VARIANT that clears itself.
class Variant {
 public:
  Variant() { VariantInit(&value_); }
  ~Variant() { VariantClear(&value_); }
  Variant(const Variant&) = delete;
  Variant& operator=(const Variant&) = delete;
  VARIANT* Put() {
    VariantClear(&value_);
    return &value_;
  }
  VARIANT& Get() { return value_; }
  const VARIANT& Get() const { return value_; }

 private:
  VARIANT value_;
};

// The text of a BSTR, empty for a null one.
std::string TextOf(BSTR value);
// A string argument as events pass it: a BSTR, or a reference to a variant or BSTR holding
// one. Empty for anything else.
std::string TextOf(const VARIANT& value);
// An optional argument that is left out.
VARIANT MissingArgument();

}  // namespace ui::win32
