#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

// What a build is made for: the operator channel and the operator's addresses.
struct BuildSettings {
  std::int32_t channel = 0;
  // The login host of each channel row, indexed by channel; row 0 has none.
  std::array<std::string, 18> operatorHosts;
  // The document mode each channel's pages need of the Windows browser control; none leaves the
  // control's own.
  std::array<std::optional<std::uint32_t>, 18> browserEmulation;
  std::string gameNumber3;
  std::string serverNumber3;
  std::string gameNumber4;
  std::string gameNumber5;
  std::string gameNumber6;
  std::string gameNumber11;
  std::string siteName12;
  std::string siteName13;
};

// The settings this executable was configured with.
const BuildSettings& TheBuildSettings();
