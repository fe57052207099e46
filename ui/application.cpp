/*
 * Owns the forms and sends their events through two gates. HandleEvent runs a handler inside a
 * catch and drops it once destruction has begun; WhenInputAllowed queues input while busy_ is
 * above zero and otherwise passes it to HandleEvent. Exit marks the application as destroying
 * before the forms go, so handlers raised during their teardown are dropped.
 */
#include "ui/application.h"

#include <stdexcept>
#include <utility>

#include "ui/toolkit.h"

namespace ui {

ApplicationObject::ApplicationObject(Toolkit& toolkit) : toolkit_(toolkit) {}

ApplicationObject::~ApplicationObject() { DestroyForms(); }

// In reverse order of creation, the main form last.
void ApplicationObject::DestroyForms() {
  while (!forms_.empty()) forms_.pop_back();
  mainForm_ = nullptr;
}

void ApplicationObject::Exit(int code) {
  Destroying();
  toolkit_.ExitProcess(code, [this] { DestroyForms(); });
}

void ApplicationObject::Initialize() { toolkit_.Initialize(); }

void ApplicationObject::Run() {
  // A Terminate during start-up leaves terminated_ set, so the loop is then not entered at all.
  if (terminated_ || MainForm() == nullptr) return;
  toolkit_.RunMessageLoop(*this);
}

void ApplicationObject::Terminate() {
  if (terminated_) return;
  terminated_ = true;
  toolkit_.QuitMessageLoop();
}

void ApplicationObject::ShowException(const std::exception& error) {
  toolkit_.ShowErrorMessage(error.what());
}

void ApplicationObject::Minimize() {
  if (!forms_.empty()) forms_.front()->Minimize();
}

void ApplicationObject::EndBusy() {
  // The count lets busy sections nest: after two BeginBusy calls the first EndBusy leaves 1 and
  // releases nothing.
  if (--busy_ > 0 || heldInput_.empty()) return;
  // Posted, so the held actions do not run inside the caller of EndBusy. The list is emptied
  // before the iteration because WhenInputAllowed may append to it.
  toolkit_.Post([this] {
    // Busy work that runs again meanwhile (its wait runs the loop) holds them back again.
    for (auto& action : std::exchange(heldInput_, {})) WhenInputAllowed(std::move(action));
  });
}

void ApplicationObject::WhenInputAllowed(std::function<void()> action) {
  if (InputBlocked()) {
    heldInput_.push_back(std::move(action));
  } else {
    HandleEvent(action);
  }
}

bool ApplicationObject::ProcessMessage(Message& msg) {
  bool handled = false;
  if (OnMessage && !destroying_) {
    // If the filter sets handled and then throws, the exception is shown and the value it set is
    // still returned.
    HandleEvent([&] { OnMessage(msg, handled); });
  }
  return handled;
}

void ApplicationObject::HandleEvent(const std::function<void()>& handler) {
  if (!handler || destroying_) return;
  try {
    handler();
  } catch (const std::exception& error) {
    ShowException(error);
  } catch (...) {
    ShowException(std::runtime_error(""));
  }
}

}  // namespace ui
