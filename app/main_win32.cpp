#include <windows.h>

#include "app/client.h"
#include "settings/channel_table.h"
#include "ui/win32/win32_toolkit.h"

int WINAPI wWinMain(HINSTANCE /*instance*/, HINSTANCE /*previous*/, PWSTR /*commandLine*/,
                    int /*show*/) {
  const BuildSettings& build = TheBuildSettings();
  const auto row = LookUpChannel(build.channel, build);
  ui::win32::Win32Toolkit toolkit(row ? row->browserEmulation : std::nullopt);
  ui::ApplicationObject application(toolkit);
  Client client(application, build);
  return client.Run();
}
