#pragma once

#include <gio/gio.h>

#include <chrono>
#include <functional>

namespace ui::gtk {

// Starts an asynchronous operation with a cancellable and a callback, and waits for its result
// in a loop of its own, in which the windows keep painting.
using AsyncStart = std::function<void(GCancellable*, GAsyncReadyCallback, gpointer)>;

// The operation's result (the caller unrefs it), or null when none came within timeout: the
// operation is then cancelled, and an answer that still comes later is dropped.
GAsyncResult* AwaitResult(const AsyncStart& start, std::chrono::milliseconds timeout);

}  // namespace ui::gtk
