#include "framework/dialog_template_header.h"

#include <cstring>

namespace {

// The style bits that decide placement, as the system defines them.
constexpr std::uint32_t kStyleAbsAlign = 0x01;
constexpr std::uint32_t kStyleCenter = 0x0800;
constexpr std::uint32_t kStyleCenterMouse = 0x1000;
constexpr std::uint32_t kStyleChild = 0x40000000;

// Classic: style, exStyle, count, x, y, cx, cy.
constexpr std::size_t kClassicSize = 4 + 4 + 2 + 4 * 2;
// Extended: version, signature, help id, exStyle, style, count, x, y, cx, cy.
constexpr std::size_t kExtendedSize = 2 + 2 + 4 + 4 + 4 + 2 + 4 * 2;

template <class T>
T ReadAt(const unsigned char* bytes, std::size_t offset)
{
    T value;
    std::memcpy(&value, bytes + offset, sizeof value);
    return value;
}

} // namespace

std::optional<DialogTemplateHeader> ReadDialogTemplateHeader(const void* data, std::size_t size)
{
    const auto* bytes = static_cast<const unsigned char*>(data);
    if (bytes == nullptr || size < kClassicSize)
        return std::nullopt;

    DialogTemplateHeader header;
    std::size_t geometry = 0;
    if (ReadAt<std::uint16_t>(bytes, 0) == 1 && ReadAt<std::uint16_t>(bytes, 2) == 0xFFFF) {
        if (size < kExtendedSize)
            return std::nullopt;
        header.extended = true;
        header.exStyle = ReadAt<std::uint32_t>(bytes, 8);
        header.style = ReadAt<std::uint32_t>(bytes, 12);
        header.itemCount = ReadAt<std::uint16_t>(bytes, 16);
        geometry = 18;
    } else {
        header.style = ReadAt<std::uint32_t>(bytes, 0);
        header.exStyle = ReadAt<std::uint32_t>(bytes, 4);
        header.itemCount = ReadAt<std::uint16_t>(bytes, 8);
        geometry = 10;
    }
    header.x = ReadAt<std::int16_t>(bytes, geometry);
    header.y = ReadAt<std::int16_t>(bytes, geometry + 2);
    header.cx = ReadAt<std::int16_t>(bytes, geometry + 4);
    header.cy = ReadAt<std::int16_t>(bytes, geometry + 6);
    return header;
}

bool OpensCentred(const DialogTemplateHeader& header)
{
    const std::uint32_t ownPlacement = kStyleAbsAlign | kStyleCenter | kStyleCenterMouse | kStyleChild;
    return header.x == 0 && header.y == 0 && (header.style & ownPlacement) == 0;
}
