#pragma once

#include <windows.h>

namespace ui::win32 {

// Tab and Shift+Tab on a control of one of our forms, as the dialog manager takes them: the
// focus goes to the next (or previous) visible, enabled control with WS_TABSTOP in the form's
// z-order, round the end. Keys for windows of other code (the browser's) are left to them.
// True when the focus moved: the key is then used up.
bool MoveFocusByTab(const MSG& msg);

}  // namespace ui::win32
