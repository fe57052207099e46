// The hand-over and the game window's page steps, driven by what the operator's and the
// game's pages and the browser engine do: the three windows start as in the client, on the
// test doubles, and each line of the input is one event, its first character naming it:
//   n<url>          the login page navigates (BeforeNavigate2)
//   o<url> O<url>   the login or the game page asks for a new window, on a click
//   c<url> d<url>   the login browser completes a navigation or a document
//   D<url>\t<title> the game browser completes its document (F: a frame's) of that title
//   g<url> G<url>   the game browser starts or completes a navigation
//   w               the game browser completes a download
//   e<url> E<url>   a navigation of the login or the game browser fails
//   k K             the engine process of the login or the game page ends
//   u               the login page is about to be left
//   t               four seconds pass
//   r b p h         navigations raise BeforeNavigate2 from inside Navigate (toggle), the
//                   browsers are busy (toggle), the game page has a document (toggle), the
//                   game window is hidden
#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "app/client.h"
#include "doubles/fake_toolkit.h"
#include "fuzz/fuzz_check.h"
#include "game/game_form.h"
#include "login/enter_form.h"
#include "settings/build_settings.h"
#include "ui/application.h"

namespace {

constexpr std::string_view kMarker = "client=pc";

constexpr std::uint32_t kTimeStep = 4000;

struct Session {
  fake::FakeToolkit& toolkit;
  fake::FakeBrowser& login;
  fake::FakeBrowser& game;
  TForm1* Form1;
  TForm2* Form2;
  // The address the last hand-over gave the game window.
  std::string handed;
};

std::vector<std::string> Lines(std::string_view input) {
  std::vector<std::string> lines;
  while (!input.empty()) {
    const std::size_t end = std::min(input.find('\n'), input.size());
    lines.emplace_back(input.substr(0, end));
    input.remove_prefix(std::min(end + 1, input.size()));
  }
  return lines;
}

// The player's browser gets nothing but a new window's own address, and that only as an http
// or https address that a command line keeps whole.
void CheckWebBrowser(Session& client, std::size_t openedBefore, const std::string& newWindow) {
  const std::vector<std::string>& opened = client.toolkit.shell.webBrowserOpened;
  if (opened.size() == openedBefore) return;
  FUZZ_CHECK(opened.size() == openedBefore + 1 && opened.back() == newWindow);
  std::string scheme = newWindow.substr(0, newWindow.find("://"));
  std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                 [](unsigned char c) { return std::tolower(c); });
  FUZZ_CHECK(scheme == "http" || scheme == "https");
  FUZZ_CHECK(std::none_of(newWindow.begin(), newWindow.end(),
                          [](unsigned char c) { return c <= ' ' || c == 0x7F || c == '"'; }));
}

browser::NewWindowRequest OnAClick(const std::string& url) {
  return {.url = url, .userGesture = true, .firstOfGesture = true};
}

// A marked address is refused, blanked and handed to the game window once, whole, and nothing
// goes to the player's browser; any other goes ahead (a new window: to that browser at most)
// and changes nothing.
void LoginNavigates(Session& client, const std::string& url, bool newWindow) {
  const std::size_t loginCalls = client.login.calls.size();
  const std::size_t gameNavigations = client.game.Navigations().size();
  const std::size_t opened = client.toolkit.shell.webBrowserOpened.size();
  const bool gameWasVisible = client.Form2->Visible();
  const bool marked = url.find(kMarker) != std::string::npos;
  if (newWindow) {
    client.login.RaiseNewWindow(OnAClick(url));
    client.toolkit.RunPosted();
  } else {
    FUZZ_CHECK(client.login.RaiseBeforeNavigate(url) == marked);
  }

  const std::vector<std::string> navigations = client.game.Navigations();
  if (!marked) {
    FUZZ_CHECK(client.login.calls.size() == loginCalls);
    FUZZ_CHECK(navigations.size() == gameNavigations);
    FUZZ_CHECK(client.Form2->Visible() == gameWasVisible);
    CheckWebBrowser(client, opened, newWindow ? url : "");
    return;
  }
  FUZZ_CHECK(client.toolkit.shell.webBrowserOpened.size() == opened);
  FUZZ_CHECK(navigations.size() == gameNavigations + 1 && navigations.back() == url);
  client.handed = url;
  const std::vector<std::string>& calls = client.login.calls;
  FUZZ_CHECK(calls.size() >= loginCalls + 2);
  FUZZ_CHECK(calls[loginCalls] == "Stop" && calls[loginCalls + 1] == "Navigate about:blank");
  FUZZ_CHECK(client.Form1->Launch().HandedOver && client.Form2->Visible() &&
             !client.Form1->Visible());
  FUZZ_CHECK(client.Form2->Channel() == client.Form1->Launch().ChannelIndex);
  if (url.find("windowsize=max") != std::string::npos) FUZZ_CHECK(client.Form2->Maximized());
}

