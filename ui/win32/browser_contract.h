#pragma once

#include <windows.h>

// <windows.h> spells these as macros for its W functions; the browser contract's methods of the
// same names keep theirs here, as the portable code sees them. COM methods of these names were
// declared under the macros and are spelled with their W names in this backend.
#undef IsDialogMessage
#undef TranslateAccelerator

#include "browser/browser_peer.h"
