#pragma once

#include <webkit2/webkit2.h>

#include <functional>
#include <string>
#include <vector>

namespace ui::gtk {

// The client's scripts for the top document. The engine takes every script the program
// evaluates in a page for the player's gesture, so the page would believe the player acted:
// instead, a script of the client's world in each top document asks for them and runs what
// the answer brings.
class PageScripts {
 public:
  // settled runs each time the document asks with nothing left to give it: what it was given
  // has run.
  PageScripts(WebKitUserContentManager* content, const char* world, std::function<void()> settled);
  ~PageScripts();
  PageScripts(const PageScripts&) = delete;
  PageScripts& operator=(const PageScripts&) = delete;

  // Runs script in the current top document, after the ones given before it; its result is
  // dropped.
  void Run(std::string script);
  // Another top document has come, or none is left: what waits for the last one is dropped.
  void DocumentGone();

 private:
  static gboolean OnAsk(WebKitUserContentManager*, JSCValue* message,
                        WebKitScriptMessageReply* reply, gpointer self);
  void Answer();
  void ForgetAsker();

  WebKitUserContentManager* content_;
  std::function<void()> settled_;
  std::vector<std::string> waiting_;
  // The current document's question, held until there is something to run.
  WebKitScriptMessageReply* asker_ = nullptr;
  JSCContext* askerContext_ = nullptr;
};

}  // namespace ui::gtk
