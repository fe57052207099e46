/*
 * Compares AdapterAddress with what sysfs reports: the expected addresses are gathered from
 * /sys/class/net first, then adapter numbers are asked for from 0 upwards, ending with one number
 * past the last.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "ui/gtk/network_adapter.h"

namespace {

namespace fs = std::filesystem;

// The same list the kernel shows in /sys/class/net, in interface-index order.
TEST(AdapterAddress, CountsInterfacesWithSixByteAddressesButNotLoopback) {
  // Keyed by interface index, because a directory listing comes in no set order while the adapter
  // numbers follow the index.
  std::map<int, std::array<std::uint8_t, 6>> expected;
  for (const auto& entry : fs::directory_iterator("/sys/class/net")) {
    auto read = [&](const char* name) {
      std::ifstream in(entry.path() / name);
      std::string value;
      std::getline(in, value);
      return value;
    };
    if (read("addr_len") != "6" || read("type") == "772") continue;  // 772: loopback
    std::array<std::uint8_t, 6> address{};
    const std::string text = read("address");
    // Each byte takes three characters, two hex digits and a colon, so byte 2 is read from offset
    // 6.
    for (std::size_t i = 0; i < 6; ++i) {
      address[i] = static_cast<std::uint8_t>(std::stoi(text.substr(i * 3, 2), nullptr, 16));
    }
    expected.emplace(std::stoi(read("ifindex")), address);
  }
  std::uint8_t lana = 0;
  for (const auto& [index, address] : expected) {
    EXPECT_EQ(ui::gtk::AdapterAddress(lana), address) << "interface " << index;
    ++lana;
  }
  EXPECT_FALSE(ui::gtk::AdapterAddress(lana).has_value());
}

}  // namespace
