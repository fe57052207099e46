#pragma once

#include <cstdint>
#include <string>

namespace ui::win32 {

// Where the WebBrowser control looks up, by executable file name, the document mode a program
// asks of it (FEATURE_BROWSER_EMULATION).
inline constexpr const wchar_t* kBrowserEmulationKey =
    L"Software\\Microsoft\\Internet Explorer\\Main\\FeatureControl\\FEATURE_BROWSER_EMULATION";

// Asks the controls of the executable at modulePath for a document mode, for the current user.
// Read when the process creates its first control; another program's value is left alone.
// Failures are silent.
void SetBrowserEmulation(const std::string& modulePath, std::uint32_t mode);

}  // namespace ui::win32
