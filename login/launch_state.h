#pragma once

#include <cstdint>
#include <string>

// What the login window's handlers share, set while the window is constructed; the hand-over
// passes the channel and the title on to the game window.
struct LaunchState {
  // The build's channel; never changes.
  std::int32_t ChannelIndex = 0;
  // The channel's display name and "-VesharaWEB-", composed once by the creation handler.
  std::string ChannelTitle;
  // Until the first blank page has shown the loading line.
  bool FirstBlankLoad = true;
  // From the hand-over on; never cleared.
  bool HandedOver = false;
};
