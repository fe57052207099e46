#pragma once

#include <windows.h>

#include "ui/message.h"

namespace ui::win32 {

// A queued message between the system's record and ours. msg: the message last retrieved, whose
// key state the system keeps while it is processed.
Message ToMessage(const MSG& msg);
MSG ToMsg(const Message& message);

}  // namespace ui::win32
