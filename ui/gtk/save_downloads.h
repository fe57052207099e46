#pragma once

#include <webkit2/webkit2.h>

namespace ui::gtk {

// Every download of context asks the player where to save it, in the system's save dialog,
// which starts in the Downloads folder with the name the site suggests and asks before an
// existing file is replaced. The file is written under a name of its own beside the one chosen
// and takes that name only once whole: a download that fails or is cancelled leaves neither a
// partial file nor a lost one.
void SaveDownloadsWhereThePlayerSays(WebKitWebContext* context);

}  // namespace ui::gtk
