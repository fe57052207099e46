/*
 * Reaches the control's event connection point, document and automation object through COM,
 * handing each back as a reference the caller owns.
 */
#include "ui/win32/control_access.h"

namespace ui::win32 {

ComPtr<IConnectionPoint> ControlAccess::EventsPoint(IOleObject& control) {
  const auto points = ComPtr<IOleObject>::Share(&control).As<IConnectionPointContainer>(
      IID_IConnectionPointContainer);
  ComPtr<IConnectionPoint> point;
  // A failed lookup gives the same null as a control without connection points.
  if (!points || FAILED(points->FindConnectionPoint(DIID_DWebBrowserEvents2, point.Put()))) {
    return {};
  }
  return point;
}

ComPtr<IDispatch> ControlAccess::Document(IWebBrowser2& browser) {
  ComPtr<IDispatch> document;
  if (FAILED(browser.get_Document(document.Put()))) return {};
  return document;
}

ComPtr<IDispatch> ControlAccess::Automation(IWebBrowser2& browser) {
  return ComPtr<IDispatch>::Share(&browser);
}

}  // namespace ui::win32
