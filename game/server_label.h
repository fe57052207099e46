#pragma once

#include <optional>
#include <string>
#include <string_view>

// The game window's title when a page has none: the title text, the server number taken from
// an address such as "http://s12.example.com/", and "服". None when the address has no
// "http://s" in any letter case.
std::optional<std::string> ServerLabel(std::string_view url, std::string_view titleText);
