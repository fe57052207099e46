#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "app/build_settings.h"

struct ChannelRow {
  std::string displayName;
  std::string loginAddress;
};

// The row of a channel 0 to 17; none for any other number.
std::optional<ChannelRow> LookUpChannel(std::int32_t channel, const BuildSettings& build);

inline constexpr const char* kTestDisplayName = "测试";
inline constexpr const char* kTitleSuffix = "-VesharaWEB-";
