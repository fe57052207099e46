#include "ui/browser/dialog_text.h"

namespace browser {

namespace {

// A byte that starts a character: anything but a UTF-8 continuation byte.
bool StartsCharacter(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) != 0x80; }

}  // namespace

std::string CappedDialogText(std::string_view text) {
  std::size_t characters = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (!StartsCharacter(text[i])) continue;
    if (characters == kDialogTextLimit) return std::string(text.substr(0, i)) + "……";
    ++characters;
  }
  return std::string(text);
}

}  // namespace browser
