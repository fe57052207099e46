#pragma once

#include <windows.h>

#include "ui/application.h"
#include "ui/peer.h"

namespace ui::win32 {

// Waits for this thread's next queued message and delivers it: the application's filter sees
// it first, then Tab moves the focus between a form's controls, and only what is left is
// translated and dispatched. False when the message was WM_QUIT (left in msg) or the queue
// failed.
bool DeliverNextMessage(ApplicationObject& application, MSG& msg);
// The message being delivered has reached its window already, from inside the filter: it is
// not dispatched again, whatever the filter reports.
void MarkMessageDelivered();

// Shows form with the thread's other windows disabled and delivers messages until it is hidden
// or WM_QUIT arrives, which is posted again for the outer loop.
void RunModalLoop(ApplicationObject& application, FormPeer& form);

}  // namespace ui::win32
