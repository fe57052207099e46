#pragma once

namespace ui::win32 {

// The window classes of our own containers: forms and panels.
inline constexpr const wchar_t* kFormClass = L"VesharaWEB.Form";
inline constexpr const wchar_t* kPanelClass = L"VesharaWEB.Panel";

}  // namespace ui::win32
