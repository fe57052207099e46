#include "ui/win32/form_peer.h"

#include <windows.h>

#include <windowsx.h>

#include <algorithm>
#include <stdexcept>

namespace ui::win32 {

namespace {

HWND CreateFormWindow() {
  HWND window = CreateWindowExW(0, kFormClass, L"", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 0, 0, 0,
                                0, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
  if (window == nullptr) throw std::runtime_error("Cannot create a window.");
  return window;
}

}  // namespace

Win32FormPeer::Win32FormPeer(PeerEvents& events) : ContainerPeer(CreateFormWindow(), events) {}

RECT Win32FormPeer::Framed(const RECT& client) const {
  RECT frame = client;
  AdjustWindowRectEx(&frame, static_cast<DWORD>(GetWindowLongPtrW(Window(), GWL_STYLE)), FALSE,
                     static_cast<DWORD>(GetWindowLongPtrW(Window(), GWL_EXSTYLE)));
  return frame;
}

// The window reports where it ended up through WM_MOVE and WM_SIZE.
void Win32FormPeer::SetBounds(const Rect& bounds) {
  SetStoredBounds(bounds);
  RECT frame =
      Framed({bounds.left, bounds.top, bounds.left + bounds.width, bounds.top + bounds.height});
  if (dialogFrame_) OffsetRect(&frame, bounds.left - frame.left, bounds.top - frame.top);
  SetWindowPos(Window(), nullptr, frame.left, frame.top, frame.right - frame.left,
               frame.bottom - frame.top, SWP_NOZORDER | SWP_NOACTIVATE);
}

void Win32FormPeer::SetMinimumSize(int width, int height) { minimum_ = {width, height}; }

// The client area keeps its place on the screen: the frame grows or shrinks around it. Without
// a frame the form keeps its system menu, so the taskbar can still minimise and restore it.
void Win32FormPeer::SetBorderless(bool borderless) {
  const Rect bounds = Bounds();
  constexpr LONG_PTR kFrame = WS_OVERLAPPEDWINDOW;
  constexpr LONG_PTR kNoFrame = WS_POPUP | WS_SYSMENU | WS_MINIMIZEBOX;
  LONG_PTR style = GetWindowLongPtrW(Window(), GWL_STYLE) & ~(kFrame | kNoFrame);
  LONG_PTR exStyle = GetWindowLongPtrW(Window(), GWL_EXSTYLE) & ~LONG_PTR{WS_EX_WINDOWEDGE};
  style |= borderless ? kNoFrame : kFrame;
  if (!borderless) exStyle |= WS_EX_WINDOWEDGE;
  SetWindowLongPtrW(Window(), GWL_STYLE, style);
  SetWindowLongPtrW(Window(), GWL_EXSTYLE, exStyle);
  SetWindowPos(Window(), nullptr, 0, 0, 0, 0,
               SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
  SetBounds(bounds);
}

void Win32FormPeer::SetColorKey(std::optional<Color> key) {
  const LONG_PTR exStyle = GetWindowLongPtrW(Window(), GWL_EXSTYLE);
  if (!key) {
    SetWindowLongPtrW(Window(), GWL_EXSTYLE, exStyle & ~LONG_PTR{WS_EX_LAYERED});
    return;
  }
  SetWindowLongPtrW(Window(), GWL_EXSTYLE, exStyle | WS_EX_LAYERED);
  SetLayeredWindowAttributes(Window(), ToColorRef(*key), 255, LWA_COLORKEY | LWA_ALPHA);
}

// The system's move loop, started as a press on a caption starts it (SC_MOVE | HTCAPTION).
void Win32FormPeer::BeginMoveDrag() {
  ReleaseCapture();
  SendMessageW(Window(), WM_SYSCOMMAND, 0xF012, 0);
}

// The owner keeps the dialog above itself and off the taskbar.
void Win32FormPeer::SetDialogFrame(FormPeer& owner) {
  const Rect bounds = Bounds();
  constexpr LONG_PTR kFrames = WS_OVERLAPPEDWINDOW | WS_POPUP;
  const LONG_PTR style =
      (GetWindowLongPtrW(Window(), GWL_STYLE) & ~kFrames) | WS_CAPTION | WS_SYSMENU;
  const LONG_PTR exStyle = (GetWindowLongPtrW(Window(), GWL_EXSTYLE) & ~LONG_PTR{WS_EX_APPWINDOW}) |
                           WS_EX_DLGMODALFRAME | WS_EX_WINDOWEDGE;
  SetWindowLongPtrW(Window(), GWL_STYLE, style);
  SetWindowLongPtrW(Window(), GWL_EXSTYLE, exStyle);
  SetWindowLongPtrW(Window(), GWLP_HWNDPARENT, static_cast<LONG_PTR>(owner.Handle()));
  SetWindowPos(Window(), nullptr, 0, 0, 0, 0,
               SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
  dialogFrame_ = true;
  SetBounds(bounds);
}

void Win32FormPeer::SetOwnTaskbarButton() {
  SetWindowLongPtrW(Window(), GWL_EXSTYLE,
                    GetWindowLongPtrW(Window(), GWL_EXSTYLE) | WS_EX_APPWINDOW);
}

// The pointer changes at once if it is over the window, not only when it next moves.
void Win32FormPeer::SetBusyCursor(bool busy) {
  busy_ = busy;
  POINT at{};
  GetCursorPos(&at);
  HWND under = WindowFromPoint(at);
  if (under == Window() || IsChild(Window(), under)) {
    SetCursor(LoadCursorW(nullptr, busy ? IDC_WAIT : IDC_ARROW));
  }
}

void Win32FormPeer::DefaultWindowProc(WindowMessage& message) {
  message.result = DefWindowProcW(Window(), message.msg, message.wParam, message.lParam);
}

void Win32FormPeer::Repaint() {
  RedrawWindow(Window(), nullptr, nullptr,
               RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

// As a dialog does: the control that had the keyboard when the form went inactive (another
// window in front, the form hidden) gets it back when the form is active again. The system
// would give it to the form itself.
bool Win32FormPeer::Activated(bool active, bool minimized) {
  if (!active) {
    const HWND focus = GetFocus();
    if (focus != nullptr && IsChild(Window(), focus)) lastFocus_ = focus;
    return false;
  }
  if (minimized || lastFocus_ == nullptr || !IsChild(Window(), lastFocus_)) return false;
  ::SetFocus(lastFocus_);
  return true;
}

bool Win32FormPeer::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  switch (message) {
    case WM_CLOSE:
      Events().PeerCloseRequested();
      return true;
    case WM_ACTIVATE:
      return Activated(LOWORD(wParam) != WA_INACTIVE, HIWORD(wParam) != 0);
    // The form says which part of it is a caption, a border or a button.
    case WM_NCHITTEST: {
      WindowMessage asked{.msg = message, .wParam = wParam, .lParam = lParam};
      Events().PeerWindowProc(asked);
      result = asked.result;
      return true;
    }
    // A minimized window keeps the bounds it had.
    case WM_MOVE:
      if (!IsIconic(Window())) {
        Rect bounds = Bounds();
        RECT frame{};
        GetWindowRect(Window(), &frame);
        bounds.left = dialogFrame_ ? frame.left : GET_X_LPARAM(lParam);
        bounds.top = dialogFrame_ ? frame.top : GET_Y_LPARAM(lParam);
        SetStoredBounds(bounds);
      }
      return true;
    // Over the window and every control on it, which ask their parent first.
    case WM_SETCURSOR:
      if (!busy_) return false;
      SetCursor(LoadCursorW(nullptr, IDC_WAIT));
      result = TRUE;
      return true;
    case WM_SIZE:
      if (wParam != SIZE_MINIMIZED) {
        Rect bounds = Bounds();
        bounds.width = LOWORD(lParam);
        bounds.height = HIWORD(lParam);
        SetStoredBounds(bounds);
        Events().PeerResized(bounds.width, bounds.height);
      }
      return true;
    case WM_GETMINMAXINFO: {
      auto* limits = reinterpret_cast<MINMAXINFO*>(lParam);
      const RECT frame = Framed({0, 0, minimum_.cx, minimum_.cy});
      limits->ptMinTrackSize.x = std::max<LONG>(limits->ptMinTrackSize.x, frame.right - frame.left);
      limits->ptMinTrackSize.y = std::max<LONG>(limits->ptMinTrackSize.y, frame.bottom - frame.top);
      result = 0;
      return true;
    }
    default:
      return ContainerPeer::HandleMessage(message, wParam, lParam, result);
  }
}

}  // namespace ui::win32
