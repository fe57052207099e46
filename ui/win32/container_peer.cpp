#include "ui/win32/container_peer.h"

#include <windowsx.h>

#include <algorithm>
#include <optional>

#include "ui/win32/dc_canvas.h"
#include "ui/win32/edge_pass_through.h"

namespace ui::win32 {

namespace {

void Register(const wchar_t* name, WNDPROC procedure, HICON icon) {
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.style = CS_DBLCLKS;
  windowClass.lpfnWndProc = procedure;
  windowClass.hInstance = GetModuleHandleW(nullptr);
  windowClass.hIcon = icon;
  windowClass.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
  windowClass.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
  windowClass.lpszClassName = name;
  RegisterClassExW(&windowClass);
}

struct Pointer {
  MouseEvent::Kind kind;
  MouseButton button;
};

// What a pointer message says; none for other messages.
std::optional<Pointer> PointerOf(UINT message) {
  using Kind = MouseEvent::Kind;
  switch (message) {
    case WM_MOUSEMOVE:
      return Pointer{Kind::Move, MouseButton::Left};
    case WM_MOUSELEAVE:
      return Pointer{Kind::Leave, MouseButton::Left};
    case WM_LBUTTONDOWN:
      return Pointer{Kind::Down, MouseButton::Left};
    case WM_LBUTTONUP:
      return Pointer{Kind::Up, MouseButton::Left};
    case WM_LBUTTONDBLCLK:
      return Pointer{Kind::DoubleClick, MouseButton::Left};
    case WM_RBUTTONDOWN:
      return Pointer{Kind::Down, MouseButton::Right};
    case WM_RBUTTONUP:
      return Pointer{Kind::Up, MouseButton::Right};
    case WM_RBUTTONDBLCLK:
      return Pointer{Kind::DoubleClick, MouseButton::Right};
    case WM_MBUTTONDOWN:
      return Pointer{Kind::Down, MouseButton::Middle};
    case WM_MBUTTONUP:
      return Pointer{Kind::Up, MouseButton::Middle};
    case WM_MBUTTONDBLCLK:
      return Pointer{Kind::DoubleClick, MouseButton::Middle};
    default:
      return std::nullopt;
  }
}

}  // namespace

ContainerPeer::~ContainerPeer() {
  if (brush_ != nullptr) DeleteObject(brush_);
}

// Registering again fails harmlessly: a later toolkit in the same process finds the classes.
void ContainerPeer::RegisterClasses() {
  HICON icon = LoadIconW(GetModuleHandleW(nullptr), L"MAINICON");
  Register(kFormClass, Procedure, icon);
  Register(kPanelClass, Procedure, nullptr);
}

void ContainerPeer::SetColor(Color color) {
  HBRUSH created = CreateSolidBrush(ToColorRef(color));
  if (created == nullptr) return;
  if (brush_ != nullptr) DeleteObject(brush_);
  brush_ = created;
  InvalidateRect(Window(), nullptr, TRUE);
}

HBRUSH ContainerPeer::Background() const {
  return brush_ != nullptr ? brush_ : GetSysColorBrush(COLOR_BTNFACE);
}

// Until the peer is attached (the messages of CreateWindowEx) and while it is only partly built,
// the default procedure answers.
LRESULT CALLBACK ContainerPeer::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* peer = dynamic_cast<ContainerPeer*>(FromWindow(window));
  LRESULT result = 0;
  if (peer != nullptr && peer->HandleMessage(message, wParam, lParam, result)) return result;
  return DefWindowProcW(window, message, wParam, lParam);
}

// Drawn off screen and copied at once, so the colour never shows alone between the two.
void ContainerPeer::Paint() {
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(Window(), &paint);
  RECT area;
  GetClientRect(Window(), &area);
  HDC memory = CreateCompatibleDC(dc);
  HBITMAP surface =
      CreateCompatibleBitmap(dc, std::max<LONG>(area.right, 1), std::max<LONG>(area.bottom, 1));
  HGDIOBJ old = SelectObject(memory, surface);
  FillRect(memory, &area, Background());
  DcCanvas canvas(memory);
  events_.PeerPaint(canvas);
  BitBlt(dc, 0, 0, area.right, area.bottom, memory, 0, 0, SRCCOPY);
  SelectObject(memory, old);
  DeleteObject(surface);
  DeleteDC(memory);
  EndPaint(Window(), &paint);
}

// The pointer's leaving is asked for anew each time it comes back over the window; a move
// outside it (while captured) would have it reported at once, or on Wine never.
void ContainerPeer::ReportMouse(UINT message, WPARAM wParam, LPARAM lParam) {
  const std::optional<Pointer> pointer = PointerOf(message);
  if (!pointer) return;
  const POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  if (message == WM_MOUSELEAVE) {
    trackingLeave_ = false;
  } else if (message == WM_MOUSEMOVE && !trackingLeave_) {
    RECT area;
    GetClientRect(Window(), &area);
    TRACKMOUSEEVENT track{sizeof track, TME_LEAVE, Window(), 0};
    trackingLeave_ = PtInRect(&area, at) && TrackMouseEvent(&track);
  }
  events_.PeerMouse({.kind = pointer->kind,
                     .button = pointer->button,
                     .x = at.x,
                     .y = at.y,
                     .shift = (wParam & MK_SHIFT) != 0,
                     .control = (wParam & MK_CONTROL) != 0});
}

bool ContainerPeer::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  switch (message) {
    case WM_PAINT:
      Paint();
      result = 0;
      return true;
    case WM_ERASEBKGND: {
      RECT area;
      GetClientRect(Window(), &area);
      FillRect(reinterpret_cast<HDC>(wParam), &area, Background());
      result = 1;
      return true;
    }
    case WM_COMMAND:
      if (WindowPeer* control = FromWindow(reinterpret_cast<HWND>(lParam))) {
        control->Notified(HIWORD(wParam));
        return true;
      }
      return false;
    // A form answers its own; a panel lets its form's edges through.
    case WM_NCHITTEST:
      if (const auto answer = EdgeHitTest(Window(), lParam)) {
        result = *answer;
        return true;
      }
      return false;
    case WM_PARENTNOTIFY:
      if (LOWORD(wParam) == WM_CREATE) PassEdgesThrough(Window());
      return false;
    // The default procedure still answers them (a right click's context menu).
    default:
      ReportMouse(message, wParam, lParam);
      return false;
  }
}

}  // namespace ui::win32
