#include "app/client.h"
#include "ui/gtk/gtk_toolkit.h"

int main() {
  ui::gtk::GtkToolkit toolkit;
  ui::ApplicationObject application(toolkit);
  return RunClient(application, TheBuildSettings());
}
