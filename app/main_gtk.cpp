#include <malloc.h>

#include <string>

#include "app/client.h"
#include "assets/assets.h"
#include "ui/gtk/gtk_toolkit.h"

namespace {

// Drawn into the executable at the sizes desktops ask for.
ui::gtk::AppIcon ApplicationIcon() {
  ui::gtk::AppIcon icon;
  for (const int size : {16, 24, 32, 48, 64}) {
    const std::string edge = std::to_string(size);
    icon.push_back({size, Asset("icons/hicolor/" + edge + "x" + edge + "/apps/vesharaweb.png")});
  }
  return icon;
}

}  // namespace

int main() {
  // Pictures and paint surfaces are large and short-lived. Left to itself, glibc raises its
  // threshold for mapping a block on its own to the largest one freed, and the memory of later
  // ones then stays in the heap when they are freed.
  mallopt(M_MMAP_THRESHOLD, 1 << 20);
  ui::gtk::GtkToolkit toolkit(ApplicationIcon());
  ui::ApplicationObject application(toolkit);
  Client client(application, TheBuildSettings());
  return client.Run();
}
