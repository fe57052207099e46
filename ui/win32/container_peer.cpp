#include "ui/win32/container_peer.h"

namespace ui::win32 {

namespace {

void Register(const wchar_t* name, WNDPROC procedure, HICON icon) {
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.lpfnWndProc = procedure;
  windowClass.hInstance = GetModuleHandleW(nullptr);
  windowClass.hIcon = icon;
  windowClass.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
  windowClass.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
  windowClass.lpszClassName = name;
  RegisterClassExW(&windowClass);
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

bool ContainerPeer::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  switch (message) {
    case WM_ERASEBKGND: {
      RECT area;
      GetClientRect(Window(), &area);
      FillRect(reinterpret_cast<HDC>(wParam), &area, Background());
      result = 1;
      return true;
    }
    // Labels draw their text without a background of their own, on our colour.
    case WM_CTLCOLORSTATIC: {
      WindowPeer* label = FromWindow(reinterpret_cast<HWND>(lParam));
      if (label == nullptr || !label->TextColor()) return false;
      auto dc = reinterpret_cast<HDC>(wParam);
      SetTextColor(dc, *label->TextColor());
      SetBkMode(dc, TRANSPARENT);
      result = reinterpret_cast<LRESULT>(Background());
      return true;
    }
    case WM_COMMAND:
      if (WindowPeer* control = FromWindow(reinterpret_cast<HWND>(lParam))) {
        control->Notified(HIWORD(wParam));
        return true;
      }
      return false;
    default:
      return false;
  }
}

}  // namespace ui::win32
