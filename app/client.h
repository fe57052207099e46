#pragma once

#include <exception>

#include "settings/build_settings.h"
#include "ui/application.h"

class TForm1;
class TForm2;
class TForm3;

// The client: its three windows, created in order, and the message loop. The application owns
// the windows; the client names them and must outlive any message to them.
class Client {
 public:
  Client(ui::ApplicationObject& application, const BuildSettings& build);
  Client(const Client&) = delete;
  Client& operator=(const Client&) = delete;

  // Initialises the application, creates the windows and runs the message loop until the
  // application ends. What escapes is shown; 0 on every way out.
  int Run();
  // The login window first, so that it becomes the main one, then the cache cleaner, then the
  // game window, which the cleaner's frame belongs to.
  void CreateWindows();

  // Each set once its window is created; valid until the application ends.
  TForm1* Form1 = nullptr;
  TForm3* Form3 = nullptr;
  TForm2* Form2 = nullptr;

 private:
  void Fail(const std::exception& error);

  ui::ApplicationObject& application_;
  const BuildSettings& build_;
};
