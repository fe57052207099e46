/*
 * Lists the system's interfaces with getifaddrs, gathers the link-layer entries that have six-byte
 * addresses in a map sorted by interface index, and picks one by its position there.
 */
#include "ui/gtk/network_adapter.h"

#include <ifaddrs.h>
#include <linux/if_packet.h>
#include <net/if.h>

#include <algorithm>
#include <iterator>
#include <map>

namespace ui::gtk {

std::optional<std::array<std::uint8_t, 6>> AdapterAddress(std::uint8_t lana) {
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return std::nullopt;
  std::map<int, std::array<std::uint8_t, 6>> byIndex;
  for (const ifaddrs* entry = list; entry != nullptr; entry = entry->ifa_next) {
    if (entry->ifa_addr == nullptr || entry->ifa_addr->sa_family != AF_PACKET) continue;
    if ((entry->ifa_flags & IFF_LOOPBACK) != 0) continue;
    const auto* link = reinterpret_cast<const sockaddr_ll*>(entry->ifa_addr);
    if (link->sll_halen != 6) continue;
    std::array<std::uint8_t, 6> address{};
    std::copy_n(link->sll_addr, 6, address.begin());
    byIndex.emplace(link->sll_ifindex, address);
  }
  freeifaddrs(list);
  if (lana >= byIndex.size()) return std::nullopt;
  // lana counts places in the map, not interface indexes: with indexes 2, 3 and 7 kept, lana 1
  // gives the address of index 3.
  return std::next(byIndex.begin(), lana)->second;
}

}  // namespace ui::gtk
