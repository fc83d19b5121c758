#include "framework/centring.h"

namespace {

// The start of a span of `length` centred on [centreStart, centreEnd) and then
// kept within [areaStart, areaEnd).
int PlaceSpan(int length, int centreStart, int centreEnd, int areaStart, int areaEnd)
{
    int start = centreStart + (centreEnd - centreStart - length) / 2;
    if (start + length > areaEnd)
        start = areaEnd - length;
    if (start < areaStart)
        start = areaStart;
    return start;
}

} // namespace

PlacementPoint CentredTopLeft(const PlacementRect& window, const PlacementRect& centre,
                              const PlacementRect& workArea)
{
    return {
        PlaceSpan(window.right - window.left, centre.left, centre.right, workArea.left, workArea.right),
        PlaceSpan(window.bottom - window.top, centre.top, centre.bottom, workArea.top, workArea.bottom),
    };
}
