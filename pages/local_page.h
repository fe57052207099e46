#pragma once

#include <string>

// A page the client writes into a blank page itself, in the style of the loading line: a line
// of text on the dark background and a link that loads address.
struct LocalPage {
  std::string message;
  std::string linkText;
  std::string address;
  // The page loads address by itself this long after it shows; never when 0.
  int retrySeconds = 0;
};

// The script that writes page into the current (blank) document.
std::string LocalPageScript(const LocalPage& page);
