#pragma once

#include <windows.h>

#include <exdisp.h>

#include "ui/win32/com_ptr.h"

namespace ui::win32 {

// Where the browser peer reaches the parts of the WebBrowser control that carry its events
// and its page. The control answers for itself; a test stands in for a part that the control
// cannot give offline (a document) or that it makes fail.
class ControlAccess {
 public:
  virtual ~ControlAccess() = default;
  // The control's DWebBrowserEvents2 connection point; null when it offers none.
  virtual ComPtr<IConnectionPoint> EventsPoint(IOleObject& control);
  // The current document (Document, 203); null when there is none.
  virtual ComPtr<IDispatch> Document(IWebBrowser2& browser);
  // The control's automation object (OleObject), where reads by name start.
  virtual ComPtr<IDispatch> Automation(IWebBrowser2& browser);
};

}  // namespace ui::win32
