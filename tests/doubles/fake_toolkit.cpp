/*
 * Stands in for the windowing toolkit and the browser engine in tests, without opening real
 * windows. Calls from the code under test are recorded as strings or entries in public lists, and
 * a test plays the engine by calling the Raise methods, which forward to the browser's event sink.
 * Page objects are built on demand from the page a test has set, and they write back into the
 * owning FakeBrowser's list. Handles come from one counter in FakeToolkit, whose parent map
 * answers the child queries.
 */
#include "doubles/fake_toolkit.h"

namespace fake {

namespace {

std::string PartName(browser::DocumentPart part) {
  return part == browser::DocumentPart::Body ? "body" : "documentElement";
}

// Records each style write as one line, such as "body.style.margin=0", in the browser's
// pageWrites. It keeps a reference to the browser, so it must not outlive it.
class FakeStyle : public browser::HtmlStyle {
 public:
  FakeStyle(FakeBrowser& browser, std::string element)
      : browser_(browser), element_(std::move(element)) {}
  void Put(std::string_view property, std::string_view value) override {
    browser_.pageWrites.push_back(element_ + ".style." + std::string(property) + "=" +
                                  std::string(value));
  }

 private:
  FakeBrowser& browser_;
  std::string element_;
};

class FakeElement : public browser::HtmlElement {
 public:
  FakeElement(FakeBrowser& browser, std::string element)
      : browser_(browser), element_(std::move(element)) {}
  std::unique_ptr<browser::HtmlStyle> Style() override {
    return std::make_unique<FakeStyle>(browser_, element_);
  }

 private:
  FakeBrowser& browser_;
  std::string element_;
};

class FakeWindow : public browser::HtmlWindow {
 public:
  explicit FakeWindow(FakeBrowser& browser) : browser_(browser) {}
  void ExecScript(std::string_view code, std::string_view language) override {
    browser_.pageWrites.push_back(std::string(language) + ": " + std::string(code));
  }

 private:
  FakeBrowser& browser_;
};

// Works on its own copy of the page, so a test that changes the browser's page later does not
// alter a document already handed out. A missing body or window comes back as null, which lets
// tests cover half-loaded pages.
class FakeDocument : public browser::HtmlDocument {
 public:
  FakeDocument(FakeBrowser& browser, const FakePage& page) : browser_(browser), page_(page) {}
  std::string Title() override { return page_.title; }
  std::unique_ptr<browser::HtmlElement> Body() override {
    if (!page_.hasBody) return nullptr;
    return std::make_unique<FakeElement>(browser_, "body");
  }
  std::unique_ptr<browser::HtmlWindow> ParentWindow() override {
    if (!page_.hasWindow) return nullptr;
    return std::make_unique<FakeWindow>(browser_);
  }

