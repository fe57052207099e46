#pragma once

#include <cstdint>
#include <span>
#include <string_view>

// The artwork built into the executable, by file name; empty for an unknown name.
std::span<const std::uint8_t> Asset(std::string_view name);
