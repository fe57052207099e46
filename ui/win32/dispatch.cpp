/*
 * Reads and writes COM properties by name, turning failures into AutomationError with the name in
 * its text. A name is first resolved to a DISPID, then invoked. The document helpers chain such
 * reads, from control to document to element to style, and each step holds its own reference to
 * the object it found.
 */
#include "ui/win32/dispatch.h"

#include "ui/win32/text.h"

namespace ui::win32 {

namespace {

[[noreturn]] void Fail(std::string_view what, std::string_view name) {
  throw browser::AutomationError(std::string(what) + " '" + std::string(name) + "'");
}

DISPID IdOf(IDispatch* object, std::string_view name) {
  // A null object throws here, so callers may pass on the result of an earlier lookup unchecked.
  if (object == nullptr) Fail("No object to look up", name);
  std::wstring wide = Widen(name);
  LPOLESTR names[] = {wide.data()};
  DISPID id = DISPID_UNKNOWN;
  if (FAILED(object->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id))) {
    Fail("The object has no property", name);
  }
  return id;
}

// Invoke's error details are ours to free.
HRESULT Invoke(IDispatch* object, DISPID id, WORD flags, DISPPARAMS& params, VARIANT* result) {
  EXCEPINFO error{};
  UINT badArgument = 0;
  const HRESULT hr = object->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, flags, &params, result,
                                    &error, &badArgument);
  SysFreeString(error.bstrSource);
  SysFreeString(error.bstrDescription);
  SysFreeString(error.bstrHelpFile);
  return hr;
}

}  // namespace

void GetByName(IDispatch* object, std::string_view name, Variant& result) {
  const DISPID id = IdOf(object, name);
  DISPPARAMS none{};
  // Both flags are given so that the name may be answered as a property or as a method without
  // arguments.
  if (FAILED(Invoke(object, id, DISPATCH_PROPERTYGET | DISPATCH_METHOD, none, result.Put()))) {
    Fail("Cannot read property", name);
  }
}

void PutByName(IDispatch* object, std::string_view name, std::string_view value) {
  const DISPID id = IdOf(object, name);
  const Bstr text(value);
  VARIANT argument;
  VariantInit(&argument);
  argument.vt = VT_BSTR;
  // The argument only borrows the string from text, so it is not cleared here.
  argument.bstrVal = text.Get();
  // A property write has to pass its new value as an argument named DISPID_PROPERTYPUT.
  DISPID named = DISPID_PROPERTYPUT;
  DISPPARAMS params{&argument, &named, 1, 1};
  if (FAILED(Invoke(object, id, DISPATCH_PROPERTYPUT, params, nullptr))) {
    Fail("Cannot write property", name);
  }
}

ComPtr<IDispatch> ObjectByName(IDispatch* object, std::string_view name) {
  Variant value;
  GetByName(object, name, value);
  const VARIANT& v = value.Get();
  if (v.vt == VT_EMPTY || v.vt == VT_NULL) return {};
  if (v.vt != VT_DISPATCH) Fail("Not an object:", name);
  // The added reference lets the object outlive value; a null pdispVal comes back as a null
  // pointer.
  return ComPtr<IDispatch>::Share(v.pdispVal);
}

std::string CompatModeByName(IDispatch* control) {
  const ComPtr<IDispatch> document = ObjectByName(control, "document");
  Variant mode;
  GetByName(document.Get(), "compatMode", mode);
  Variant text;
  // Converts whatever type the property holds into a string, and throws when that cannot be done.
  if (FAILED(VariantChangeType(text.Put(), &mode.Get(), 0, VT_BSTR))) {
    Fail("Not a text:", "compatMode");
  }
  return TextOf(text.Get());
}

std::unique_ptr<browser::HtmlStyle> StyleByName(IDispatch* control, browser::DocumentPart part) {
  const ComPtr<IDispatch> document = ObjectByName(control, "Document");
  const char* name = part == browser::DocumentPart::Body ? "body" : "documentElement";
  const ComPtr<IDispatch> element = ObjectByName(document.Get(), name);
  if (!element) return nullptr;
  ComPtr<IDispatch> style = ObjectByName(element.Get(), "style");
  // Unlike a missing element, which returns null above, an element without a style throws, as does
  // a missing document.
  if (!style) Fail("No object in", "style");
  return std::make_unique<DispatchStyle>(std::move(style), true);
}

void DispatchStyle::Put(std::string_view property, std::string_view value) {
  try {
    PutByName(style_.Get(), property, value);
  } catch (const browser::AutomationError&) {
    // Only automation failures are swallowed; other exceptions still reach the caller.
    if (reportFailures_) throw;
  }
}

}  // namespace ui::win32
