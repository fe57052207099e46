#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "settings/build_settings.h"

struct ChannelRow {
  std::string displayName;
  std::string loginAddress;
  // The document mode the operator's pages need of the Windows browser control, if any.
  std::optional<std::uint32_t> browserEmulation;
};

// The row of a channel 0 to 17; none for any other number.
std::optional<ChannelRow> LookUpChannel(std::int32_t channel, const BuildSettings& build);

// What a channel number means besides its row, whether it has one or not.
struct ChannelRules {
  bool createsShortcuts = true;
  bool asksBeforeExit = true;
  // The game window's menus in traditional characters.
  bool traditionalCaptions = false;
};

ChannelRules RulesOf(std::int32_t channel);

inline constexpr const char* kTestDisplayName = "测试";
inline constexpr const char* kTitleSuffix = "-VesharaWEB-";
