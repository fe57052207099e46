/*
 * Turns UTF-8 text into BSTRs and reads text back out of BSTRs and variants, with lengths passed
 * explicitly rather than found by a terminator.
 */
#include "ui/win32/variant.h"

#include "ui/win32/text.h"

namespace ui::win32 {

Bstr::Bstr(std::string_view utf8) {
  const std::wstring wide = Widen(utf8);
  value_ = SysAllocStringLen(wide.data(), static_cast<UINT>(wide.size()));
}

std::string TextOf(BSTR value) {
  if (value == nullptr) return {};
  return Narrow(std::wstring_view(value, SysStringLen(value)));
}

std::string TextOf(const VARIANT& value) {
  switch (value.vt) {
    case VT_BSTR:
      return TextOf(value.bstrVal);
    case VT_BSTR | VT_BYREF:
      return value.pbstrVal != nullptr ? TextOf(*value.pbstrVal) : std::string();
    // Recurses, so a reference to a variant that itself refers to a BSTR is followed to the text.
    case VT_VARIANT | VT_BYREF:
      return value.pvarVal != nullptr ? TextOf(*value.pvarVal) : std::string();
    default:
      return {};
  }
}

VARIANT MissingArgument() {
  VARIANT missing;
  VariantInit(&missing);
  missing.vt = VT_ERROR;
  missing.scode = DISP_E_PARAMNOTFOUND;
  return missing;
}

}  // namespace ui::win32
