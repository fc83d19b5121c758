#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

// The fixed header of a dialog template, in either layout the system reads:
// the classic one (style first) or the extended one (version 1, signature
// 0xFFFF). Read from raw bytes so it is tested without windows.
struct DialogTemplateHeader {
    bool extended = false;
    std::uint32_t style = 0;
    std::uint32_t exStyle = 0;
    std::uint16_t itemCount = 0;
    std::int16_t x = 0;
    std::int16_t y = 0;
    std::int16_t cx = 0;
    std::int16_t cy = 0;
};

// nullopt when `size` bytes cannot hold the header.
std::optional<DialogTemplateHeader> ReadDialogTemplateHeader(const void* data, std::size_t size);

// A template placed at 0,0 that asks for no placement of its own (centred,
// centred on the mouse, absolute) and is no child opens centred.
bool OpensCentred(const DialogTemplateHeader& header);
