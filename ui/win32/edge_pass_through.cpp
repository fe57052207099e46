/*
 * Lets the mouse reach a form's sizing edges where child windows cover them. Descendants of other
 * window classes are subclassed so that their hit tests, too, go through EdgeHitTest, which asks
 * the form. Creating a child inside a subclassed window starts another pass over the whole form.
 */
#include "ui/win32/edge_pass_through.h"

#include <commctrl.h>

#include <cwchar>

#include "ui/win32/window_classes.h"

namespace ui::win32 {

namespace {

constexpr UINT_PTR kSubclassId = 0x45444745;  // "EDGE"

// Our panels answer through their own procedure.
bool IsContainer(HWND window) {
  wchar_t name[64] = {};
  GetClassNameW(window, name, 64);
  return std::wcscmp(name, kPanelClass) == 0 || std::wcscmp(name, kFormClass) == 0;
}

LRESULT CALLBACK PassThrough(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                             UINT_PTR /*id*/, DWORD_PTR /*data*/) {
  switch (message) {
    case WM_NCHITTEST:
      if (const auto answer = EdgeHitTest(window, lParam)) return *answer;
      break;
    case WM_PARENTNOTIFY:
      if (LOWORD(wParam) == WM_CREATE) PassEdgesThrough(window);
      break;
    case WM_NCDESTROY:
      // The subclass has to come off before its window is gone.
      RemoveWindowSubclass(window, PassThrough, kSubclassId);
      break;
    default:
      break;
  }
  return DefSubclassProc(window, message, wParam, lParam);
}

// Subclassing a window again only renews it.
BOOL CALLBACK Subclass(HWND window, LPARAM /*unused*/) {
  if (!IsContainer(window)) SetWindowSubclass(window, PassThrough, kSubclassId, 0);
  return TRUE;
}

}  // namespace

std::optional<LRESULT> EdgeHitTest(HWND child, LPARAM at) {
  const HWND form = GetAncestor(child, GA_ROOT);
  if (form == nullptr || form == child) return std::nullopt;
  const LRESULT hit = SendMessageW(form, WM_NCHITTEST, 0, at);
  // The sizing edges and corners have consecutive codes, HTLEFT (10) to HTBOTTOMRIGHT (17);
  // HTCAPTION (2), for one, is left to the child.
  if (hit < HTLEFT || hit > HTBOTTOMRIGHT) return std::nullopt;
  // Makes the system try the window underneath, and so on down to the form.
  return HTTRANSPARENT;
}

void PassEdgesThrough(HWND inside) { EnumChildWindows(GetAncestor(inside, GA_ROOT), Subclass, 0); }

}  // namespace ui::win32
