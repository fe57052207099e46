/*
 * A form filled by one browser, and a bounded wait that runs the main loop.
 */
#include "browser_form.h"

#include <glib.h>

BrowserForm::BrowserForm(ui::ApplicationObject& application)
    : ui::Form(application), browser(*this) {
  SetBounds(0, 0, 400, 300);
  browser.SetBounds(0, 0, 400, 300);
}

bool RunUntil(const std::function<bool()>& done) {
  const gint64 deadline = g_get_monotonic_time() + 20 * G_USEC_PER_SEC;
  // Wakes the blocking iteration every 20 ms, so the deadline is checked even when nothing else
  // happens.
  const guint wake = g_timeout_add(
      20, [](gpointer) -> gboolean { return G_SOURCE_CONTINUE; }, nullptr);
  while (!done() && g_get_monotonic_time() < deadline) g_main_context_iteration(nullptr, TRUE);
  g_source_remove(wake);
  return done();
}
