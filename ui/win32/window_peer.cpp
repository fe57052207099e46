/*
 * Wraps one Win32 child window per control. CreateChildWindow makes the window, the WindowPeer
 * constructor stores the peer's address in a window property, and FromWindow reads it back from a
 * bare HWND. The destructor undoes this for windows the peer owns.
 */
#include "ui/win32/window_peer.h"

#include <stdexcept>

#include "ui/win32/font.h"
#include "ui/win32/text.h"

namespace ui::win32 {

namespace {
constexpr const wchar_t* kPeerProperty = L"VesharaWEB.Peer";
}

HWND CreateChildWindow(const wchar_t* className, DWORD style, DWORD exStyle, HWND parent) {
  // Starts at zero size, so nothing shows until SetBounds places it.
  HWND window = CreateWindowExW(exStyle, className, L"", WS_CHILD | WS_CLIPSIBLINGS | style, 0, 0,
                                0, 0, parent, nullptr, GetModuleHandleW(nullptr), nullptr);
  if (window == nullptr) throw std::runtime_error("Cannot create a window.");
  return window;
}

COLORREF ToColorRef(Color color) { return RGB(color.r, color.g, color.b); }

// Child windows are clipped out of their parent's paint, so what they show of the area is
// theirs to paint again: a panel that shows its parent's background, a panel inside a panel.
void InvalidateArea(HWND window, const Rect& area) {
  // Right and bottom are exclusive edges: left 10 and width 20 give right 30.
  const RECT r{area.left, area.top, area.left + area.width, area.top + area.height};
  RedrawWindow(window, &r, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
}

void CaptureMouse(HWND window, bool captured) {
  if (captured) {
    SetCapture(window);
  } else if (GetCapture() == window) {
    ReleaseCapture();
  }
}

// Controls start in the dialog font, not the system's bitmap font.
WindowPeer::WindowPeer(HWND window) : window_(window), owned_(true) {
  SetPropW(window_, kPeerProperty, this);
  SendMessageW(window_, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)),
               FALSE);
}

WindowPeer::~WindowPeer() {
  if (owned_) {
    // Removed first, so messages sent while the window is being destroyed no longer find this
    // peer.
    RemovePropW(window_, kPeerProperty);
    DestroyWindow(window_);
  }
  // Deleted after an owned window is gone, since the control draws with this handle until then.
  if (font_ != nullptr) DeleteObject(font_);
}

WindowPeer* WindowPeer::FromWindow(HWND window) {
  return static_cast<WindowPeer*>(GetPropW(window, kPeerProperty));
}

void WindowPeer::SetBounds(const Rect& bounds) {
  bounds_ = bounds;
  MoveWindow(window_, bounds.left, bounds.top, bounds.width, bounds.height, TRUE);
}

void WindowPeer::SetVisible(bool visible) { ShowWindow(window_, visible ? SW_SHOW : SW_HIDE); }

void WindowPeer::SetText(std::string_view text) { SetWindowTextW(window_, Widen(text).c_str()); }

void WindowPeer::SetFont(const Font& font) {
  HFONT created = CreateFontOf(font);
  // On failure the control keeps its present font.
  if (created == nullptr) return;
  // The control must switch to the new font before the old one is deleted.
  SendMessageW(window_, WM_SETFONT, reinterpret_cast<WPARAM>(created), TRUE);
  if (font_ != nullptr) DeleteObject(font_);
  font_ = created;
}

// The dialog manager goes through a window's children in z-order, from the top.
void WindowPeer::SetTabOrder(std::span<WidgetPeer* const> children) {
  HWND above = HWND_TOP;
  for (WidgetPeer* child : children) {
    const auto window = reinterpret_cast<HWND>(child->Handle());
    // Each child goes directly below the previous one: A, B, C end up in that order from the top.
    // An empty span changes nothing.
    SetWindowPos(window, above, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    above = window;
  }
}

std::string WindowPeer::Text() const {
  // One extra character for the terminator, which the returned count leaves out: "Save" takes a
  // buffer of 5 and is cut to 4.
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window_)) + 1, L'\0');
  text.resize(static_cast<std::size_t>(
      GetWindowTextW(window_, text.data(), static_cast<int>(text.size()))));
  return Narrow(text);
}

ButtonPeer::ButtonPeer(HWND parent, PeerEvents& events, DWORD style)
    : WindowPeer(CreateChildWindow(L"BUTTON", style | WS_TABSTOP, 0, parent)), events_(events) {}

void ButtonPeer::Notified(WORD code) {
  if (code == BN_CLICKED) events_.PeerClicked();
}

}  // namespace ui::win32
