#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "ui/message.h"

namespace ui {

class Form;
class Toolkit;

// What the application asks of a window it owns: to go when the application goes (the main
// window last) and to minimise with it. Form is one; the application needs no more of it.
class OwnedWindow {
 public:
  virtual ~OwnedWindow() = default;
  virtual void Minimize() = 0;
};

// A message filter: set handled to discard the message before it is dispatched.
using MessageEvent = std::function<void(Message& msg, bool& handled)>;

// The process's application object: owns the forms, runs the message loop and shows
// exceptions that escape event handlers.
class ApplicationObject {
 public:
  explicit ApplicationObject(Toolkit& toolkit);
  ~ApplicationObject();
  ApplicationObject(const ApplicationObject&) = delete;
  ApplicationObject& operator=(const ApplicationObject&) = delete;

  void Initialize();
  // The taskbar button belongs to the main form, not to a hidden application window. This
  // library has no such window on either backend: every form is a top-level window of its own,
  // unowned unless it is a dialog, so a shown form has its own button and a hidden one none
  // whatever this says. The start-up sets it; nothing needs to read it.
  bool MainFormOnTaskBar = false;

  // Creates a form owned by the application; the first one created becomes the main form.
  template <class T, class... Args>
  void CreateForm(T*& reference, Args&&... args) {
    auto form = std::make_unique<T>(*this, std::forward<Args>(args)...);
    reference = form.get();
    if (mainForm_ == nullptr) mainForm_ = form.get();
    forms_.push_back(std::move(form));
  }

  void Run();
  void Terminate();
  bool Terminated() const { return terminated_; }
  void ShowException(const std::exception& error);
  void Minimize();
  // Marks the application and its components as being destroyed: no event reaches them
  // any more.
  void Destroying() { destroying_ = true; }
  // Marks the application as being destroyed, destroys its forms (their tray icons, browsers
  // and files go with them) and ends the process with code. Does not return.
  void Exit(int code);
  bool IsDestroying() const { return destroying_; }

  MessageEvent OnMessage;

  // Work that keeps the user-interface thread busy while the backend's loop still runs (the
  // GTK URL cache waits for WebKit) holds input back, as a blocked thread would: queued
  // messages, menu choices, tray clicks and close requests made meanwhile act after it, in
  // their order, from the message loop.
  void BeginBusy() { ++busy_; }
  void EndBusy();
  bool InputBlocked() const { return busy_ > 0; }
  // Runs the input's action now, or after the busy work while input is held back.
  void WhenInputAllowed(std::function<void()> action);

  Form* MainForm() const { return mainForm_; }
  Toolkit& GetToolkit() const { return toolkit_; }

  // The message loop calls this for every queued message; true discards the message.
  bool ProcessMessage(Message& msg);
  // Runs an event handler; an exception is shown with ShowException instead of escaping.
  void HandleEvent(const std::function<void()>& handler);

 private:
  void DestroyForms();

  Toolkit& toolkit_;
  std::vector<std::unique_ptr<OwnedWindow>> forms_;
  Form* mainForm_ = nullptr;
  bool terminated_ = false;
  bool destroying_ = false;
  int busy_ = 0;
  std::vector<std::function<void()>> heldInput_;
};

}  // namespace ui
