#include "app/client.h"

#include <stdexcept>

#include "cache/clean_cache.h"
#include "game/game_form.h"
#include "login/enter_form.h"

Client::Client(ui::ApplicationObject& application, const BuildSettings& build)
    : application_(application), build_(build) {}

int Client::Run() {
  try {
    application_.Initialize();
    application_.MainFormOnTaskBar = true;
    CreateWindows();
    application_.Run();
  } catch (const std::exception& error) {
    Fail(error);
  } catch (...) {
    Fail(std::runtime_error(""));
  }
  return 0;
}

// The error's dialog runs while what was built goes on (a login page loading): none of it may
// act on windows that are missing, so the application is marked as being destroyed first.
void Client::Fail(const std::exception& error) {
  application_.Destroying();
  application_.ShowException(error);
}

void Client::CreateWindows() {
  application_.CreateForm(Form1, build_, Form2);
  application_.CreateForm(Form3);
  application_.CreateForm(Form2, *Form3);
  // Above the game window, with no taskbar button of its own.
  Form3->SetDialogFrame(*Form2);
}
