#pragma once

#include <cstdint>

namespace ui {

struct Point {
  int x = 0;
  int y = 0;
  bool operator==(const Point&) const = default;
};

struct Rect {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  bool operator==(const Rect&) const = default;
};

struct Color {
  std::uint8_t r = 0;
  std::uint8_t g = 0;
  std::uint8_t b = 0;
  bool operator==(const Color&) const = default;

  // A TColor value as stored in window layouts: 0x00BBGGRR.
  static constexpr Color FromTColor(std::uint32_t value) {
    return {static_cast<std::uint8_t>(value & 0xFF), static_cast<std::uint8_t>((value >> 8) & 0xFF),
            static_cast<std::uint8_t>((value >> 16) & 0xFF)};
  }
};

namespace colors {
constexpr Color kBlack{0, 0, 0};
constexpr Color kCream{255, 251, 240};          // clCream
constexpr Color kInfoBk{255, 255, 225};         // clInfoBk
constexpr Color kInfoText{0, 0, 0};             // clInfoText
constexpr Color kActiveCaption{153, 180, 209};  // clActiveCaption
constexpr Color kBtnText{0, 0, 0};              // clBtnText
}  // namespace colors

struct Font {
  const char* family = "Tahoma";
  int pixelHeight = 11;
};

// An opaque native window: HWND on Windows, GdkWindow* on GTK. 0 is none.
using WindowHandle = std::uintptr_t;

}  // namespace ui
