#include "link/tests/cursor_shape.h"

std::ostream& operator<<(std::ostream& out, const CursorShape& shape)
{
    return out << shape.width << "x" << shape.height << " hot spot (" << shape.hotX << ", " << shape.hotY << ")";
}

std::optional<CursorShape> ShapeOf(HCURSOR cursor)
{
    ICONINFO info{};
    if (cursor == nullptr || !::GetIconInfo(cursor, &info))
        return std::nullopt;
    BITMAP mask{};
    ::GetObjectA(info.hbmMask, sizeof mask, &mask);
    // A monochrome cursor keeps its image and mask in one bitmap twice as tall.
    const LONG height = info.hbmColor != nullptr ? mask.bmHeight : mask.bmHeight / 2;
    ::DeleteObject(info.hbmMask);
    if (info.hbmColor != nullptr)
        ::DeleteObject(info.hbmColor);
    return CursorShape{info.xHotspot, info.yHotspot, mask.bmWidth, height};
}
