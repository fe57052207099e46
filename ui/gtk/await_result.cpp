/*
 * Makes an asynchronous GIO call blocking by running a main loop until the callback or a timeout
 * ends it. Wait lives on the heap because the callback may come after AwaitResult has returned.
 */
#include "ui/gtk/await_result.h"

namespace ui::gtk {

namespace {

// Shared by the waiter and the callback; whichever comes last frees it.
struct Wait {
  GMainLoop* loop;
  GAsyncResult* result = nullptr;
  bool abandoned = false;
};

void OnReady(GObject* /*source*/, GAsyncResult* result, gpointer data) {
  auto* wait = static_cast<Wait*>(data);
  if (wait->abandoned) {
    delete wait;
    return;
  }
  // The callback only borrows the result; this reference passes to the caller.
  wait->result = G_ASYNC_RESULT(g_object_ref(result));
  g_main_loop_quit(wait->loop);
}

gboolean OnTimeout(gpointer loop) {
  g_main_loop_quit(static_cast<GMainLoop*>(loop));
  return G_SOURCE_REMOVE;
}

}  // namespace

GAsyncResult* AwaitResult(const AsyncStart& start, std::chrono::milliseconds timeout) {
  auto* wait = new Wait{g_main_loop_new(nullptr, FALSE)};
  GCancellable* cancellable = g_cancellable_new();
  start(cancellable, OnReady, wait);
  // If start has already called back, its quit came before the loop ran, and running now would
  // wait out the timeout.
  if (wait->result == nullptr) {
    GSource* timer = g_timeout_source_new(static_cast<guint>(timeout.count()));
    g_source_set_callback(timer, OnTimeout, wait->loop, nullptr);
    g_source_attach(timer, nullptr);
    g_main_loop_run(wait->loop);
    // Still pending when the result came first; it must not fire on a freed loop.
    g_source_destroy(timer);
    g_source_unref(timer);
  }
  g_main_loop_unref(wait->loop);
  GAsyncResult* result = wait->result;
  if (result == nullptr) {
    // Marked first: cancelling may answer at once.
    wait->abandoned = true;
    g_cancellable_cancel(cancellable);
  } else {
    delete wait;
  }
  g_object_unref(cancellable);
  return result;
}

}  // namespace ui::gtk
