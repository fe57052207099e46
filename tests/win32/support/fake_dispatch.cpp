/*
 * Holds named VARIANT values and serves them through the two steps of IDispatch: IdsOf turns a
 * name into an id, and Call turns the id back into the property to read or write. Ids are
 * positions in properties_, which only grows, so an id stays valid once given out. An accepted
 * write is logged in writes_ and leaves the stored value alone, so later reads still return what
 * the test set.
 */
#include "support/fake_dispatch.h"

#include "ui/win32/text.h"
#include "ui/win32/variant.h"

namespace win32_test {

namespace {

bool SameName(const std::string& a, const std::string& b) {
  return CompareStringOrdinal(ui::win32::Widen(a).c_str(), -1, ui::win32::Widen(b).c_str(), -1,
                              TRUE) == CSTR_EQUAL;
}

}  // namespace

// VARIANT has no destructor, so strings and object references must be given back by hand.
NamedProperties::~NamedProperties() {
  for (Property& property : properties_) VariantClear(&property.value);
}

// The property of that name, created if need be, its value cleared.
NamedProperties::Property& NamedProperties::Slot(const std::string& name) {
  for (Property& property : properties_) {
    // Matches case exactly, unlike IdsOf: "Title" and "title" become two properties, and IdsOf
    // finds the one added first.
    if (property.name == name) {
      // Leaves the value VT_EMPTY but keeps the failing flag, so a property once set failing goes
      // on failing after a new value is set.
      VariantClear(&property.value);
      return property;
    }
  }
  properties_.push_back(Property{.name = name, .value = {}});
  VariantInit(&properties_.back().value);
  return properties_.back();
}

const NamedProperties::Property* NamedProperties::Find(const std::string& name) const {
  for (const Property& property : properties_) {
    if (property.name == name) return &property;
  }
  return nullptr;
}

void NamedProperties::SetText(const std::string& name, const std::wstring& value) {
  VARIANT& slot = Slot(name).value;
  slot.vt = VT_BSTR;
  slot.bstrVal = SysAllocString(value.c_str());
}

void NamedProperties::SetObject(const std::string& name, IDispatch* value) {
  VARIANT& slot = Slot(name).value;
  slot.vt = VT_DISPATCH;
  slot.pdispVal = value;
  // The slot owns a reference of its own, which VariantClear releases later.
  if (value != nullptr) value->AddRef();
}

void NamedProperties::SetNull(const std::string& name) { Slot(name).value.vt = VT_NULL; }

void NamedProperties::SetFailing(const std::string& name) { Slot(name).failing = true; }

std::wstring NamedProperties::TextIn(const std::string& name) const {
  const Property* property = Find(name);
  // A null BSTR is a legal empty string, but a std::wstring cannot be built from a null pointer.
  if (property == nullptr || property->value.vt != VT_BSTR || property->value.bstrVal == nullptr) {
    return {};
  }
  return property->value.bstrVal;
}

// The pointer is borrowed: a caller that keeps it must add its own reference.
IDispatch* NamedProperties::ObjectIn(const std::string& name) const {
  const Property* property = Find(name);
  return property != nullptr && property->value.vt == VT_DISPATCH ? property->value.pdispVal
                                                                  : nullptr;
}

HRESULT NamedProperties::IdsOf(LPOLESTR* names, UINT count, DISPID* ids) {
  // Names after the first would be those of a method's arguments, which properties do not have.
  if (count != 1) return E_INVALIDARG;
  const std::string wanted = ui::win32::Narrow(names[0]);
  for (std::size_t i = 0; i < properties_.size(); ++i) {
    if (SameName(properties_[i].name, wanted)) {
      // Ids start at 1 because 0 is DISPID_VALUE, the default member. The third property, at index
      // 2, gets id 3, and Call subtracts the 1 again.
      ids[0] = static_cast<DISPID>(i + 1);
      return S_OK;
    }
  }
  ids[0] = DISPID_UNKNOWN;
  return DISP_E_UNKNOWNNAME;
}

// A write carries its value as the one named argument DISPID_PROPERTYPUT, as automation
// objects require.
HRESULT NamedProperties::Call(DISPID id, WORD flags, DISPPARAMS* params, VARIANT* result) {
  // Testing for less than 1 first keeps a negative id from turning into a huge index in the cast.
  if (id < 1 || static_cast<std::size_t>(id) > properties_.size()) return DISP_E_MEMBERNOTFOUND;
  Property& property = properties_[static_cast<std::size_t>(id - 1)];
  if (property.failing) return E_FAIL;
  // Tests the bit rather than equality, since callers may combine DISPATCH_PROPERTYGET with
  // DISPATCH_METHOD.
  if ((flags & DISPATCH_PROPERTYGET) != 0 && params->cArgs == 0) {
    if (result == nullptr) return E_POINTER;
    // The caller gets its own string or reference to clear; result must already be initialised, as
    // VariantCopy clears it first.
    return VariantCopy(result, &property.value);
  }
  if (flags == DISPATCH_PROPERTYPUT && params->cArgs == 1 && params->cNamedArgs == 1 &&
      params->rgdispidNamedArgs[0] == DISPID_PROPERTYPUT && params->rgvarg[0].vt == VT_BSTR) {
    writes_.push_back(property.name + "=" + ui::win32::TextOf(params->rgvarg[0].bstrVal));
    return S_OK;
  }
  return DISP_E_BADPARAMCOUNT;
}

}  // namespace win32_test
