/*
 * Checks that CappedDialogText keeps a text of up to kDialogTextLimit characters as it is and cuts
 * a longer one at the limit, adding an ellipsis.
 */
#include <gtest/gtest.h>

#include <string>

#include "ui/browser/dialog_text.h"

namespace {

using browser::CappedDialogText;
using browser::kDialogTextLimit;

std::string Repeated(const std::string& unit, std::size_t times) {
  std::string text;
  for (std::size_t i = 0; i < times; ++i) text += unit;
  return text;
}

TEST(DialogTextTest, PageTextsAreCappedByCharactersNeverInsideOne) {
  // In the last case the limit falls between two emoji of four bytes each: the first fills the
  // last place and stays whole, the second gives way to the ellipsis.
  const struct {
    std::string text;
    std::string shown;
  } cases[] = {
      {"", ""},
      {Repeated("a", kDialogTextLimit), Repeated("a", kDialogTextLimit)},
      {Repeated("a", kDialogTextLimit + 1), Repeated("a", kDialogTextLimit) + "……"},
      // Three bytes each: the limit counts characters, not bytes.
      {Repeated("警", kDialogTextLimit), Repeated("警", kDialogTextLimit)},
      {Repeated("警", 1024 * 1024), Repeated("警", kDialogTextLimit) + "……"},
      {Repeated("a", kDialogTextLimit - 1) + "😀😀", Repeated("a", kDialogTextLimit - 1) + "😀……"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CappedDialogText(c.text), c.shown) << c.text.size() << " bytes";
  }
}

}  // namespace
