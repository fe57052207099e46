#pragma once

#include "app/build_settings.h"
#include "ui/application.h"

// The process entry's work: create the three windows in order and run the message loop.
// Returns the exit code, 0 on every way out.
int RunClient(ui::ApplicationObject& application, const BuildSettings& build);
