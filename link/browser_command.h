#pragma once

// The command line that opens an address with the browser the registry
// names, when the shell cannot open it itself. Pure: no windows.h.

#include <cstddef>
#include <span>
#include <string_view>

// The buffer in which the link opener builds the command line: twice the
// longest path, terminating zero included.
constexpr std::size_t kBrowserCommandSize = 520;

// Whether `byte` starts a double-byte character in the code page the text
// is written in.
using LeadByteTest = bool (*)(unsigned char byte);

// Writes into `out` the registered open command `registered` cut at its
// first quoted placeholder "%1" (looked for character by character, so
// never inside a double-byte character), else at its first bare %1 (looked
// for byte by byte), else kept whole; then one blank, `address` without
// quotes and a terminating zero. Whatever followed the placeholder is
// dropped. `registered` may lie in `out` itself (the opener builds in
// place); `address` must not.
// Returns false, and leaves `out` as it was, when the result would not fit.
bool ComposeBrowserCommand(std::string_view registered, std::string_view address, LeadByteTest isLeadByte,
                           std::span<char> out);
