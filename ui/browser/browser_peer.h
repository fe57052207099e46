#pragma once

#include <functional>
#include <memory>
#include <string>

#include "ui/browser/document.h"
#include "ui/peer.h"

namespace browser {

// The empty document a browser shows before its first page and writes its own pages into.
inline constexpr const char* kBlankPage = "about:blank";

// Which frame raised an event: the control's pDisp. The windows do not consult it; frames count
// as the page.
struct Frame {
  bool topLevel = true;
};

// A page asks for a window of its own: a link or form aimed at a frame that does not exist, or a
// script's window.open.
struct NewWindowRequest {
  std::string url;
  // Started by the player's click or key.
  bool userGesture = false;
  // The first window asked for since that click or key.
  bool firstOfGesture = false;
};

// What a page would get if it asked for a permission now (navigator.permissions.query).
enum class PermissionState { Prompt, Granted, Denied };

// What the engine reports; the portable WebBrowser implements it.
class BrowserEvents {
 public:
  // Set cancel to drop the navigation. Every navigation passes here, sub-frames included; not
  // every engine can tell which frame it is for.
  virtual void BeforeNavigate2(const std::string& url, bool& cancel) = 0;
  virtual void NavigateComplete2(const Frame& frame, const std::string& url) = 0;
  virtual void DocumentComplete(const Frame& frame, const std::string& url) = 0;
  virtual void DownloadComplete() = 0;
  // The engine process that ran the page ended (a crash, its memory limit): nothing shows until
  // something is loaded again. An engine that runs pages in the caller's process never raises it.
  virtual void ProcessGone() = 0;
  // The top-level page could not be had: no connection, an answer cut short or unreadable, or
  // an error status without a page of its own; never a navigation that was stopped or replaced.
  // Set cancel to keep the engine's own error page.
  virtual void NavigateError(const std::string& url, bool& cancel) = 0;
  // The page asks the player whether to leave it (its beforeunload handler). Set leave to leave
  // without asking.
  virtual void BeforeUnload(bool& leave) = 0;
  // The engine opens no window of its own: the request is only reported, and the page stays.
  virtual void NewWindow3(const NewWindowRequest& request) = 0;
  // A page's element has been given the whole view, whose window its engine makes cover the
  // monitor (entering), or has left it again. An engine that keeps a page's fullscreen inside
  // the control never raises it.
  virtual void FullScreen(bool entering) = 0;
  // The page on host asks for the microphone (a game's voice chat): answer, called once, now or
  // later, tells whether it may have it. The engine refuses the page's other permissions by
  // itself; an engine without such requests never raises it.
  virtual void MicrophoneRequest(const std::string& host,
                                 std::function<void(bool allowed)> answer) = 0;
  // What the page on host would get if it asked for the microphone now.
  virtual void MicrophoneQuery(const std::string& host, PermissionState& state) = 0;

 protected:
  ~BrowserEvents() = default;
};

// The control's IOleInPlaceActiveObject: the browser's own accelerator keys.
class InPlaceActiveObject {
 public:
  virtual ~InPlaceActiveObject() = default;
  virtual void TranslateKey(const ui::Message& msg) = 0;
};

// The engine behind one browser control: the WebBrowser ActiveX control or a WebKit view.
class BrowserPeer : public virtual ui::WidgetPeer {
 public:
  // Returns at once; may be called from inside BeforeNavigate2.
  virtual void Navigate(const std::string& url) = 0;
  virtual void Stop() = 0;
  virtual void Refresh2() = 0;
  virtual bool Busy() const = 0;
  // Null when there is no current document.
  virtual std::unique_ptr<HtmlDocument> Document() = 0;
  // document.compatMode, read by name; throws AutomationError when the read fails.
  virtual std::string CompatModeByName() = 0;
  // The style of document.documentElement or document.body, read by name; null when that
  // element is empty or null; throws AutomationError when a read fails.
  virtual std::unique_ptr<HtmlStyle> StyleByName(DocumentPart part) = 0;
  // The dialog manager's keyboard handling with the control as the dialog: true when the
  // message was for a window inside the browser and the browser took it (it has then been
  // delivered there, and the loop does not deliver it again). Enter and Escape go to the page,
  // not to the dialog as its OK and Cancel.
  virtual bool TakeDialogKey(const ui::Message& msg) = 0;
  // From the control's Application property; null when it yields none.
  virtual std::unique_ptr<InPlaceActiveObject> QueryInPlaceActiveObject() = 0;
  // Ends a page's fullscreen, if it has one; FullScreen(false) follows.
  virtual void ExitFullScreen() = 0;
};

}  // namespace browser
