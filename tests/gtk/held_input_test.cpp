#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <cstdint>
#include <vector>

#include "key_press.h"
#include "ui/application.h"
#include "ui/form.h"
#include "ui/gtk/gtk_toolkit.h"
#include "ui/gtk/gtk_widget_peer.h"
#include "ui/message.h"

namespace {

// A key press as GDK queues it for the window, to be dispatched by GDK's event source.
void QueueKey(GtkWidget* window, guint keyval) {
  GdkEvent* event = NewKeyPress(window, keyval);
  gdk_event_put(event);
  gdk_event_free(event);
}

// Keys pressed while busy work runs the loop wait for it, and act before a key that comes
// just after it ends, as in a blocked thread's queue.
TEST(HeldInputTest, InputHeldDuringBusyWorkActsBeforeInputThatComesAfterIt) {
  ui::gtk::GtkToolkit toolkit{{}};
  ui::ApplicationObject app{toolkit};
  app.Initialize();
  ui::Form* form = nullptr;
  app.CreateForm(form);
  form->Show();
  GtkWidget* window = dynamic_cast<ui::gtk::GtkWidgetPeer&>(form->Peer()).Widget();

  std::vector<std::uintptr_t> keys;
  app.OnMessage = [&](ui::Message& msg, bool& handled) {
    if (msg.message != ui::kWmKeyDown) return;
    keys.push_back(msg.wParam);
    handled = true;
    if (keys.size() == 3) app.Terminate();
  };
  toolkit.Post([&] {
    app.BeginBusy();
    QueueKey(window, GDK_KEY_F1);
    QueueKey(window, GDK_KEY_F2);
    // As the cache sweep's wait runs the loop.
    while (gtk_events_pending()) gtk_main_iteration();
    app.EndBusy();
    QueueKey(window, GDK_KEY_F3);
  });
  // A test whose keys never all come fails instead of hanging.
  const guint deadline = g_timeout_add_seconds(
      20,
      [](gpointer application) {
        static_cast<ui::ApplicationObject*>(application)->Terminate();
        return G_SOURCE_REMOVE;
      },
      &app);
  app.Run();
  g_source_remove(deadline);
  const std::uintptr_t f1 = ui::kVkF1;
  EXPECT_EQ(keys, (std::vector<std::uintptr_t>{f1, f1 + 1, f1 + 2}));
}

}  // namespace
