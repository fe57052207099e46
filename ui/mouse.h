#pragma once

namespace ui {

enum class MouseButton { Left, Right, Middle };

// What a windowed control reports of the pointer, in its client coordinates.
struct MouseEvent {
  enum class Kind { Down, Up, Move, DoubleClick, Leave };
  Kind kind = Kind::Move;
  MouseButton button = MouseButton::Left;
  int x = 0;
  int y = 0;
  bool shift = false;
  bool control = false;
};

}  // namespace ui
