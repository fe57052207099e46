#pragma once

#include <windows.h>

#include <memory>
#include <string>
#include <string_view>

#include "ui/browser/document.h"
#include "ui/win32/com_ptr.h"
#include "ui/win32/variant.h"

namespace ui::win32 {

// Late-bound access through IDispatch: the name is looked up with GetIDsOfNames, then the
// property is read or written with Invoke. Failures throw browser::AutomationError.
void GetByName(IDispatch* object, std::string_view name, Variant& result);
void PutByName(IDispatch* object, std::string_view name, std::string_view value);

// The object a property holds; null when it holds nothing (empty, null or a null object).
// Throws when the read fails or the property holds something other than an object.
ComPtr<IDispatch> ObjectByName(IDispatch* object, std::string_view name);

// document.compatMode, starting from the control's automation object.
std::string CompatModeByName(IDispatch* control);
// The style of document.documentElement or document.body; null when that element is empty.
std::unique_ptr<browser::HtmlStyle> StyleByName(IDispatch* control, browser::DocumentPart part);

// A style object written by name. A style reached by name reports a failed write; one reached
// through the document model ignores it.
class DispatchStyle : public browser::HtmlStyle {
 public:
  DispatchStyle(ComPtr<IDispatch> style, bool reportFailures)
      : style_(std::move(style)), reportFailures_(reportFailures) {}
  void Put(std::string_view property, std::string_view value) override;

 private:
  ComPtr<IDispatch> style_;
  bool reportFailures_;
};

}  // namespace ui::win32
