#pragma once

#include <cstdint>

// Bob Jenkins' lookup2 hash of `length` bytes at `data`, started from
// `initval`. Bytes are read one at a time as unsigned values, so neither the
// alignment of `data` nor the host's byte order changes the result; `data` is
// not read when `length` is 0. Pure: no state, no allocation.
std::uint32_t HashBytes(const unsigned char* data, std::uint32_t length, std::uint32_t initval);
