#include "ui/gtk/page_scripts.h"

#include <utility>

namespace ui::gtk {

namespace {

constexpr const char* kChannel = "vesharaScripts";

// Asks again as soon as a batch has run; a question dropped unanswered (the engine then answers
// it with nothing) ends the asking. Indirect eval: each script runs in the world's global scope,
// as a script evaluated in the view would.
constexpr const char* kRunner = R"JS((function () {
  const channel = window.webkit.messageHandlers.vesharaScripts;
  const ask = () => channel.postMessage('').then((scripts) => {
    if (!Array.isArray(scripts)) return;
    for (const script of scripts) {
      try { (0, eval)(script); } catch (e) {}
    }
    ask();
  }, () => {});
  ask();
})();)JS";

}  // namespace

PageScripts::PageScripts(WebKitUserContentManager* content, const char* world,
                         std::function<void()> settled)
    : content_(WEBKIT_USER_CONTENT_MANAGER(g_object_ref(content))), settled_(std::move(settled)) {
  webkit_user_content_manager_register_script_message_handler_with_reply(content_, kChannel, world);
  WebKitUserScript* runner = webkit_user_script_new_for_world(
      kRunner, WEBKIT_USER_CONTENT_INJECT_TOP_FRAME, WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START,
      world, nullptr, nullptr);
  webkit_user_content_manager_add_script(content_, runner);
  webkit_user_script_unref(runner);
  g_signal_connect(content_, "script-message-with-reply-received::vesharaScripts",
                   G_CALLBACK(OnAsk), this);
}

PageScripts::~PageScripts() {
  g_signal_handlers_disconnect_by_data(content_, this);
  ForgetAsker();
  g_object_unref(content_);
}

void PageScripts::Run(std::string script) {
  waiting_.push_back(std::move(script));
  Answer();
}

void PageScripts::DocumentGone() {
  waiting_.clear();
  ForgetAsker();
}

gboolean PageScripts::OnAsk(WebKitUserContentManager* /*content*/, JSCValue* message,
                            WebKitScriptMessageReply* reply, gpointer self) {
  auto* scripts = static_cast<PageScripts*>(self);
  scripts->ForgetAsker();
  scripts->asker_ = webkit_script_message_reply_ref(reply);
  scripts->askerContext_ = JSC_CONTEXT(g_object_ref(jsc_value_get_context(message)));
  if (scripts->waiting_.empty()) {
    scripts->settled_();
  } else {
    scripts->Answer();
  }
  return TRUE;
}

void PageScripts::Answer() {
  if (asker_ == nullptr || waiting_.empty()) return;
  std::vector<const char*> texts;
  for (const std::string& script : waiting_) texts.push_back(script.c_str());
  texts.push_back(nullptr);
  JSCValue* batch = jsc_value_new_array_from_strv(askerContext_, texts.data());
  webkit_script_message_reply_return_value(asker_, batch);
  g_object_unref(batch);
  waiting_.clear();
  ForgetAsker();
}

// Only a document that is gone is left unanswered.
void PageScripts::ForgetAsker() {
  if (asker_ != nullptr) webkit_script_message_reply_unref(asker_);
  if (askerContext_ != nullptr) g_object_unref(askerContext_);
  asker_ = nullptr;
  askerContext_ = nullptr;
}

}  // namespace ui::gtk
