#include "ui/win32/browser_event_sink.h"

#include <windows.h>

#include <exdisp.h>
#include <exdispid.h>
#include <shobjidl.h>
#include <urlmon.h>

#include "ui/win32/com_ptr.h"
#include "ui/win32/variant.h"

namespace ui::win32 {

namespace {

// The out-parameter Cancel as events pass it; null when it is something else.
VARIANT_BOOL* CancelOf(const VARIANT& argument) {
  return argument.vt == (VT_BOOL | VT_BYREF) ? argument.pboolVal : nullptr;
}

// NavigateError's StatusCode: an HTTP status, or a failure of the transfer itself (an HRESULT
// such as INET_E_CANNOT_CONNECT, negative as a number).
//
// The control raises NavigateError just before it puts its own error page in place of what was
// asked for. For an HTTP status that means the answer brought no page the control will show (none
// at all, or one under the control's size threshold for that status): with a page of its own the
// answer shows as sent and raises nothing. A navigation stopped, replaced by another or handed to
// another handler ends with one of the cancellation codes; nothing failed there.
bool IsPageFailure(const VARIANT& statusCode) {
  const VARIANT* value =
      statusCode.vt == (VT_VARIANT | VT_BYREF) ? statusCode.pvarVal : &statusCode;
  if (value == nullptr || value->vt != VT_I4) return false;
  constexpr LONG kFirstHttpError = 400;
  switch (static_cast<HRESULT>(value->lVal)) {
    case E_ABORT:
    case HRESULT_FROM_WIN32(ERROR_CANCELLED):
    case INET_E_TERMINATED_BIND:
    case INET_E_RESULT_DISPATCHED:
      return false;
    default:
      return value->lVal < 0 || value->lVal >= kFirstHttpError;
  }
}

// NewWindow3's dwFlags (NWMF_*), whatever integer type carries them.
DWORD NewWindowFlagsOf(const VARIANT& argument) {
  VARIANT flags;
  VariantInit(&flags);
  // The conversion only reads its source, whatever its declaration says.
  if (FAILED(VariantChangeType(&flags, const_cast<VARIANT*>(&argument), 0, VT_UI4))) return 0;
  return flags.ulVal;
}

}  // namespace

HRESULT BrowserEventSink::QueryInterface(REFIID iid, void** object) {
  if (object == nullptr) return E_POINTER;
  if (iid == IID_IUnknown || iid == IID_IDispatch || iid == DIID_DWebBrowserEvents2) {
    *object = static_cast<IDispatch*>(this);
    AddRef();
    return S_OK;
  }
  *object = nullptr;
  return E_NOINTERFACE;
}

HRESULT BrowserEventSink::GetTypeInfoCount(UINT* count) {
  if (count == nullptr) return E_POINTER;
  *count = 0;
  return S_OK;
}

HRESULT BrowserEventSink::GetTypeInfo(UINT, LCID, ITypeInfo** info) {
  if (info != nullptr) *info = nullptr;
  return E_NOTIMPL;
}

HRESULT BrowserEventSink::GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) {
  return E_NOTIMPL;
}

// Arguments arrive last first: rgvarg[cArgs - 1] is the event's first parameter.
HRESULT BrowserEventSink::Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* params, VARIANT*,
                                 EXCEPINFO*, UINT*) {
  if (events_ == nullptr || params == nullptr) return S_OK;
  const UINT count = params->cArgs;
  const VARIANT* args = params->rgvarg;
  switch (id) {
    case DISPID_BEFORENAVIGATE2: {
      VARIANT_BOOL* cancelArgument = count == 7 ? CancelOf(args[0]) : nullptr;
      if (cancelArgument == nullptr) break;
      bool cancel = *cancelArgument != VARIANT_FALSE;
      events_->BeforeNavigate2(TextOf(args[5]), cancel);
      *cancelArgument = cancel ? VARIANT_TRUE : VARIANT_FALSE;
      break;
    }
    // (pDisp, URL, Frame, StatusCode, Cancel): only the top-level page counts.
    case DISPID_NAVIGATEERROR: {
      VARIANT_BOOL* cancelArgument = count == 5 ? CancelOf(args[0]) : nullptr;
      if (cancelArgument == nullptr || !IsPageFailure(args[1]) || !FrameOf(args[4]).topLevel) {
        break;
      }
      bool cancel = *cancelArgument != VARIANT_FALSE;
      events_->NavigateError(TextOf(args[3]), cancel);
      *cancelArgument = cancel ? VARIANT_TRUE : VARIANT_FALSE;
      break;
    }
    case DISPID_NAVIGATECOMPLETE2:
      if (count == 2) events_->NavigateComplete2(FrameOf(args[1]), TextOf(args[0]));
      break;
    case DISPID_DOCUMENTCOMPLETE:
      if (count == 2) events_->DocumentComplete(FrameOf(args[1]), TextOf(args[0]));
      break;
    case DISPID_DOWNLOADCOMPLETE:
      events_->DownloadComplete();
      break;
    // (ppDisp, Cancel, dwFlags, bstrUrlContext, bstrUrl): the control never opens a window of
    // its own; the windows decide where the address goes. NewWindow2, which carries no address,
    // is left alone.
    case DISPID_NEWWINDOW3: {
      VARIANT_BOOL* cancelArgument = count == 5 ? CancelOf(args[3]) : nullptr;
      if (cancelArgument == nullptr) break;
      *cancelArgument = VARIANT_TRUE;
      const DWORD flags = NewWindowFlagsOf(args[2]);
      events_->NewWindow3({.url = TextOf(args[0]),
                           .userGesture = (flags & NWMF_USERINITED) != 0,
                           .firstOfGesture = (flags & NWMF_FIRST) != 0});
      break;
    }
    default:
      break;
  }
  return S_OK;
}

browser::Frame BrowserEventSink::FrameOf(const VARIANT& pDisp) const {
  IDispatch* raised = pDisp.vt == VT_DISPATCH ? pDisp.pdispVal : nullptr;
  return browser::Frame{.topLevel = SameObject(raised, control_)};
}

}  // namespace ui::win32
