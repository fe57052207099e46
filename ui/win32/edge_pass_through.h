#pragma once

#include <windows.h>

#include <optional>

namespace ui::win32 {

// A form's edges lie above its controls, as a system frame's border would: where the form's
// hit test answers an edge, its child windows answer HTTRANSPARENT, so the system hands the
// pointer (and the sizing cursor and loop) to the form.

// The answer of child, a window inside a form, to WM_NCHITTEST at lParam's screen point, when
// the form has an edge there.
std::optional<LRESULT> EdgeHitTest(HWND child, LPARAM at);

// Has every window of inside's form answer so: our panels do it themselves; the others, the
// system's controls and the browser's windows, are subclassed. Called whenever a window is
// created in the form, so a window created without telling its parent is found with the next.
void PassEdgesThrough(HWND inside);

}  // namespace ui::win32
