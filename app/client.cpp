#include "app/client.h"

#include <stdexcept>

#include "app/launch_state.h"
#include "cache/clean_cache.h"
#include "game/game_form.h"
#include "login/enter_form.h"

int RunClient(ui::ApplicationObject& application, const BuildSettings& build) {
  try {
    application.Initialize();
    application.MainFormOnTaskBar = true;
    application.CreateForm(Form1, build);
    application.CreateForm(Form3);
    application.CreateForm(Form2);
    // The cache cleaner belongs to the game window: above it, no taskbar button of its own.
    Form3->SetDialogFrame(*Form2);
    application.Run();
  } catch (const std::exception& error) {
    application.ShowException(error);
  } catch (...) {
    application.ShowException(std::runtime_error(""));
  }
  return 0;
}
