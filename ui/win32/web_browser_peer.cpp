#include "ui/win32/web_browser_peer.h"

#include <stdexcept>

#include "ui/win32/dispatch.h"
#include "ui/win32/html_document.h"
#include "ui/win32/message_loop.h"
#include "ui/win32/message_record.h"
#include "ui/win32/variant.h"

namespace ui::win32 {

namespace {

class OleInPlaceActiveObject : public browser::InPlaceActiveObject {
 public:
  explicit OleInPlaceActiveObject(ComPtr<IOleInPlaceActiveObject> object)
      : object_(std::move(object)) {}
  void TranslateKey(const Message& msg) override {
    MSG record = ToMsg(msg);
    object_->TranslateAcceleratorW(&record);
  }

 private:
  ComPtr<IOleInPlaceActiveObject> object_;
};

}  // namespace

WebBrowserPeer::WebBrowserPeer(HWND parent, browser::BrowserEvents& events,
                               std::unique_ptr<ControlAccess> access)
    : parent_(parent), access_(std::move(access)) {
  if (FAILED(CoCreateInstance(CLSID_WebBrowser, nullptr, CLSCTX_INPROC_SERVER, IID_IOleObject,
                              control_.PutVoid()))) {
    throw std::runtime_error("The WebBrowser control is not available.");
  }
  browser_ = control_.As<IWebBrowser2>(IID_IWebBrowser2);
  if (!browser_) throw std::runtime_error("The WebBrowser control is not available.");
  ConnectEvents(events);

  site_ = ComPtr<OleSite>(new OleSite(parent_));
  control_->SetClientSite(site_.Get());

  const RECT position = Position();
  control_->DoVerb(OLEIVERB_INPLACEACTIVATE, nullptr, site_.Get(), 0, parent_, &position);
  HWND window = nullptr;
  if (auto oleWindow = control_.As<IOleWindow>(IID_IOleWindow)) oleWindow->GetWindow(&window);
  AttachForeignWindow(window);
}

// Before the control has a site: a failure leaves nothing to undo but the references.
void WebBrowserPeer::ConnectEvents(browser::BrowserEvents& events) {
  const auto identity = control_.As<IUnknown>(IID_IUnknown);
  sink_ = ComPtr<BrowserEventSink>(new BrowserEventSink(events, identity.Get()));
  events_ = access_->EventsPoint(*control_.Get());
  if (!events_ || FAILED(events_->Advise(static_cast<IDispatch*>(sink_.Get()), &cookie_))) {
    sink_->Detach();
    throw std::runtime_error("The WebBrowser control's events cannot be connected.");
  }
}

WebBrowserPeer::~WebBrowserPeer() {
  sink_->Detach();
  events_->Unadvise(cookie_);
  control_->Close(OLECLOSE_NOSAVE);
  control_->SetClientSite(nullptr);
}

RECT WebBrowserPeer::Position() const {
  const Rect bounds = Bounds();
  return {bounds.left, bounds.top, bounds.left + bounds.width, bounds.top + bounds.height};
}

// The parent window clips what lies outside it.
void WebBrowserPeer::SetBounds(const Rect& bounds) {
  SetStoredBounds(bounds);
  const RECT position = Position();
  site_->SetPosition(position);
  if (auto inPlace = control_.As<IOleInPlaceObject>(IID_IOleInPlaceObject)) {
    inPlace->SetObjectRects(&position, &position);
  }
}

void WebBrowserPeer::SetVisible(bool visible) {
  browser_->put_Visible(visible ? VARIANT_TRUE : VARIANT_FALSE);
  if (Window() != nullptr) WindowPeer::SetVisible(visible);
}

// UI activation hands the keyboard to the page; a control without a page (or one that does
// not take the focus on activation) gets it on its own window.
void WebBrowserPeer::SetFocus() {
  const RECT position = Position();
  control_->DoVerb(OLEIVERB_UIACTIVATE, nullptr, site_.Get(), 0, parent_, &position);
  HWND focus = GetFocus();
  if (Window() != nullptr && focus != Window() && !IsChild(Window(), focus)) WindowPeer::SetFocus();
}

void WebBrowserPeer::Navigate(const std::string& url) {
  const Bstr address(url);
  VARIANT missing = MissingArgument();
  browser_->Navigate(address.Get(), &missing, &missing, &missing, &missing);
}

void WebBrowserPeer::Refresh2() {
  VARIANT missing = MissingArgument();
  browser_->Refresh2(&missing);
}

bool WebBrowserPeer::Busy() const {
  VARIANT_BOOL busy = VARIANT_FALSE;
  return SUCCEEDED(browser_->get_Busy(&busy)) && busy != VARIANT_FALSE;
}

std::unique_ptr<browser::HtmlDocument> WebBrowserPeer::Document() {
  const ComPtr<IDispatch> document = access_->Document(*browser_.Get());
  if (!document) return nullptr;
  auto html = document.As<IHTMLDocument2>(IID_IHTMLDocument2);
  if (!html) return nullptr;
  return std::make_unique<HtmlDocument2>(std::move(html));
}

std::string WebBrowserPeer::CompatModeByName() {
  return win32::CompatModeByName(access_->Automation(*browser_.Get()).Get());
}

std::unique_ptr<browser::HtmlStyle> WebBrowserPeer::StyleByName(browser::DocumentPart part) {
  return win32::StyleByName(access_->Automation(*browser_.Get()).Get(), part);
}

// The dialog manager would make Enter and Escape the dialog's OK and Cancel, which the page
// never sees, unless the page's window asks for every key: the page is to have them, so they go
// to it as the loop would send them. Either way the loop does not send a taken key again.
bool WebBrowserPeer::TakeDialogKey(const Message& msg) {
  HWND window = Window();
  if (window == nullptr) return false;
  MSG record = ToMsg(msg);
  const bool okOrCancel =
      record.message == WM_KEYDOWN && (record.wParam == VK_RETURN || record.wParam == VK_ESCAPE);
  if (okOrCancel && (record.hwnd == window || IsChild(window, record.hwnd))) {
    TranslateMessage(&record);
    DispatchMessageW(&record);
  } else if (!::IsDialogMessageW(window, &record)) {
    return false;
  }
  MarkMessageDelivered();
  return true;
}

std::unique_ptr<browser::InPlaceActiveObject> WebBrowserPeer::QueryInPlaceActiveObject() {
  ComPtr<IDispatch> application;
  if (FAILED(browser_->get_Application(application.Put())) || !application) return nullptr;
  auto object = application.As<IOleInPlaceActiveObject>(IID_IOleInPlaceActiveObject);
  if (!object) return nullptr;
  return std::make_unique<OleInPlaceActiveObject>(std::move(object));
}

}  // namespace ui::win32
