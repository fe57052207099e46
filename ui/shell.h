#pragma once

#include <optional>
#include <string>

namespace ui {

enum class ShellFolder { Desktop, Programs };

// The desktop shell: where the executable lies, the user's special folders, and links.
class Shell {
 public:
  virtual ~Shell() = default;
  virtual std::string ModuleFileName() = 0;
  virtual char PathSeparator() const = 0;
  // Empty when the folder cannot be resolved.
  virtual std::optional<std::string> SpecialFolder(ShellFolder folder) = 0;
  // Writes (or replaces) the link folder/name to target; failures are silent.
  virtual void CreateShortcut(const std::string& target, const std::string& folder,
                              const std::string& name) = 0;
  // Opens a web address in the player's default web browser; a failure shows the player nothing.
  // May run a loop of the system's own while the browser starts: not for inside an engine's
  // event.
  virtual void OpenInWebBrowser(const std::string& url) = 0;
};

}  // namespace ui
