/*
 * Starts the client on Windows. The toolkit, application and client are built in dependency order
 * and destroyed in reverse.
 */
#include <windows.h>

#include "app/client.h"
#include "ui/win32/win32_toolkit.h"

int WINAPI wWinMain(HINSTANCE /*instance*/, HINSTANCE /*previous*/, PWSTR /*commandLine*/,
                    int /*show*/) {
  ui::win32::Win32Toolkit toolkit;
  ui::ApplicationObject application(toolkit);
  Client client(application, TheBuildSettings());
  return client.Run();
}
