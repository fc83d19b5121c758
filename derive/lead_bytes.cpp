#include "derive/lead_bytes.h"

namespace {

constexpr LeadByteRange kShiftJis[] = {{0x81, 0x9F}, {0xE0, 0xFC}};
constexpr LeadByteRange kFullHighHalf[] = {{0x81, 0xFE}};
constexpr LeadByteRange kJohab[] = {{0x81, 0xD3}, {0xD8, 0xDE}, {0xE0, 0xF9}};

} // namespace

std::span<const LeadByteRange> FixedLeadByteRanges(int codePage)
{
    switch (codePage) {
    case 932: return kShiftJis;
    case 936:
    case 949:
    case 950: return kFullHighHalf;
    case 1361: return kJohab;
    default: return {};
    }
}
