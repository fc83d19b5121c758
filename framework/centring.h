#pragma once

// Where a dialog opens when the framework places it: centred over its owner
// or over the work area, then moved back inside the work area. Plain
// rectangles (left, top, right, bottom) so the rule is tested without windows.
struct PlacementRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

struct PlacementPoint {
    int x = 0;
    int y = 0;
};

// The top-left corner that centres `window` over `centre` while keeping it
// inside `workArea`; a window larger than the work area keeps its top-left
// corner on the work area's.
PlacementPoint CentredTopLeft(const PlacementRect& window, const PlacementRect& centre,
                              const PlacementRect& workArea);
