#pragma once

// Telling cursors apart by what they look like (copies have handles of
// their own).

#include <windows.h>

#include <optional>
#include <ostream>

struct CursorShape {
    DWORD hotX;
    DWORD hotY;
    LONG width;
    LONG height;

    friend bool operator==(const CursorShape&, const CursorShape&) = default;
};

std::ostream& operator<<(std::ostream& out, const CursorShape& shape);

// Null or a destroyed handle: nullopt.
std::optional<CursorShape> ShapeOf(HCURSOR cursor);
