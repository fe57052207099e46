#include "ui/placement.h"

#include <algorithm>

namespace ui {

namespace {

// The start of a span moved into the area's span; a longer one starts with the area.
int SpanInside(int start, int extent, int areaStart, int areaExtent) {
  return std::max(areaStart, std::min(start, areaStart + areaExtent - extent));
}

int SpanReaching(int start, int extent, int partOffset, int partExtent, int areaStart,
                 int areaExtent) {
  if (extent <= areaExtent) return SpanInside(start, extent, areaStart, areaExtent);
  const int centred = areaStart + (areaExtent - partExtent) / 2;
  return SpanInside(centred, partExtent, areaStart, areaExtent) - partOffset;
}

}  // namespace

// The whole window is the part to reach: one longer than the area starts where it starts.
Rect KeptInside(const Rect& window, const Rect& area) {
  return KeptInside(window, {0, 0, window.width, window.height}, area);
}

Rect KeptInside(const Rect& window, const Rect& part, const Rect& area) {
  return {SpanReaching(window.left, window.width, part.left, part.width, area.left, area.width),
          SpanReaching(window.top, window.height, part.top, part.height, area.top, area.height),
          window.width, window.height};
}

}  // namespace ui
