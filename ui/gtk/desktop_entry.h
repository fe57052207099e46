#pragma once

#include <optional>
#include <string>

namespace ui::gtk {

// The text of a desktop entry that starts target; comment is shown as its description, and the
// program's icon and window class are named. None for a target that no valid entry can start.
std::optional<std::string> DesktopEntry(const std::string& target, const std::string& name,
                                        const std::string& comment);

}  // namespace ui::gtk
