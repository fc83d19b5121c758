#pragma once

#include <span>

// An inclusive range of lead-byte values of a double-byte code page.
struct LeadByteRange {
    unsigned char first;
    unsigned char last;
};

// The lead bytes that are fixed for the double-byte code pages 932, 936, 949,
// 950 and 1361, whatever the system reports for them; an empty span for any
// other code page.
std::span<const LeadByteRange> FixedLeadByteRanges(int codePage);