 private:
  FakeBrowser& browser_;
  FakePage page_;
};

}  // namespace

// Writes one line per draw, for example "bitmap 90x30 red 255 at 0,0 90x30 clip 0,0 90x30 keyed".
// The key colour itself is not recorded, only that there was one.
void FakeCanvas::DrawBitmap(const ui::Bitmap& bitmap, const ui::Rect& dest, const ui::Rect& clip,
                            std::optional<ui::Color> transparent) {
  auto rect = [](const ui::Rect& r) {
    return std::to_string(r.left) + "," + std::to_string(r.top) + " " + std::to_string(r.width) +
           "x" + std::to_string(r.height);
  };
  // The red of the first pixel tells test pictures apart; -1 marks a bitmap without pixels, a
  // value no real colour has.
  const int red = bitmap.pixels.empty() ? -1 : ui::StraightPixel(bitmap.pixels[0]).r;
  draws.push_back("bitmap " + std::to_string(bitmap.width) + "x" + std::to_string(bitmap.height) +
                  " red " + std::to_string(red) + " at " + rect(dest) + " clip " + rect(clip) +
                  (transparent ? " keyed" : ""));
}

// Clip and colour are left out of the record, so tests cannot check them here.
void FakeCanvas::DrawText(std::string_view text, const ui::Rect& dest, const ui::Rect& /*clip*/,
                          const ui::Font& font, ui::Color /*color*/, bool wordWrap) {
  draws.push_back("text " + std::string(text) + " at " + std::to_string(dest.left) + "," +
                  std::to_string(dest.top) + " " + font.family + " " +
                  std::to_string(font.pixelHeight) + (wordWrap ? " wrapped" : ""));
}

FakeWidget::FakeWidget(FakeToolkit& toolkit, ui::WindowHandle parent, ui::PeerEvents* events)
    : toolkit_(toolkit), events_(events), handle_(toolkit.NewHandle(parent)) {}

void FakeWidget::SetFocus() { toolkit_.focused = handle_; }

// Replaces the earlier order instead of adding to it.
void FakeWidget::SetTabOrder(std::span<ui::WidgetPeer* const> children) {
  tabOrder.clear();
  for (const ui::WidgetPeer* child : children) tabOrder.push_back(child->Handle());
}

// The base is constructed first, so Handle() is already valid when the page window is created as
// its child. That inner handle lets tests send messages as if they came from inside the page.
FakeBrowser::FakeBrowser(FakeToolkit& toolkit, ui::WindowHandle parent,
                         browser::BrowserEvents& events)
    : FakeWidget(toolkit, parent),
      browserEvents_(events),
      pageWindow_(toolkit.NewHandle(Handle())) {}

// The call is recorded before the event is raised, so navigations started by the handler appear
// after the one that caused them. The handler's cancel answer is dropped here; a test that needs
// it calls RaiseBeforeNavigate itself.
void FakeBrowser::Navigate(const std::string& url) {
  calls.push_back("Navigate " + url);
  if (raiseBeforeNavigateOnNavigate) RaiseBeforeNavigate(url);
}

std::vector<std::string> FakeBrowser::Navigations() const {
  std::vector<std::string> urls;
  for (const auto& call : calls) {
    // Nine is the length of "Navigate " with its space, which leaves the bare address.
    if (call.starts_with("Navigate ")) urls.push_back(call.substr(9));
  }
  return urls;
}

std::unique_ptr<browser::HtmlDocument> FakeBrowser::Document() {
  if (!page) return nullptr;
  return std::make_unique<FakeDocument>(*this, *page);
}

// Access by name fails with an exception, also when there is no page at all, whereas Document
// reports that case as null.
std::string FakeBrowser::CompatModeByName() {
  if (!page || page->byNameFails) throw browser::AutomationError("Unknown name.");
  return page->compatMode;
}

// Two kinds of failure stay distinct: a failed name lookup throws, while a part the page does not
// have gives null.
std::unique_ptr<browser::HtmlStyle> FakeBrowser::StyleByName(browser::DocumentPart part) {
  if (!page || page->byNameFails) throw browser::AutomationError("Unknown name.");
  const bool present =
      part == browser::DocumentPart::Body ? page->hasBody : page->hasDocumentElement;
  if (!present) return nullptr;
  return std::make_unique<FakeStyle>(*this, PartName(part));
}

// A key counts as the browser's own when it is aimed at its window or at any window below it, such
// as the page window.
bool FakeBrowser::TakeDialogKey(const ui::Message& msg) {
  const bool mine = msg.hwnd == Handle() || toolkit_.IsChild(Handle(), msg.hwnd);
  return takesKeys && mine;
}

std::unique_ptr<browser::InPlaceActiveObject> FakeBrowser::QueryInPlaceActiveObject() {
  class InPlaceObject : public browser::InPlaceActiveObject {
   public:
    explicit InPlaceObject(FakeBrowser& browser) : browser_(browser) {}
    void TranslateKey(const ui::Message& msg) override {
      browser_.calls.push_back("TranslateKey " + std::to_string(msg.wParam));
    }

   private:
    FakeBrowser& browser_;
  };
  // Counted before the null return, so refused queries show up in the total too.
  ++inPlaceObjectQueries;
  if (!yieldsInPlaceObject) return nullptr;
  return std::make_unique<InPlaceObject>(*this);
}

// Cancel starts as false, so true in the result means that a handler set it.
bool FakeBrowser::RaiseBeforeNavigate(const std::string& url) {
  bool cancel = false;
  browserEvents_.BeforeNavigate2(url, cancel);
  return cancel;
}

bool FakeBrowser::RaiseNavigateError(const std::string& url) {
  bool cancel = false;
  browserEvents_.NavigateError(url, cancel);
  return cancel;
}

// Leave starts as false: without a handler that agrees, the result says the page stays.
bool FakeBrowser::RaiseBeforeUnload() {
  bool leave = false;
  browserEvents_.BeforeUnload(leave);
  return leave;
}

void FakeBrowser::RaiseNavigateComplete(const std::string& url, bool topLevel) {
  browserEvents_.NavigateComplete2(browser::Frame{topLevel}, url);
}

void FakeBrowser::RaiseDocumentComplete(const std::string& url, bool topLevel) {
  browserEvents_.DocumentComplete(browser::Frame{topLevel}, url);
}

std::unique_ptr<ui::FormPeer> FakeToolkit::CreateForm(ui::PeerEvents& events) {
  auto form = std::make_unique<FakeForm>(*this, events);
  // The list only observes; the caller owns the form through the returned pointer.
  forms.push_back(form.get());
  return form;
}

std::unique_ptr<ui::WidgetPeer> FakeToolkit::CreateWidget(ui::WidgetKind kind,
                                                          ui::WidgetPeer& parent,
                                                          ui::PeerEvents& events) {
  // The hook runs before anything is built, so a hook that throws makes the creation fail with no
  // widget left behind.
  if (beforeCreateWidget) beforeCreateWidget(kind);
  return std::make_unique<FakeWidget>(*this, parent.Handle(), &events);
}

std::unique_ptr<browser::BrowserPeer> FakeToolkit::CreateBrowser(ui::WidgetPeer& parent,
                                                                 browser::BrowserEvents& events) {
  // Runs before the browser is built and listed, so a throw from the hook leaves the list of
  // browsers unchanged.
  if (beforeCreateBrowser) beforeCreateBrowser();
  auto browser = std::make_unique<FakeBrowser>(*this, parent.Handle(), events);
  browsers.push_back(browser.get());
  return browser;
}

std::unique_ptr<ui::TrayPeer> FakeToolkit::CreateTrayIcon(ui::TrayEvents& events) {
  return std::make_unique<FakeTray>(events, trays);
}

// Returns as soon as the test's callback does, or at once when none is set, so the callback must
// do everything that should happen while the loop runs.
void FakeToolkit::RunMessageLoop(ui::ApplicationObject& application) {
  if (whileRunning) whileRunning(application);
}

void FakeToolkit::RunModal(ui::ApplicationObject& application, ui::FormPeer& form) {
  // Recorded before the callback, which can therefore already see its own form as the last entry.
  modalRuns.push_back(&form);
  if (whileModal) whileModal(application, form);
}

// Returns without choosing anything: the callback is stored with the menu, and a test picks a line
// by calling it with an index. A row with a shortcut is stored as caption, tab and shortcut text.
void FakeToolkit::PopupMenu(std::span<const ui::MenuLine> lines, ui::Point at,
                            std::function<void(std::size_t)> chosen) {
  ShownMenu menu{{}, at, std::move(chosen)};
  for (const auto& line : lines) {
    menu.rows.push_back(line.shortcutText.empty() ? line.caption
                                                  : line.caption + "\t" + line.shortcutText);
  }
  menus.push_back(std::move(menu));
}

// Handles are never reused, so a stale one cannot match a newer window.
ui::WindowHandle FakeToolkit::NewHandle(ui::WindowHandle parent) {
  const ui::WindowHandle handle = nextHandle_++;
  parents_[handle] = parent;
  return handle;
}

// Climbs from the child through its parents: with 3 inside 2 inside 1, asking for 1 and 3 passes 2
// and then finds 1. A window is not its own child, and an unknown handle gives false.
bool FakeToolkit::IsChild(ui::WindowHandle parent, ui::WindowHandle child) {
  for (auto it = parents_.find(child); it != parents_.end(); it = parents_.find(it->second)) {
    // Zero means no parent, so it must not count as the ancestor of top-level windows.
    if (it->second == parent) return parent != 0;
  }
  return false;
}

}  // namespace fake
