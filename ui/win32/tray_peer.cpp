#include "ui/win32/tray_peer.h"

#include <shellapi.h>

#include <algorithm>
#include <cwchar>

#include "ui/win32/dib.h"
#include "ui/win32/popup_menu.h"
#include "ui/win32/text.h"

namespace ui::win32 {

namespace {

constexpr int kIconSize = 24;

// The picture scaled to the icon's size by nearest pixel, with its alpha as it is: icons take
// straight alpha. The mask is unused beside 32-bit colour but must be there.
HICON ToIcon(const Bitmap& bitmap) {
  if (!bitmap.Whole()) return nullptr;
  std::uint8_t* out = nullptr;
  HBITMAP colour = CreateDib32(kIconSize, kIconSize, out);
  if (colour == nullptr) return nullptr;
  for (int y = 0; y < kIconSize; ++y) {
    for (int x = 0; x < kIconSize; ++x, out += 4) {
      const StraightRgba p = StraightPixel(
          bitmap.pixels[static_cast<std::size_t>(y * bitmap.height / kIconSize) * bitmap.width +
                        static_cast<std::size_t>(x * bitmap.width / kIconSize)]);
      out[0] = p.b;
      out[1] = p.g;
      out[2] = p.r;
      out[3] = p.a;
    }
  }
  HBITMAP mask = CreateBitmap(kIconSize, kIconSize, 1, 1, nullptr);
  ICONINFO info{TRUE, 0, 0, mask, colour};
  HICON icon = CreateIconIndirect(&info);
  DeleteObject(mask);
  DeleteObject(colour);
  return icon;
}

}  // namespace

NotifyIconPeer::NotifyIconPeer(TrayEvents& events)
    : events_(events),
      taskbarCreated_(RegisterWindowMessageW(L"TaskbarCreated")),
      window_([this](UINT message, WPARAM, LPARAM lParam, LRESULT& result) {
        result = 0;
        return HandleMessage(message, lParam);
      }) {}

NotifyIconPeer::~NotifyIconPeer() {
  if (visible_) Notify(NIM_DELETE);
  if (icon_ != nullptr) DestroyIcon(icon_);
}

void NotifyIconPeer::SetIcon(const Bitmap& icon) {
  HICON created = ToIcon(icon);
  if (created == nullptr) return;
  if (icon_ != nullptr) DestroyIcon(icon_);
  icon_ = created;
  if (visible_) Notify(NIM_MODIFY);
}

void NotifyIconPeer::SetHint(std::string_view hint) {
  hint_ = Widen(hint);
  if (visible_) Notify(NIM_MODIFY);
}

void NotifyIconPeer::SetMenu(std::span<const MenuLine> lines) {
  menu_.assign(lines.begin(), lines.end());
}

void NotifyIconPeer::SetVisible(bool visible) {
  if (visible == visible_) return;
  visible_ = visible;
  Notify(visible ? NIM_ADD : NIM_DELETE);
}

// The hint is cut to the room the record has.
void NotifyIconPeer::Notify(DWORD action) {
  NOTIFYICONDATAW data{};
  data.cbSize = sizeof data;
  data.hWnd = Window();
  data.uID = kIconId;
  data.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
  data.uCallbackMessage = kCallbackMessage;
  data.hIcon = icon_;
  const std::size_t length = std::min(hint_.size(), std::size(data.szTip) - 1);
  std::wmemcpy(data.szTip, hint_.data(), length);
  Shell_NotifyIconW(action, &data);
}

// The shell sends the mouse message it saw as lParam.
bool NotifyIconPeer::HandleMessage(UINT message, LPARAM lParam) {
  if (message == taskbarCreated_) {
    if (visible_) Notify(NIM_ADD);
    return true;
  }
  if (message != kCallbackMessage) return false;
  if (lParam == WM_LBUTTONUP) {
    events_.TrayClicked();
  } else if (lParam == WM_RBUTTONUP) {
    OpenMenu();
  }
  return true;
}

// The menu closes when the player clicks elsewhere only if our window is in the foreground.
void NotifyIconPeer::OpenMenu() {
  POINT at{};
  GetCursorPos(&at);
  SetForegroundWindow(Window());
  if (const auto chosen = TrackMenu(Window(), menu_, at)) events_.TrayMenuChosen(*chosen);
}

}  // namespace ui::win32
