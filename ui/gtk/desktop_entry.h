#pragma once

#include <string>
#include <string_view>

namespace ui::gtk {

// One argument of a desktop entry's Exec key, quoted so that launchers pass it on unchanged:
// any path, whatever characters it holds, starts exactly that program.
std::string QuoteExecArgument(std::string_view argument);

// The text of a desktop entry that starts target; comment is shown as its description.
std::string DesktopEntry(const std::string& target, const std::string& name,
                         const std::string& comment);

}  // namespace ui::gtk