// A game document's title names the window once the game has started; before, nothing changes.
void GameDocumentCompletes(Session& client, std::string_view line, bool topLevel) {
  const std::size_t tab = std::min(line.find('\t'), line.size());
  const std::string url(line.substr(0, tab));
  const std::string title(line.substr(std::min(tab + 1, line.size())));
  if (client.game.page) client.game.page->title = title;
  const std::string label = client.Form2->Label1.Caption();
  client.game.RaiseDocumentComplete(url, topLevel);
  // Without a document the reads by name fail, and the application shows the error.
  if (!client.game.page) client.toolkit.errors.clear();
  if (!client.Form2->GameStarted()) {
    FUZZ_CHECK(client.Form2->Label1.Caption() == label);
  } else if (client.game.page && !title.empty()) {
    FUZZ_CHECK(client.Form2->Label1.Caption() == title);
  }
}

// What the engine does to a page hands nothing over: the login window stays as it is, and the
// game window loads at most one page, its game address again or the blank page that a local
// page is written into.
void EngineEvent(Session& client, const std::function<void()>& event) {
  const std::size_t loginCalls = client.login.calls.size();
  const std::size_t gameNavigations = client.game.Navigations().size();
  const bool loginVisible = client.Form1->Visible();
  const bool gameVisible = client.Form2->Visible();
  const std::int32_t channel = client.Form2->Channel();
  event();
  const std::vector<std::string> navigations = client.game.Navigations();
  FUZZ_CHECK(navigations.size() <= gameNavigations + 1);
  if (navigations.size() > gameNavigations) {
    FUZZ_CHECK(client.Form2->GameStarted());
    FUZZ_CHECK(navigations.back() == client.handed || navigations.back() == "about:blank");
  }
  if (client.Form1->Launch().HandedOver) FUZZ_CHECK(client.login.calls.size() == loginCalls);
  FUZZ_CHECK(client.Form1->Visible() == loginVisible && client.Form2->Visible() == gameVisible);
  FUZZ_CHECK(client.Form2->Channel() == channel);
}

void Run(Session& client, const std::string& line) {
  const std::string argument = line.substr(1);
  switch (line[0]) {
    case 'n':
    case 'o':
      LoginNavigates(client, argument, line[0] == 'o');
      break;
    case 'O': {
      const std::size_t opened = client.toolkit.shell.webBrowserOpened.size();
      EngineEvent(client, [&] {
        client.game.RaiseNewWindow(OnAClick(argument));
        client.toolkit.RunPosted();
      });
      CheckWebBrowser(client, opened, argument);
      break;
    }
    case 'c':
      client.login.RaiseNavigateComplete(argument);
      break;
    case 'd':
      client.login.RaiseDocumentComplete(argument);
      break;
    case 'D':
    case 'F':
      GameDocumentCompletes(client, argument, line[0] == 'D');
      break;
    case 'g':
      FUZZ_CHECK(!client.game.RaiseBeforeNavigate(argument));
      break;
    case 'G':
      client.game.RaiseNavigateComplete(argument);
      break;
    case 'w':
      client.game.RaiseDownloadComplete();
      break;
    case 'e':
      EngineEvent(client, [&] { client.login.RaiseNavigateError(argument); });
      break;
    case 'E':
      EngineEvent(client, [&] { client.game.RaiseNavigateError(argument); });
      break;
    case 'k':
      EngineEvent(client, [&] { client.login.RaiseProcessGone(); });
      break;
    case 'K':
      EngineEvent(client, [&] { client.game.RaiseProcessGone(); });
      break;
    case 'u':
      FUZZ_CHECK(client.login.RaiseBeforeUnload());
      break;
    case 't':
      client.toolkit.tickCount += kTimeStep;
      break;
    case 'r':
      client.login.raiseBeforeNavigateOnNavigate = !client.login.raiseBeforeNavigateOnNavigate;
      client.game.raiseBeforeNavigateOnNavigate = client.login.raiseBeforeNavigateOnNavigate;
      break;
    case 'b':
      client.login.busy = !client.login.busy;
      client.game.busy = client.login.busy;
      break;
    case 'p':
      if (client.game.page) {
        client.game.page.reset();
      } else {
        client.game.page.emplace();
      }
      break;
    case 'h':
      client.Form2->Hide();
      break;
    default:
      break;
  }
  // No handler failed, one window at a time, and the game runs exactly after a hand-over.
  FUZZ_CHECK(client.toolkit.errors.empty());
  FUZZ_CHECK(!(client.Form1->Visible() && client.Form2->Visible()));
  FUZZ_CHECK(client.Form1->Launch().HandedOver == client.Form2->GameStarted());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::vector<std::string> lines =
      Lines(std::string_view(reinterpret_cast<const char*>(data), size));
  BuildSettings build;
  build.channel = 14;
  build.operatorHosts[14] = "op14.test";
  fake::FakeToolkit toolkit;
  ui::ApplicationObject application(toolkit);
  Client windows(application, build);
  toolkit.whileRunning = [&](ui::ApplicationObject&) {
    Session client{toolkit, *toolkit.browsers.at(0), *toolkit.browsers.at(1), windows.Form1,
                   windows.Form2};
    for (const std::string& line : lines) {
      if (!line.empty()) Run(client, line);
    }
  };
  FUZZ_CHECK(windows.Run() == 0);
  FUZZ_CHECK(toolkit.errors.empty());
  return 0;
}
