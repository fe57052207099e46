#pragma once

#include <array>
#include <cstdint>
#include <optional>

namespace ui::gtk {

// The hardware address of the lana-th network interface (in interface-index order) that has a
// six-byte one, loopback left out.
std::optional<std::array<std::uint8_t, 6>> AdapterAddress(std::uint8_t lana);

}  // namespace ui::gtk
