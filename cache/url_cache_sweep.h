#pragma once

#include "ui/url_cache.h"

// Deletes every entry of the URL cache but the cookies. True when the enumeration ran to its
// end; false when it stopped on an error first (what was deleted so far stays deleted).
bool SweepUrlCache(ui::UrlCache& cache);
