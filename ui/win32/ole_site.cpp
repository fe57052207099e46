/*
 * Answers the calls an embedded control makes on its host. QueryInterface gives out the different
 * interfaces of one object, and GetWindowContext tells the control its frame and rectangle, using
 * the window and position stored in the site. The position must therefore be set before the
 * control activates, or it gets an empty rectangle. ShowMessage steps in just for texts that the
 * cap shortens.
 */
#include "ui/win32/ole_site.h"

#include <string>

#include "ui/browser/dialog_text.h"
#include "ui/win32/text.h"

namespace ui::win32 {

HRESULT OleSite::QueryInterface(REFIID iid, void** object) {
  if (object == nullptr) return E_POINTER;
  *object = nullptr;
  // Several bases carry IUnknown; COM identity needs the same pointer for it every time, so it
  // goes through IOleClientSite.
  if (iid == IID_IUnknown || iid == IID_IOleClientSite) {
    *object = static_cast<IOleClientSite*>(this);
  } else if (iid == IID_IOleWindow || iid == IID_IOleInPlaceSite) {
    *object = static_cast<IOleInPlaceSite*>(this);
  } else if (iid == IID_IOleInPlaceUIWindow || iid == IID_IOleInPlaceFrame) {
    *object = static_cast<IOleInPlaceFrame*>(this);
  } else if (iid == __uuidof(IDocHostShowUI)) {
    *object = static_cast<IDocHostShowUI*>(this);
  } else {
    return E_NOINTERFACE;
  }
  AddRef();
  return S_OK;
}

HRESULT OleSite::GetMoniker(DWORD, DWORD, IMoniker** moniker) {
  if (moniker != nullptr) *moniker = nullptr;
  return E_NOTIMPL;
}

HRESULT OleSite::GetContainer(IOleContainer** container) {
  if (container != nullptr) *container = nullptr;
  return E_NOINTERFACE;
}

HRESULT OleSite::GetWindow(HWND* window) {
  if (window == nullptr) return E_POINTER;
  *window = window_;
  return S_OK;
}

HRESULT OleSite::GetWindowContext(IOleInPlaceFrame** frame, IOleInPlaceUIWindow** doc,
                                  LPRECT position, LPRECT clip, LPOLEINPLACEFRAMEINFO info) {
  if (frame == nullptr || doc == nullptr || position == nullptr || clip == nullptr ||
      info == nullptr) {
    return E_POINTER;
  }
  *frame = static_cast<IOleInPlaceFrame*>(this);
  // The control releases the frame it is given, so that pointer needs a reference of its own.
  AddRef();
  *doc = nullptr;
  *position = position_;
  *clip = position_;
  info->fMDIApp = FALSE;
  info->hwndFrame = GetAncestor(window_, GA_ROOT);
  info->haccel = nullptr;
  info->cAccelEntries = 0;
  return S_OK;
}

// The system's box lays out whatever it is given while the page waits, which a page can make
// take minutes.
HRESULT OleSite::ShowMessage(HWND owner, LPOLESTR text, LPOLESTR caption, DWORD type, LPOLESTR,
                             DWORD, LRESULT* result) {
  if (text == nullptr || result == nullptr) return S_FALSE;
  const std::string whole = Narrow(text);
  const std::string capped = browser::CappedDialogText(whole);
  // Equal texts mean the cap cut nothing, so the control shows its own box and result stays
  // untouched.
  if (capped == whole) return S_FALSE;
  *result = MessageBoxW(owner, Widen(capped).c_str(), caption, type);
  return S_OK;
}

}  // namespace ui::win32
